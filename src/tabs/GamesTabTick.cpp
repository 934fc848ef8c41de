// The games tab's periodic step (replay, the program's replies in problems, autosave) and the
// marks it puts on problems.
#include <algorithm>

#include "board/PointCode.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "game/GameChangeScope.h"
#include "game/ProblemSolution.h"
#include "tabs/CoreCommands.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"

namespace {

// One tab saves at a time, process-wide.
bool g_autoSaving = false;

bool Perform(UserInterface* ui, std::unique_ptr<Command> command) {
    return ui != nullptr && command != nullptr && ui->Perform(command.get(), command->Flags());
}

bool RandomChoice() {
    return Options::GetInt(kOptRandomChoice) != 0;
}

}  // namespace

// --- Problem marks --------------------------------------------------------------------------------

void GamesTab::SetProblemMark(Node* node, bool feedback) {
    if (node == nullptr) return;
    Node* root = Node::Root(node);
    if (!Node::HasProp(root, prop::check) && !Node::HasProp(root, prop::hotSpot)) {
        GameChangeScope scope(root);
        Node::Add(root, Property::Create(prop::hotSpot, 0));
        SetModified(true);
    }
    if (feedback) m_answerFeedback = 1;
}

void GamesTab::SetProblemSolved(Node* node, bool feedback) {
    if (node == nullptr) return;
    Node* root = Node::Root(node);
    const bool solved = Node::HasProp(root, prop::check);
    if (solved && !Node::HasProp(root, prop::hotSpot)) return;
    {
        GameChangeScope scope(root);
        if (solved)
            Node::DeleteProp(root, prop::hotSpot);
        else
            Node::Add(root, Property::Create(prop::check, 0));
        SetModified(true);
    }
    if (feedback) m_answerFeedback = 2;
}

void GamesTab::JudgeProblemMove(bool feedback) {
    Node* current = m_contest.CurrentNode();
    if (!IsSolving() || m_navigationMark || m_solutionReplay || current == nullptr) return;
    const int status = ProblemStatusOf(current);
    if (status == kProblemSolved) SetProblemSolved(current, feedback);
    else if (status == kProblemMissed) SetProblemMark(current, feedback);
}

int GamesTab::ComputerColor() {
    Node* current = m_contest.CurrentNode();
    if (current == nullptr) return 1;
    Node* root = Node::Root(current);
    Node* start = ProblemStartNode(root);
    if (start == root && !Node::HasProp(root, prop::addBlack) && !Node::HasProp(root, prop::addWhite) &&
        !Node::HasProp(root, prop::addEmpty))
        return m_savedToPlay;
    return Opponent(Node::ToPlay(start));
}

// --- Tick -------------------------------------------------------------------------------------------

void GamesTab::Tick() {
    const uint64_t now = Now();
    if (now < m_lastTick) {
        // The clock started again: every time kept from before means nothing now.
        m_lastTick = 0;
        m_lastSaveTime = 0;
        m_saved = false;
        if (m_replayDue > now + ReplayDelay()) m_replayDue = now;
        if (m_replyDue != 0) m_replyDue = now;
    } else if (now - m_lastTick < kTickInterval) {
        return;
    }
    m_lastTick = now;
    CoreCommands* maker = CoreCommands::Get();

    // Replay step.
    if (m_replayRunning && now >= m_replayDue && maker != nullptr) {
        bool continues = false;
        Node* current = m_contest.CurrentNode();
        if (m_solutionReplay) {
            int reply = 0;
            if (current != nullptr && ChooseProblemReply(current, m_contest.ToPlay(), RandomChoice(), reply)) {
                Node* added = m_contest.AddMove(CodedMove(reply & 0x3ff, reply >> 10), true, nullptr, nullptr);
                if (added != nullptr) {
                    Perform(m_ui, maker->MakeGoToNode(this, Command::kNoTabNeeded, added));
                    continues = Node::FirstChild(added) != nullptr;
                }
            }
        } else if (Options::GetInt(kOptAutoReplayFind) != 0) {
            continues = Perform(m_ui, maker->MakeFindAgain(this, 0x28, 0));
            if (!continues) PostAlert(kMsgReplayFindFailed, kAlertCritical, true);
        } else if (std::unique_ptr<Command> step = maker->MakeGoInDirection(this, 0x20, 1)) {
            m_ui->Perform(step.get(), step->Flags());
            continues = m_ui->IsEnabled(step.get());
        }
        // A comment may have stopped the replay already.
        if (m_replayRunning) ContinueOrStopReplay(continues, now);
    }

    // Numbered labels are offered for conversion once label editing ends.
    OfferLabelConversion();

    // The program's reply in a problem: due a delay after the user's move, played by a later
    // tick (the main thread never waits for it).
    m_contest.UpdateClock();
    TickEngine();
    Node* current = m_contest.CurrentNode();
    int reply = 0;
    if (IsSolving() && !m_navigationMark && !m_solutionReplay && current != nullptr &&
        m_contest.ToPlay() == ComputerColor() &&
        ChooseProblemReply(current, ComputerColor(), RandomChoice(), reply)) {
        if (m_replyNode != current || m_replyDue == 0) {
            m_replyNode = current;
            const bool comment = Node::HasProp(current, prop::comment);
            m_replyDue = now + uint64_t(std::max(0, Options::GetInt(comment ? kOptDelayAtComment
                                                                            : kOptDelayNoComment)));
            if (m_replyDue == 0) m_replyDue = 1;
            if (gSystemHooks != nullptr) gSystemHooks->SetTimerRunning(true);
        } else if (now >= m_replyDue && maker != nullptr) {
            m_replyDue = 0;
            m_replyNode = nullptr;
            Perform(m_ui, maker->MakePlayComputerMove(this, 0));
            if (IsSolving() && !m_navigationMark && !m_solutionReplay) JudgeProblemMove(false);
        }
    } else {
        m_replyDue = 0;
        m_replyNode = nullptr;
    }

    // Autosave: at most once in kAutoSaveInterval, and only after an edit.
    if (m_autoSave && !g_autoSaving && (!m_saved || now - m_lastSaveTime >= kAutoSaveInterval) &&
        m_changeCount != m_lastSaveChange) {
        m_saved = true;
        m_lastSaveTime = now;
        m_lastSaveChange = m_changeCount;
        FileStore* store = FileStore::Get();
        Node* shown = m_contest.CurrentNode();
        if (store != nullptr && shown != nullptr && m_ui != nullptr) {
            const int index = FileIndexOfNode(shown);
            FileInfo* file = store->GetFile(index);
            if (file != nullptr && !file->saveFailed) {
                g_autoSaving = true;
                m_ui->SaveFile(this, index);
                g_autoSaving = false;
            }
        }
    }
}
