// The effects of the answers to the core's questions.
#include "tabs/MessageAnswers.h"

#include <cstdlib>
#include <memory>

#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "tabs/Command.h"
#include "tabs/CoreCommands.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"

namespace {

void PerformMade(UserInterface* ui, std::unique_ptr<Command> command) {
    if (ui != nullptr && command != nullptr) ui->Perform(command.get(), command->Flags());
}

}  // namespace

void ApplyMessageAnswer(UserInterface* ui, const AlertRecord& message, int answer,
                        bool resignOnOk) {
    GamesTab* tab = message.context;
    CoreCommands* maker = CoreCommands::Get();
    switch (message.stringId) {
        case kMsgLimitWidth: {
            const int64_t magnitude = std::llabs(message.value);
            const int v = int(std::max<int64_t>(1, std::min<int64_t>(magnitude, INT32_MAX)));
            Options::SetInt(kOptMaxWidth, answer == kAnswerOk ? v : -v);
            if (Options* options = Options::Get()) options->SaveChanged();
            break;
        }
        case kMsgNumberAllMoves:
            if (answer == kAnswerDontWarn) {
                Options::SetInt(kOptWarnNumberAllMoves, 0);
                if (Options* options = Options::Get()) options->SaveChanged();
            }
            break;
        case kMsgResignQuestion:
            if (maker != nullptr && (answer == kAnswerOk3 || (resignOnOk && answer == kAnswerOk)))
                PerformMade(ui, maker->MakeResign(tab));
            break;
        case kMsgAdjournQuestion:
            if (maker != nullptr && answer == kAnswerOk3) PerformMade(ui, maker->MakeAdjourn(tab));
            break;
        case kMsgFileChangedOutside:
            if (answer == kAnswerOk) {
                if (ui != nullptr) ui->TreeChanged(nullptr);
                if (tab != nullptr) tab->Files().LoadFile(int(message.value), nullptr);
            }
            break;
        case kMsgDeleteGameQuestion:
            if (maker != nullptr && answer == kAnswerOk)
                PerformMade(ui, maker->MakeDeleteGame(tab, int(message.value)));
            break;
        case kMsgNextGameQuestion:
            if (maker != nullptr && answer == kAnswerOk) PerformMade(ui, maker->MakeNextGame(tab));
            break;
        default: break;
    }
}
