// A tab's part of the window settings: one "tab" element with its attributes, a "pane" element
// per pane worth keeping, and the "file" elements of the tab's files.
#include "tabs/TabSettings.h"

#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/XMLFileWriter.h"
#include "foundation/XMLReader.h"
#include "tabs/GamesTab.h"

namespace {

// The pane types that may have a "pane" element: 3-8, 11-13, 15-22 and 28. The navigation pane
// (12) is written too: it is shown at first and not fixed, so a shown navigation pane would
// otherwise come back hidden at the next start.
constexpr uint64_t kSettingsPanes = 0x107fa9f8 | Pane::Bit(Pane::kNavigate);
// Panes written even when not chosen (their heights and layouts are worth keeping).
constexpr uint64_t kAlwaysWritten = Pane::Bit(Pane::kFiles) | Pane::Bit(Pane::kGames) |
                                    Pane::Bit(Pane::kPlayers) | Pane::Bit(Pane::kTree) |
                                    Pane::Bit(Pane::kComment);
// Panes with a height, and panes with a list.
constexpr uint64_t kHeightPanes = Pane::Bit(Pane::kFiles) | Pane::Bit(Pane::kPlayers) |
                                  Pane::Bit(Pane::kTree) | Pane::Bit(Pane::kComment);
constexpr uint64_t kListPanes =
    Pane::Bit(Pane::kFiles) | Pane::Bit(Pane::kGames) | Pane::Bit(Pane::kPlayers);
constexpr int kMaxNamedPane = 33;  // reading looks names up among the panes 0..33

}  // namespace

const char* PaneName(int pane) {
    switch (pane) {
        case 3: return "files";
        case 4: return "games";
        case 5: return "players";
        case 6: return "score";
        case 7: return "tree";
        case 8: return "search";
        case 11: return "time";
        case 12: return "navigate";
        case 13: return "tools";
        case 15: return "comment";
        case 16: return "find";
        case 17: return "view";
        case 18: return "mark";
        case 19: return "annotate";
        case 20: return "diagram";
        case 21: return "library";
        case 22: return "rotate";
        case 28: return "tactics";
        case 30: return "input";
        case 31: return "chat";
        default: return "";
    }
}

int PaneOfName(const String8& name) {
    for (int pane = 0; pane <= kMaxNamedPane; ++pane)
        if (name == PaneName(pane)) return pane;
    return -1;
}

void GamesTab::WriteTabSettings(XMLFileWriter& writer) {
    XMLElementScope tab(writer, "tab");
    writer.AddAttribute("type", TypeName(m_tabType));
    writer.AddAttributeColor("color", m_color.red, m_color.green, m_color.blue);
    const int duplicates = m_gameGroup.GetDuplicateMode();
    if (duplicates != 0) writer.AddAttribute("dup", duplicates == 1 ? "discard" : "mark");
    writer.AddAttributeInt("save", m_gameGroup.AllowsSaveSetting() ? 1 : 0);
    writer.AddAttributeInt("delete", m_gameGroup.AsksBeforeDelete() ? 1 : 0);
    const int games = NumGames();
    if (games != -1) writer.AddAttributeInt("num_games", games);
    Node* current = m_gameGroup.Current() != nullptr ? m_gameGroup.Current() : m_contest.CurrentNode();
    if (current != nullptr && !Games().HasMatches() && SavesFiles(false)) {
        String8 location;
        m_fileGroup.MakeLocation(current, location);
        writer.AddAttributeIfNotEmpty("pos", location);
    }
    writer.AddAttributeInt("games_width", m_gamesWidth);
    writer.AddAttributeInt("book_width", m_bookWidth);
    writer.AddAttributeInt("portrait", m_portrait ? 1 : 0);
    writer.AddAttributeInt("center_nav", m_centerNav ? 1 : 0);
    writer.AddAttributeInt("tree_compress", m_treeCompress ? 1 : 0);
    writer.AddAttributeInt("tree_size", m_treeSize);
    writer.AddAttributeInt("show_players", m_showPlayers ? 1 : 0);
    if (m_contestFlags != 0) writer.AddAttributeInt("markup", m_contestFlags);
    if (m_match != 2) writer.AddAttributeInt("match", m_match);

    const uint64_t panes = kSettingsPanes & AllowedPanes();
    for (int pane = 0; pane < Pane::kCount; ++pane)
        if ((panes & Pane::Bit(pane)) != 0) WritePaneSettings(writer, pane);
    WriteKindSettings();
    if (SavesFiles(false)) m_fileGroup.WriteSettings(writer);
}

