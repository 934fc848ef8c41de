// The script runner of the headless user interface.
#include "shell/UiScript.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "board/PointCode.h"
#include "commands/CommandFactory.h"
#include "commands/CommandIds.h"
#include "commands/FindCmds.h"
#include "commands/MouseTracker.h"
#include "commands/NavigationCmds.h"
#include "commands/OptionsCmd.h"
#include "commands/PasteGames.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "foundation/OutsideFile.h"
#include "foundation/String8.h"
#include "foundation/VisibleText.h"
#include "game/GameChangeScope.h"
#include "platform/ScriptClock.h"
#include "shell/WindowSettingsFile.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GameTabs.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

bool ReadInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (*end != 0 || value < -1000000 || value > 1000000) return false;
    out = int(value);
    return true;
}

}  // namespace

UiScript::UiScript(std::ostream& out) : m_out(out) {
    m_ownData = std::make_unique<KvGlobalData>();
    m_ownUi = std::make_unique<HeadlessUserInterface>(m_ownData.get());
    Begin(*m_ownData, *m_ownUi);
}

UiScript::UiScript(std::ostream& out, KvGlobalData& data, HeadlessUserInterface& ui,
                   bool desktop)
    : m_out(out), m_desktop(desktop) {
    Begin(data, ui);
}

void UiScript::Begin(KvGlobalData& data, HeadlessUserInterface& ui) {
    SystemHooks* base = gSystemHooks;
    if (base != nullptr && !m_desktop) m_clock = std::make_unique<ScriptClock>(base);
    InstallCoreCommands();
    m_data = &data;
    m_ui = &ui;
    m_frame = m_ui->Frames()->CreateFrame();
}

UiScript::~UiScript() {
    m_lists.clear();
    for (auto& tab : m_tabs) tab->GoToNode(nullptr);
    m_tabs.clear();
    m_ownUi.reset();
    m_ownData.reset();
    m_clock.reset();
}

uint64_t UiScript::Now() const {
    return m_clock != nullptr ? m_clock->now : 0;
}

GamesTab* UiScript::CurrentTab() const {
    return m_current >= 0 && m_current < int(m_tabs.size()) ? m_tabs[size_t(m_current)].get() : nullptr;
}

HeadlessGamesList* UiScript::CurrentList() const {
    return m_current >= 0 && m_current < int(m_lists.size()) ? m_lists[size_t(m_current)].get() : nullptr;
}

int UiScript::Run(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int failed = 0;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!RunLine(line, number)) ++failed;
    }
    return failed;
}

