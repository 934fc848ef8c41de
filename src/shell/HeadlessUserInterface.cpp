// The windowless user interface: every slot logs its call, questions answer from a script.
#include "shell/HeadlessUserInterface.h"

#include <sstream>

#include "game/PlayerFactory.h"
#include "shell/KirvanoPlayerFactory.h"
#include "tabs/Command.h"
#include "tabs/GamesTab.h"

namespace {

std::string Text(const String8& text) {
    return std::string(text.Text(), size_t(text.Length()));
}

template <typename... Args>
std::string Call(const char* slot, const Args&... args) {
    std::ostringstream out;
    out << slot << "(";
    [[maybe_unused]] const char* sep = "";  // unused for a slot without arguments
    ((out << sep << args, sep = ","), ...);
    out << ")";
    return out.str();
}

}  // namespace

// --- Frames ---------------------------------------------------------------------------------------

HeadlessFrame::HeadlessFrame(HeadlessUserInterface* ui, FrameList* owner)
    : Frame(ui, owner), m_headless(ui) {}

void HeadlessFrame::ShowStatusText(const String8& text) {
    m_headless->LogLine(Call("ShowStatusText", Text(text)));
}

void HeadlessFrame::GetRect(int& x, int& y, int& width, int& height) {
    x = m_rect[0];
    y = m_rect[1];
    width = m_rect[2];
    height = m_rect[3];
}

void HeadlessFrame::SetRect(int x, int y, int width, int height) {
    m_rect[0] = x;
    m_rect[1] = y;
    m_rect[2] = width;
    m_rect[3] = height;
}

void HeadlessFrame::TabClosing(GamesTab* tab) {
    m_headless->LogLine(Call("TabClosing", HeadlessUserInterface::TabText(tab)));
    Frame::TabClosing(tab);
}

HeadlessFrameList::HeadlessFrameList(HeadlessUserInterface* ui)
    : FrameList(ui), m_headless(ui) {}

HeadlessFrameList::~HeadlessFrameList() {
    m_owned.clear();  // each frame leaves the list as it goes
}

Frame* HeadlessFrameList::NewFrame() {
    m_owned.push_back(std::make_unique<HeadlessFrame>(m_headless, this));
    return m_owned.back().get();
}

// --- User interface ---------------------------------------------------------------------------------

HeadlessUserInterface::HeadlessUserInterface(KvGlobalData* globalData)
    : UserInterface(globalData), m_frames(this) {
    AddPlayerFactory(std::make_unique<PlayerFactory>());
    AddPlayerFactory(std::make_unique<KirvanoPlayerFactory>());
}

HeadlessUserInterface::~HeadlessUserInterface() = default;

std::string HeadlessUserInterface::TabText(GamesTab* tab) {
    if (tab == nullptr) return "null";
    const char* name = GamesTab::TypeName(tab->Type());
    return *name != 0 ? name : "type" + std::to_string(tab->Type());
}

int HeadlessUserInterface::CountLog(const std::string& prefix) const {
    int count = 0;
    for (const std::string& line : m_log)
        if (line.compare(0, prefix.size(), prefix) == 0) ++count;
    return count;
}

FrameList* HeadlessUserInterface::Frames() {
    return &m_frames;
}

FrameList* HeadlessUserInterface::GetFrameList() {
    return &m_frames;
}

FrameList* HeadlessUserInterface::AllFrames() {
    return &m_frames;
}

void HeadlessUserInterface::RefreshTabs(int previousLanguage) {
    m_log.push_back(Call("RefreshTabs", previousLanguage));
    UserInterface::RefreshTabs(previousLanguage);
}

GoBoardView* HeadlessUserInterface::DiagnosticBoardView() {
    m_log.push_back(Call("DiagnosticBoardView"));
    return nullptr;
}

void HeadlessUserInterface::Reserved7() {
    m_log.push_back(Call("Reserved7"));
}

bool HeadlessUserInterface::Reserved13() {
    m_log.push_back(Call("Reserved13"));
    return UserInterface::Reserved13();
}

bool HeadlessUserInterface::ResourcePath(int kind, String8& out) {
    m_log.push_back(Call("ResourcePath", kind));
    return UserInterface::ResourcePath(kind, out);
}

bool HeadlessUserInterface::IsFullScreen(GamesTab* tab) {
    m_log.push_back(Call("IsFullScreen", TabText(tab)));
    return UserInterface::IsFullScreen(tab);
}

bool HeadlessUserInterface::IsToolbarShown(GamesTab* tab) {
    m_log.push_back(Call("IsToolbarShown", TabText(tab)));
    return UserInterface::IsToolbarShown(tab);
}

bool HeadlessUserInterface::Reserved20() {
    m_log.push_back(Call("Reserved20"));
    return UserInterface::Reserved20();
}

bool HeadlessUserInterface::Reserved26() {
    m_log.push_back(Call("Reserved26"));
    return UserInterface::Reserved26();
}

bool HeadlessUserInterface::PaneState(GamesTab* tab, int pane, int other) {
    m_log.push_back(Call("PaneState", TabText(tab), pane, other));
    return pane >= 0 && pane < Pane::kCount && (m_paneStates & Pane::Bit(pane)) != 0;
}

void HeadlessUserInterface::QueryText(String8& out) {
    m_log.push_back(Call("QueryText"));
    UserInterface::QueryText(out);
}

bool HeadlessUserInterface::Reserved39() {
    m_log.push_back(Call("Reserved39"));
    return UserInterface::Reserved39();
}

void HeadlessUserInterface::SetClipboardText(const String8& text) {
    m_log.push_back(Call("SetClipboardText", Text(text)));
    UserInterface::SetClipboardText(text);
}