void GamesTab::WritePaneSettings(XMLFileWriter& writer, int pane) {
    const uint64_t bit = Pane::Bit(pane);
    const bool chosen = (m_visiblePanes & bit) != 0;
    if (!chosen && (kAlwaysWritten & bit) == 0) return;
    XMLElementScope element(writer, "pane");
    writer.AddAttribute("type", PaneName(pane));
    if (!chosen) writer.AddAttributeInt("visible", 0);
    if ((m_collapsedPanes & bit) != 0) writer.AddAttributeInt("collapsed", 1);
    if ((kHeightPanes & bit) != 0) writer.AddAttributeInt("height", PaneHeight(pane));
    if ((kListPanes & bit) == 0) return;
    const String8& columns = pane == Pane::kFiles   ? m_fileColumns
                             : pane == Pane::kGames ? m_gameColumns
                                                    : m_playerColumns;
    const String8& sort = pane == Pane::kFiles   ? m_fileSort
                          : pane == Pane::kGames ? m_gameSort
                                                 : m_playerSort;
    writer.AddAttribute("columns", columns);
    writer.AddAttribute("sort", sort);
}

void GamesTab::ReadTabSettings(XMLReader& reader) {
    const KvColor standard = DefaultColor(m_tabType);
    const int32_t color = reader.GetAttributeColor(
        "color", int32_t(uint32_t(standard.red) | uint32_t(standard.green) << 8 |
                         uint32_t(standard.blue) << 16 | 0xff000000u));
    m_color = KvColor{uint8_t(color & 0xff), uint8_t((color >> 8) & 0xff),
                      uint8_t((color >> 16) & 0xff), 255};
    const String8 duplicates = reader.GetAttribute("dup");
    m_gameGroup.SetDuplicateMode(duplicates == "discard" ? 1 : duplicates == "mark" ? 2 : 0,
                                 nullptr);
    m_gameGroup.SetAllowsSave(reader.GetAttributeBool("save", m_tabType != kServer));
    m_gameGroup.SetAsksBeforeDelete(reader.GetAttributeBool("delete", m_tabType != kServer));
    m_numGames = reader.GetAttributeInt("num_games", -1);
    m_location = reader.GetAttribute("pos");
    m_gamesWidth = reader.GetAttributeInt("games_width", Options::GetInt(kOptMacGamesListWidth));
    m_bookWidth = reader.GetAttributeInt("book_width", 0);
    m_portrait = reader.GetAttributeBool("portrait", false);
    m_centerNav = reader.GetAttributeBool("center_nav", false);
    m_treeCompress = reader.GetAttributeBool("tree_compress",
                                             Options::GetInt(kOptTreeCompress) != 0);
    m_treeSize = reader.GetAttributeInt("tree_size", Options::GetInt(kOptTreeIconSize));
    m_showPlayers = reader.GetAttributeBool("show_players", true);
    m_contestFlags = reader.GetAttributeInt("markup", 0) & 7;
    m_match = reader.GetAttributeInt("match", 2);
    if (m_match < 0 || m_match > 7) m_match = 2;

    m_visiblePanes = FixedPanes();
    while (reader.NextElement("tab")) ReadPaneSettings(reader);
    m_visiblePanes &= AllowedPanes();
    OpenDefaultFiles();
}

void GamesTab::ReadPaneSettings(XMLReader& reader) {
    if (reader.IsElement("file")) {
        if (SavesFiles(false) && !UsesResourceFiles()) m_fileGroup.ReadSettings(reader);
        return;
    }
    if (!reader.IsElement("pane")) return;
    const int pane = PaneOfName(reader.GetAttribute("type"));
    if (pane < 0) return;
    const uint64_t bit = Pane::Bit(pane);
    m_paneHeights[pane] = reader.GetAttributeInt("height", 0);
    if (reader.GetAttributeBool("visible", true)) m_visiblePanes |= bit;
    if (reader.GetAttributeInt("collapsed", 0) == 1) m_collapsedPanes |= bit;
    if (pane == Pane::kFiles || pane == Pane::kGames || pane == Pane::kPlayers) {
        String8& columns = pane == Pane::kFiles   ? m_fileColumns
                           : pane == Pane::kGames ? m_gameColumns
                                                  : m_playerColumns;
        String8& sort = pane == Pane::kFiles   ? m_fileSort
                        : pane == Pane::kGames ? m_gameSort
                                               : m_playerSort;
        columns = reader.GetAttribute("columns");
        sort = reader.GetAttribute("sort");
    }
}