bool UiScript::RunLine(const std::string& line, int number) {
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') return true;
    std::string rest;
    std::getline(words, rest);
    const size_t start = rest.find_first_not_of(" \t");
    rest = start == std::string::npos ? "" : rest.substr(start);
    std::istringstream args(rest);
    std::string a, b;
    args >> a >> b;
    std::string error;
    GamesTab* tab = CurrentTab();
    int x = 0, y = 0;
    bool ok = true;
    if (verb == "open") {
        int type = 0;
        if (a.empty() || (!b.empty() && !ReadInt(b, type))) error = "open needs a path and maybe a tab type";
        else ok = Open(a, type, error);
    } else if (verb == "tab") {
        if (!ReadInt(a, x) || x < 0 || x >= int(m_tabs.size())) error = "no such tab";
        else m_current = x;
    } else if (verb == "cmd") {
        if (tab == nullptr) error = "no tab";
        else ok = Perform(a, rest.size() > a.size() ? rest.substr(a.size() + 1) : "", error);
    } else if (verb == "point" || verb == "drag") {
        if (verb == "drag" && a == "off") m_point = NullPoint;
        else if (!ReadInt(a, x) || !ReadInt(b, y) || x < 1 || x > 19 || y < 1 || y > 19)
            error = "a point needs a column and a row from 1 to 19 (drag also: off)";
        else
            m_point = MakePoint(x, y);
        if (error.empty() && verb == "drag") ok = Mouse(verb, rest, error);
    } else if (verb == "press" || verb == "release") {
        ok = Mouse(verb, rest, error);
    } else if (verb == "context") {
        // The board's context menu: the command acts on the mouse point.
        if (tab == nullptr) error = "no tab";
        else if (!ReadInt(a, x)) error = "context needs a command id";
        else {
            ContextTargetScope target(1, m_point, 0);
            const bool result = PerformCommandId(m_ui, x, tab, 0);
            m_out << "context " << x << " -> " << (result ? "true" : "false") << "\n";
        }
    } else if (verb == "sort") {
        // The games list sorted by a property (negative: descending), as a column click does.
        if (tab == nullptr) error = "no tab";
        else if (!ReadInt(a, x) || x == 0) error = "sort needs a property number";
        else {
            List keys;
            keys.Append(x);
            tab->Games().SetSortKeys(keys);
            tab->Games().SortIfNeeded();
        }
    } else if (verb == "save") {
        if (tab == nullptr) error = "no tab";
        else if (!tab->Files().SaveAll(nullptr)) error = "the files could not be saved";
    } else if (verb == "mode") {
        if (tab == nullptr) error = "no tab";
        else if (!ReadInt(a, x) || x < 0 || x > 18) error = "mode needs a mouse mode from 0 to 18";
        else tab->SetMouseMode(x);
    } else if (verb == "tick") {
        if (!ReadInt(a, x) || x < 0) error = "tick needs milliseconds";
        else {
            if (m_clock != nullptr) m_clock->now += uint64_t(x);
            for (auto& each : m_tabs) each->Tick();
        }
    } else if (verb == "answer") {
        if (!ReadInt(a, x)) error = "answer needs a number";
        else m_ui->ScriptAnswer(x);
    } else if (verb == "select") {
        if (tab == nullptr) error = "no tab";
        else if (!ReadInt(a, x) || x < 0 || x >= tab->Games().Count()) error = "no such row";
        else {
            CurrentList()->ClearSelection();
            CurrentList()->Select(x);
            tab->Games().NotifyGameSelected(x, tab->Games().Item(x));
            ok = Perform("GoToGameCmd", a, error);
        }
    } else if (verb == "settings") {
        ok = Settings(a, b, error);
    } else if (verb == "paste") {
        ok = Paste(rest, error);
    } else if (verb == "info") {
        // The game information dialog: a text of the shown game's root, as one edit.
        Node* current = tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
        const size_t text = rest.find(' ');
        if (current == nullptr) error = "no game";
        else if (!ReadInt(a, x) || x <= 0 || text == std::string::npos) error = "info needs a property and a text";
        else {
            Node* root = Node::Root(current);
            {
                GameChangeScope scope(root);
                Node::SetText(root, x, String8(rest.substr(text + 1).c_str()));
            }
            NotifyGameInfoChanged(root);
            tab->SetModified(true);
        }
    } else if (verb == "dump") {
        Dump();
    } else if (verb == "post") {
        ok = Post(rest, error);
    } else {
        error = "unknown command " + verb;
    }
    if (!error.empty()) ok = false;
    // The reason may quote the line's words or a file's name: shown with its controls visible.
    if (!ok)
        m_out << "line " << number << ": " << QuotedText(error.empty() ? verb + " failed" : error)
              << "\n";
    ShowMessages();
    return ok;
}

bool UiScript::Open(const std::string& path, int type, std::string& error) {
    std::unique_ptr<GamesTab> tab(CreateGamesTab(&m_data->Tabs().Store(), type));
    if (tab == nullptr) tab = std::make_unique<GamesTab>(type, &m_data->Tabs().Store(), false);
    // Judged as the windows judge a file (FileInfo::NotAGameFile): binary data is never read
    // as games, which a save would write over it.
    const int index = tab->Files().OpenFile(String8(path.c_str()), nullptr, true);
    if (index < 0) {
        const String8& why = tab->Files().Store()->LastOpenFailure();
        error = "cannot open " + path + " (" + (why.IsEmpty() ? FileInfo::kNoGameText : why.Text()) + ")";
        return false;
    }
    if (m_frame != nullptr) m_frame->ShowTab(tab.get());
    AddTab(std::move(tab));
    GamesTab* shown = CurrentTab();
    m_out << "open " << QuotedText(path) << ": "
          << String8::Counted(shown->Games().Count(), "game", "games").Text() << "\n";
    // What the reader left out or found damaged (NULs dropped), as the windows note it.
    if (const FileInfo* file = shown->Files().Store()->GetFile(index))
        for (const String8& note : file->readNotes)
            m_out << "note: " << QuotedText(note.Text()) << "\n";
    if (shown->Games().Count() > 0) {
        GoToGameCmd first(shown, 0x08, &shown->Games(), 0, false, false, true);
        m_ui->Perform(&first, first.Flags());
    }
    return true;
}

