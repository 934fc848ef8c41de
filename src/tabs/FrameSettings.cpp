// The window settings of the frames: "frames", one "frame" per window with its rectangle and
// the tabs it shows. Frames also keep the plain tabs they show, so those come back as well.
#include <algorithm>

#include "foundation/XMLFileWriter.h"
#include "foundation/XMLReader.h"
#include "tabs/Frame.h"
#include "tabs/GameTabs.h"
#include "tabs/GamesTab.h"

namespace {

// The tab type of a settings name (exact, letter case significant); -1 for none.
int TabTypeOfName(const String8& name) {
    for (int type = GamesTab::kGames; type <= GamesTab::kMyProblems; ++type)
        if (name == GamesTab::TypeName(type)) return type;
    return -1;
}

}  // namespace

void Frame::ShowTab(GamesTab* tab) {
    if (tab != nullptr && std::find(m_shown.begin(), m_shown.end(), tab) == m_shown.end())
        m_shown.push_back(tab);
}

void Frame::AdoptTab(std::unique_ptr<GamesTab> tab) {
    if (tab == nullptr) return;
    ShowTab(tab.get());
    m_owned.push_back(std::move(tab));
}

void Frame::ForgetTab(GamesTab* tab) {
    m_shown.erase(std::remove(m_shown.begin(), m_shown.end(), tab), m_shown.end());
    // The caller deletes the tab: an owned one is let go, not deleted here.
    for (auto it = m_owned.begin(); it != m_owned.end(); ++it) {
        if (it->get() != tab) continue;
        (void)it->release();
        m_owned.erase(it);
        break;
    }
}

std::vector<std::unique_ptr<GamesTab>> Frame::TakeOwnedTabs() {
    std::vector<std::unique_ptr<GamesTab>> out;
    out.swap(m_owned);
    return out;
}

void Frame::WriteSettings(XMLFileWriter& writer) {
    XMLElementScope frame(writer, "frame");
    int x = 0, y = 0, w = 0, h = 0;
    GetRect(x, y, w, h);
    writer.AddAttributeInt("x", x);
    writer.AddAttributeInt("y", y);
    writer.AddAttributeInt("w", w);
    writer.AddAttributeInt("h", h);
    writer.AddAttributeInt("maximized", IsMaximized() ? 1 : 0);
    std::vector<GamesTab*> special;
    if (m_tabs != nullptr) m_tabs->ListTabs(special);
    for (GamesTab* tab : special) tab->WriteTabSettings(writer);
    for (GamesTab* tab : m_shown)
        if (std::find(special.begin(), special.end(), tab) == special.end())
            tab->WriteTabSettings(writer);
}

void Frame::ReadSettings(XMLReader& reader) {
    const int x = reader.GetAttributeInt("x", 0);
    const int y = reader.GetAttributeInt("y", 0);
    const int w = reader.GetAttributeInt("w", 0);
    const int h = reader.GetAttributeInt("h", 0);
    const bool maximized = reader.GetAttributeBool("maximized", false);
    while (reader.NextElement("frame")) {
        if (!reader.IsElement("tab")) continue;
        const int type = TabTypeOfName(reader.GetAttribute("type"));
        if (type < 0) {
            while (reader.NextElement("tab")) {
            }
            continue;
        }
        // Types 4 and 5 make no tab; their children are read as the frame's (and passed over).
        std::unique_ptr<GamesTab> tab(
            m_tabs != nullptr ? CreateGamesTab(&m_tabs->Store(), type) : nullptr);
        if (tab == nullptr) continue;
        tab->ReadTabSettings(reader);
        GamesTab* made = tab.get();
        // The special kinds go to the tab set, which keeps a first problems tab and replaces
        // the library and matching tabs; what it does not keep this frame shows.
        const bool special = type == GamesTab::kProblems || type == GamesTab::kLibrary ||
                             type == GamesTab::kMatching || type == GamesTab::kTutorial;
        if (m_tabs != nullptr && special) {
            m_tabs->AdoptTab(made);
            if (m_tabs->GetTab(type == GamesTab::kTutorial ? GamesTab::kProblems : type) == made) {
                (void)tab.release();
                continue;
            }
        }
        AdoptTab(std::move(tab));
    }
    if (w > 0 && h > 0) SetRect(x, y, w, h);
    if (maximized) SetMaximized(true);
}

void FrameList::WriteSettings(XMLFileWriter& writer) {
    XMLElementScope frames(writer, "frames");
    for (Frame* frame : std::vector<Frame*>(m_frames)) frame->WriteSettings(writer);
}

void FrameList::ReadSettings(XMLReader& reader) {
    while (reader.NextElement("frames")) {
        if (!reader.IsElement("frame")) continue;
        Frame* frame = CreateFrame();
        if (frame == nullptr) {
            while (reader.NextElement("frame")) {
            }
            continue;
        }
        frame->ReadSettings(reader);
    }
}
