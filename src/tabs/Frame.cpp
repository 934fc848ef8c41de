// Frames and the frame list; showing and answering the queued core messages.
#include "tabs/Frame.h"

#include <algorithm>

#include "foundation/AlertQueue.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tabs/MessageAnswers.h"
#include "tabs/UserInterface.h"

namespace {
// Calls of ShowNextMessage in progress, process-wide.
int g_showNesting = 0;
}  // namespace

Frame::Frame(UserInterface* ui, FrameList* owner)
    : m_tabs(ui != nullptr && ui->GlobalData() != nullptr ? &ui->GlobalData()->Tabs() : nullptr),
      m_ui(ui),
      m_owner(owner) {
    if (m_tabs != nullptr) m_tabs->AddObserver(this);
}

Frame::~Frame() {
    for (auto& tab : m_owned) tab->GoToNode(nullptr);
    m_owned.clear();
    m_shown.clear();
    if (m_owner != nullptr) m_owner->RemoveFrame(this);
    m_keys.clear();
    if (m_tabs != nullptr) m_tabs->RemoveObserver(this);
}

void Frame::AssignKey(int key, Frame* frame) {
    if (frame == this && !HasKey(key)) m_keys.push_back(key);
}

bool Frame::HasKey(int key) const {
    return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
}

void Frame::ShowNextMessage() {
    struct Nesting {
        Nesting() { ++g_showNesting; }
        ~Nesting() { --g_showNesting; }
    } nesting;
    if (g_showNesting > 1) return;
    AlertRecord record;
    if (!AlertQueue::TakeNext(record)) return;
    if (record.kind == kAlertAssertion) {
        ShowStatusText(record.text);
        AlertQueue::RemoveShown();
        return;
    }
    const int answer = m_ui != nullptr ? m_ui->AskUser(this, record) : kAnswerCancel;
    // Answered: the record leaves the queue before its handler runs, so what the handler posts
    // has room and is shown next.
    AlertQueue::RemoveShown();
    if (record.kind == kAlertQuery || record.kind == kAlertQuery3) AnswerMessage(record, answer);
}

void Frame::AnswerMessage(const AlertRecord& message, int answer) {
    ApplyMessageAnswer(m_ui, message, answer, /*resignOnOk=*/false);
}

FrameList::FrameList(UserInterface* ui) : m_ui(ui) {}

FrameList::~FrameList() {
    for (Frame* frame : m_frames) frame->DetachFromOwner();
    m_frames.clear();
}

Frame* FrameList::CreateFrame() {
    Frame* frame = NewFrame();
    AddFrame(frame);
    return frame;
}

void FrameList::AddFrame(Frame* frame) {
    if (frame != nullptr && std::find(m_frames.begin(), m_frames.end(), frame) == m_frames.end())
        m_frames.push_back(frame);
}

void FrameList::RemoveFrame(Frame* frame) {
    m_frames.erase(std::remove(m_frames.begin(), m_frames.end(), frame), m_frames.end());
}

Frame* FrameList::FindFrame(int key) const {
    for (Frame* frame : m_frames)
        if (frame->HasKey(key)) return frame;
    return nullptr;
}

GameTabs* FrameList::Tabs() const {
    if (m_ui == nullptr || m_ui->GlobalData() == nullptr) return nullptr;
    return &m_ui->GlobalData()->Tabs();
}