void UiScript::AddTab(std::unique_ptr<GamesTab> tab) {
    m_lists.push_back(std::make_unique<HeadlessGamesList>(&tab->Games()));
    m_trackers.push_back(std::make_unique<MouseTracker>(tab.get()));
    m_tabs.push_back(std::move(tab));
    m_current = int(m_tabs.size()) - 1;
}

bool UiScript::Settings(const std::string& what, const std::string& path, std::string& error) {
    const std::string file = path.empty() ? windowsettings::DefaultPath() : path;
    FrameList& frames = *m_ui->Frames();
    std::string problem;
    if (what == "write") {
        if (!windowsettings::Write(frames, file, &problem)) error = problem;
        else
            m_out << "settings written: "
                  << String8::Counted(int(frames.Frames().size()), "frame", "frames").Text()
                  << "\n";
        return error.empty();
    }
    if (what != "read") {
        error = "settings needs write or read";
        return false;
    }
    // The runner's own frame gives way to the frames read when it shows nothing yet.
    Frame* own = m_frame != nullptr && m_frame->ShownTabs().empty() ? m_frame : nullptr;
    if (own != nullptr) frames.RemoveFrame(own);
    const size_t before = frames.Frames().size();
    const bool read = windowsettings::Read(frames, file, &problem);
    const std::vector<Frame*> all = frames.Frames();
    if (all.size() > before) {
        if (own != nullptr) m_frame = all[before];
    } else if (own != nullptr) {
        frames.AddFrame(own);
    }
    // The tabs read are shown by their frames; the runner keeps them, loads their files and
    // goes back to the node each showed.
    const int first = TabCount();
    for (size_t i = before; i < all.size(); ++i)
        for (auto& tab : all[i]->TakeOwnedTabs()) AddTab(std::move(tab));
    for (int i = first; i < TabCount(); ++i) (void)m_tabs[size_t(i)]->LoadGames(true);
    m_out << "settings read: "
          << String8::Counted(int(all.size() - before), "frame", "frames").Text() << ", "
          << String8::Counted(TabCount() - first, "tab", "tabs").Text() << "\n";
    if (!read) error = problem;
    return read;
}

bool UiScript::Paste(const std::string& path, std::string& error) {
    std::string text;
    OutsideOpen why;
    if (!ReadOutsideFile(path.c_str(), inputlimits::kMaxFileBytes, text, why)) {
        String8 reason;
        AppendOutsideRefusalText(why, reason);
        error = "cannot read " + path + ": " + reason.Text();
        return false;
    }
    if (CurrentTab() == nullptr) {
        error = "no tab";
        return false;
    }
    // Through the clipboard, as the front end's paste does.
    m_ui->SetClipboardText(String8(text.c_str()));
    const int games = PasteGamesFromClipboard(m_ui, CurrentTab());
    m_out << "paste " << QuotedText(path) << ": " << String8::Counted(games, "game", "games").Text()
          << "\n";
    return true;
}

bool UiScript::Perform(const std::string& name, const std::string& arg, std::string& error) {
    GamesTab* tab = CurrentTab();
    int n = 0;
    std::unique_ptr<Command> command;
    if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
        // A command id, as menus and toolbars perform it.
        const bool result = PerformCommandId(m_ui, std::stoi(name), tab, 0);
        m_out << name << " -> " << (result ? "true" : "false") << "\n";
        return true;
    }
    if (name == "GoInDirectionCmd") {
        if (!ReadInt(arg, n)) error = "a direction is needed";
        else command = std::make_unique<GoInDirectionCmd>(tab, 0x20, n);
    } else if (name == "GoToMoveNumberCmd") {
        if (!ReadInt(arg, n)) error = "a move number is needed";
        else command = std::make_unique<GoToMoveNumberCmd>(tab, 0, n);
    } else if (name == "GoToGameCmd") {
        if (!ReadInt(arg, n)) error = "a row is needed";
        else command = std::make_unique<GoToGameCmd>(tab, 0x08, &tab->Games(), n, false, false, true);
    } else if (name == "FindCmd") {
        TextFindOptions text;
        text.property = prop::findText;
        text.text = arg.c_str();
        FindOptions where;
        where.allGames = true;
        command = std::make_unique<FindCmd>(tab, 0x08, nullptr, text, where, true);
    } else if (name == "FindAgainCmd") {
        command = std::make_unique<FindAgainCmd>(tab, 0x28, 0);
    } else if (name == "PlayComputerMoveCmd") {
        command = std::make_unique<PlayComputerMoveCmd>(tab, 0);
    } else if (name == "OptionsCmd") {
        command = std::make_unique<OptionsCmd>(tab, 0x08);
    } else if (name == "AutoReplay" || name == "SolutionReplay") {
        tab->StartAutoTimer(name == "SolutionReplay");
        return true;
    } else {
        error = "unknown command " + name;
    }
    if (command == nullptr) return false;
    const bool result = m_ui->Perform(command.get(), command->Flags());
    m_out << name << " -> " << (result ? "true" : "false") << "\n";
    return true;
}