bool HeadlessUserInterface::GetClipboardText(String8& out) {
    m_log.push_back(Call("GetClipboardText"));
    return UserInterface::GetClipboardText(out);
}

void HeadlessUserInterface::Reserved46() {
    m_log.push_back(Call("Reserved46"));
}

bool HeadlessUserInterface::AdoptItem(std::unique_ptr<AdoptedItem>& item) {
    m_log.push_back(Call("AdoptItem", ItemCount()));
    return UserInterface::AdoptItem(item);
}

bool HeadlessUserInterface::WriteStatistics(GamesTab* tab, const List& roots,
                                            const String8& path) {
    m_log.push_back(Call("WriteStatistics", TabText(tab), roots.Length(), Text(path)));
    return false;
}

bool HeadlessUserInterface::Perform(Command* command, uint32_t flags) {
    m_log.push_back(Call("Perform", Text(command->Name()), flags));
    return UserInterface::Perform(command, flags);
}

void HeadlessUserInterface::FileOpened(const String8& path) {
    m_log.push_back(Call("FileOpened", Text(path)));
}

bool HeadlessUserInterface::OpenDocument(int kind, std::function<void()> completion) {
    m_log.push_back(Call("OpenDocument", kind));
    return false;
}

bool HeadlessUserInterface::ShowMatchingGames(const List& games) {
    m_log.push_back(Call("ShowMatchingGames", games.Length()));
    return false;
}

bool HeadlessUserInterface::LoadPlayerGames(int boardSize) {
    m_log.push_back(Call("LoadPlayerGames", boardSize));
    return false;
}

bool HeadlessUserInterface::PrepareLibraryTab() {
    m_log.push_back(Call("PrepareLibraryTab"));
    return UserInterface::PrepareLibraryTab();
}

void HeadlessUserInterface::SetFullScreen(GamesTab* tab, bool on) {
    m_log.push_back(Call("SetFullScreen", TabText(tab), on));
}

void HeadlessUserInterface::SetToolbarShown(GamesTab* tab, bool shown) {
    m_log.push_back(Call("SetToolbarShown", TabText(tab), shown));
}

void HeadlessUserInterface::SetStarted() {
    m_log.push_back(Call("SetStarted"));
    UserInterface::SetStarted();
}

void HeadlessUserInterface::ShowHint(GamesTab* tab, int value) {
    m_log.push_back(Call("ShowHint", TabText(tab), value));
}

int HeadlessUserInterface::AskUser(Frame* frame, const AlertRecord& message) {
    int answer = kAnswerCancel;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }
    m_asked.push_back(message);
    m_log.push_back(Call("AskUser", message.stringId, message.kind, message.value, answer));
    return answer;
}

void HeadlessUserInterface::PlaySound(int kind, int context) {
    m_log.push_back(Call("PlaySound", kind, context));
    UserInterface::PlaySound(kind, context);
}

void HeadlessUserInterface::RefreshTab(GamesTab* tab, int what) {
    m_log.push_back(Call("RefreshTab", TabText(tab), what));
}

void HeadlessUserInterface::MouseModeChanged(GamesTab* tab, int point, const String8& text,
                                             int value) {
    m_log.push_back(Call("MouseModeChanged", TabText(tab), point, Text(text), value));
}

bool HeadlessUserInterface::OpenBoardWindow(GamesTab* tab, Node*) {
    m_log.push_back(Call("OpenBoardWindow", TabText(tab)));
    return false;
}

void HeadlessUserInterface::MouseFeedbackChanged(GamesTab* tab, int value) {
    m_log.push_back(Call("MouseFeedbackChanged", TabText(tab), value));
}

void HeadlessUserInterface::ValidateToolbar(GamesTab* tab) {
    m_log.push_back(Call("ValidateToolbar", TabText(tab)));
}

void HeadlessUserInterface::PaneSettingsChanged(GamesTab* tab, int pane) {
    m_log.push_back(Call("PaneSettingsChanged", TabText(tab), pane));
}

void HeadlessUserInterface::PanesChanged(GamesTab* tab, uint64_t changed) {
    m_log.push_back(Call("PanesChanged", TabText(tab), changed));
}

void HeadlessUserInterface::RefreshPane(GamesTab* tab, int pane) {
    m_log.push_back(Call("RefreshPane", TabText(tab), pane));
}

bool HeadlessUserInterface::IsPaneShown(GamesTab* tab, int pane) {
    if (!m_panesFromTabs || tab == nullptr || pane < 0 || pane >= Pane::kCount) return false;
    return (tab->VisiblePanes() & Pane::Bit(pane)) != 0;
}

void HeadlessUserInterface::ModifiedChanged(GamesTab* tab, bool modified) {
    m_log.push_back(Call("ModifiedChanged", TabText(tab), modified));
}

bool HeadlessUserInterface::SaveFile(GamesTab* tab, int fileIndex) {
    m_log.push_back(Call("SaveFile", TabText(tab), fileIndex));
    if (!m_saveForReal || tab == nullptr) return true;
    return fileIndex < 0 ? tab->Files().SaveAll(nullptr) : tab->Files().SaveFile(fileIndex, nullptr);
}

void HeadlessUserInterface::AfterPerform() {
    m_log.push_back(Call("AfterPerform"));
}

void HeadlessUserInterface::OpenURL(const String8& url) {
    m_log.push_back(Call("OpenURL", Text(url)));
}

void HeadlessUserInterface::ShowHelp() {
    m_log.push_back(Call("ShowHelp"));
}

void HeadlessUserInterface::TreeChanged(Node* node) {
    m_log.push_back(Call("TreeChanged", node != nullptr ? "node" : "null"));
    UserInterface::TreeChanged(node);
}