bool UiScript::Mouse(const std::string& verb, const std::string& rest, std::string& error) {
    GamesTab* tab = CurrentTab();
    if (tab == nullptr) {
        error = "no tab";
        return false;
    }
    bool shift = false, control = false, option = false, caps = false;
    std::istringstream words(rest);
    std::string word;
    if (verb == "drag") words >> word >> word;  // the point
    if (verb == "drag" && rest.rfind("off", 0) == 0) {
        words.clear();
        words.str(rest.substr(3));
    }
    while (words >> word) {
        if (word == "shift") shift = true;
        else if (word == "ctrl") control = true;
        else if (word == "alt") option = true;
        else if (word == "caps") caps = true;
        else {
            error = "unknown modifier " + word;
            return false;
        }
    }
    if (m_point == 0 && verb != "release") {
        error = "no point";
        return false;
    }
    MouseTracker& tracker = *m_trackers[size_t(m_current)];
    if (verb == "press") {
        m_pressed = m_point;
        tracker.MouseDown(m_point, shift, control, option, caps);
    } else if (verb == "drag") {
        tracker.MouseDragged(m_point, shift, control, option, caps);
    } else {
        if (m_pressed == 0) {
            error = "the button is not pressed";
            return false;
        }
        m_pressed = 0;
        tracker.MouseUp(m_point, shift, control, option, caps);
    }
    return true;
}

void UiScript::Dump() {
    GamesTab* tab = CurrentTab();
    if (tab == nullptr) {
        m_out << "dump: no tab\n";
    } else {
        Node* node = tab->Contest().CurrentNode();
        m_out << "dump: tab " << m_current << " " << HeadlessUserInterface::TabText(tab) << ", "
              << String8::Counted(tab->Games().Count(), "game", "games").Text() << ", game "
              << tab->Contest().GameIndex();
        if (node != nullptr) {
            m_out << ", move " << tab->Contest().MoveNumber(false, nullptr) << ", point "
                  << Node::Point(node) << (Node::FirstChild(node) == nullptr ? " (end)" : "");
            String8 comment;
            if (Node::GetText(node, prop::comment, comment)) {
                String8 shown;
                AppendQuotedText(comment, shown);
                m_out << ", comment \"" << shown.Text() << "\"";
            }
        } else {
            m_out << ", no game";
        }
        m_out << (tab->IsReplayRunning() ? ", replaying" : "") << "\n";
    }
    const auto& log = m_ui->Log();
    // A call's texts (a status line, a file's name, the clipboard) are shown with their controls
    // visible: each call stays one line.
    for (size_t i = m_logShown; i < log.size(); ++i) m_out << "  " << QuotedText(log[i]) << "\n";
    m_logShown = log.size();
}

bool UiScript::Post(const std::string& rest, std::string& error) {
    std::istringstream words(rest);
    int id = 0;
    int kind = 0;
    int64_t value = 0;
    if (!(words >> id >> kind) || id < 0 || kind < 0 || kind > kAlertAssertion) {
        error = "post needs a string id and a kind from 0 to 5";
        return false;
    }
    if (!(words >> value)) value = 0;
    std::string text;
    std::getline(words >> std::ws, text);
    if (kind == kAlertQuery) {
        PostCommandQuery(CurrentTab(), id, String8(text.c_str()), value, false);
    } else if (kind == kAlertQuery3) {
        PostCommandQuery3(CurrentTab(), id, String8(text.c_str()), value, false);
    } else {
        PostAlertText(id, String8(text.c_str()), kind, false);
    }
    return true;
}

void UiScript::ShowMessages() {
    if (m_desktop) return;
    // At most as many as are queued now: an answer may post another, shown after the next line.
    for (int i = AlertQueue::Count(); i > 0; --i) m_frame->ShowNextMessage();
}
