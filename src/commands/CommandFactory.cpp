// The command factory and the maker of the core's own commands.
#include "commands/CommandFactory.h"

#include "commands/AnnotateCmds.h"
#include "commands/ClipboardCmds.h"
#include "commands/FrontEndCmds.h"
#include "commands/CommandIds.h"
#include "commands/FigureCmds.h"
#include "commands/FindCmds.h"
#include "commands/FindScopeCmds.h"
#include "commands/GameCmds.h"
#include "commands/GamePlayCmds.h"
#include "commands/GoToMoveCmd.h"
#include "commands/LabelCmds.h"
#include "commands/MarkLongestMovesCmd.h"
#include "commands/MarkupEditCmds.h"
#include "commands/MoveCmds.h"
#include "commands/NavigationCmds.h"
#include "commands/NewGameSettingCmds.h"
#include "commands/OptionsCmd.h"
#include "commands/PaneCmds.h"
#include "commands/PartialBoardCmd.h"
#include "commands/ProblemCmds.h"
#include "commands/ReplayCmds.h"
#include "commands/ScoringCmds.h"
#include "commands/SettingCmds.h"
#include "commands/StatusTextCmds.h"
#include "commands/TabLinkCmds.h"
#include "commands/ToPlayCmds.h"
#include "commands/ToggleOptionCmd.h"
#include "commands/TreeEditCmds.h"
#include "commands/ViewOptionCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"

namespace {

// One option toggle of the menus: its id, option index and, for the fixed ones, the value.
struct ToggleId {
    int id;
    int option;
    bool fixed;
    bool value;
};

constexpr ToggleId kToggleIds[] = {
    {317, 22, false, false},   {343, 34, false, false},   {433, 222, false, false},
    {478, 46, false, false},   {926, 53, false, false},   {1006, 54, false, false},
    {1007, 55, false, false},  {3961, 273, false, false}, {4137, 1, false, false},
    {4169, 50, false, false},  {4193, 251, false, false}, {4238, 229, true, false},
    {4261, 229, true, true},   {4267, 63, false, false},  {4268, 257, false, false},
    {4278, 229, true, false},  {4293, 241, false, false}, {4294, 242, false, false},
    {4337, 69, false, false},  {4372, 339, false, false}, {4373, 337, false, false},
    {4374, 338, false, false}, {4375, 341, false, false}, {4377, 340, false, false},
    {4378, 342, false, false}, {4379, 343, false, false}, {4388, 353, false, false},
    {4389, 354, false, false}, {4810, 65, false, false},  {4811, 66, false, false},
    {4812, 67, false, false},  {4813, 68, false, false},  {4816, 438, false, false},
    {4880, 45, false, false},  {4897, 4, false, false},   {4898, 81, false, false},
    {4899, 35, false, false},  {4901, 43, false, false},  {4902, 44, false, false},
    {4904, 232, false, false}, {4964, 382, false, false}, {4965, 383, false, false},
    {4966, 384, false, false}, {4967, 385, false, false}, {4968, 387, false, false},
    {4969, 388, false, false}, {4976, 47, false, false},  {4982, 48, false, false},
    {4983, 389, false, false}, {4984, 390, false, false}, {4988, 77, false, false},
    {4989, 79, false, false},  {4990, 80, false, false},  {4996, 78, false, false},
    {4999, 74, false, false},
};

// The toggle of option (one class per option; each adds nothing to ToggleOptionCmd).
std::unique_ptr<Command> MakeToggle(GamesTab* tab, const ToggleId& t) {
    constexpr uint32_t kFlags = 0x48;
    switch (t.option) {
#define FOLIANS_TOGGLE(N) \
    case N: return std::make_unique<OptionOnOffCmd<N>>(tab, kFlags, t.fixed, t.value);
        FOLIANS_TOGGLE(1) FOLIANS_TOGGLE(4) FOLIANS_TOGGLE(22) FOLIANS_TOGGLE(34)
        FOLIANS_TOGGLE(35) FOLIANS_TOGGLE(43) FOLIANS_TOGGLE(44) FOLIANS_TOGGLE(45)
        FOLIANS_TOGGLE(46) FOLIANS_TOGGLE(47) FOLIANS_TOGGLE(48) FOLIANS_TOGGLE(50)
        FOLIANS_TOGGLE(53) FOLIANS_TOGGLE(54) FOLIANS_TOGGLE(55) FOLIANS_TOGGLE(63)
        FOLIANS_TOGGLE(65) FOLIANS_TOGGLE(66) FOLIANS_TOGGLE(67) FOLIANS_TOGGLE(68)
        FOLIANS_TOGGLE(69) FOLIANS_TOGGLE(74) FOLIANS_TOGGLE(77) FOLIANS_TOGGLE(78)
        FOLIANS_TOGGLE(79) FOLIANS_TOGGLE(80) FOLIANS_TOGGLE(81) FOLIANS_TOGGLE(222)
        FOLIANS_TOGGLE(229) FOLIANS_TOGGLE(232) FOLIANS_TOGGLE(241) FOLIANS_TOGGLE(242)
        FOLIANS_TOGGLE(251) FOLIANS_TOGGLE(257) FOLIANS_TOGGLE(273) FOLIANS_TOGGLE(337)
        FOLIANS_TOGGLE(338) FOLIANS_TOGGLE(339) FOLIANS_TOGGLE(340) FOLIANS_TOGGLE(341)
        FOLIANS_TOGGLE(342) FOLIANS_TOGGLE(343) FOLIANS_TOGGLE(353) FOLIANS_TOGGLE(354)
        FOLIANS_TOGGLE(382) FOLIANS_TOGGLE(383) FOLIANS_TOGGLE(384) FOLIANS_TOGGLE(385)
        FOLIANS_TOGGLE(387) FOLIANS_TOGGLE(388) FOLIANS_TOGGLE(389) FOLIANS_TOGGLE(390)
        FOLIANS_TOGGLE(438)
#undef FOLIANS_TOGGLE
        default: return nullptr;
    }
}

bool ShowEndOfGame() { return Options::GetInt(kOptShowEndOfGame) != 0; }

// The edit, tree and game-play commands; null for any other id.
std::unique_ptr<Command> CreateEditCommand(int id, GamesTab* tab) {
    switch (id) {
        case 79:
            return std::make_unique<GoToRandomGameCmd>(tab, 0x20, ShowEndOfGame(), false);
        case 1753: return std::make_unique<DeleteNodesCmd>(tab, 0x20, 0);
        case 1754: return std::make_unique<DeleteNodesCmd>(tab, 0x20, 1);
        case 4265: return std::make_unique<DeleteNodesCmd>(tab, 0x20, 2);
        case 4071: return std::make_unique<PlayPassCmd>(tab, 0x20, true);
        case 4080: return std::make_unique<PlayPassCmd>(tab, 0x20, false);
        case 4073: return std::make_unique<DeleteMoveCmd>(tab, 0x20, 1);
        case 4074: return std::make_unique<InsertMoveCmd>(tab, 0x60, 1);
        case 4075: return std::make_unique<InsertMoveCmd>(tab, 0x60, 2);
        case 4077: return std::make_unique<MakeMainBranchCmd>(tab, 0x20, false);
        case 4264: return std::make_unique<MakeMainBranchCmd>(tab, 0x20, true);
        case 4145: return std::make_unique<DeleteLastMoveCmd>(tab, 0x20);
        case 4171: return std::make_unique<DeleteAllMarksCmd>(tab, 0x20, false);
        case 4368: return std::make_unique<DeleteAllMarksCmd>(tab, 0x20, true);
        case 4229: return std::make_unique<InsertVariationDiagramCmd>(tab, 0x20);
        case 4284: return std::make_unique<DeleteLabelsCmd>(tab, 0x20);
        case 4285: return std::make_unique<EnterGameRecordCmd>(tab, 0x20);
        case 4387: return std::make_unique<ResetGuessCmd>(tab, 0x28);
        case 4421: return std::make_unique<InsertNodeCmd>(tab, 0x20, 0);
        case 4422: return std::make_unique<InsertNodeCmd>(tab, 0x20, 1);
        case 4423: return std::make_unique<InsertNodeCmd>(tab, 0x20, 2);
        case 4629: return std::make_unique<PlayingUndoCmd>(tab, 0x20, 2);
        case 4804: return std::make_unique<NewGameCmd>(tab, 0x28);
        case 4942:
        case 4943:  // clock readouts
            return std::make_unique<SetTimeLeftCmd>(tab, 0x80, id - 4941, 0, 0, 0, 0);
        default:
            return nullptr;
    }
}

}  // namespace

std::unique_ptr<Command> CreateCommand(int id, GamesTab* tab, int extra) {
    if (std::unique_ptr<Command> frontEnd = CreateFrontEndCommand(id, tab)) return frontEnd;
    switch (id) {
        case 4081:
        case 4082:
            return std::make_unique<SetToPlayCmd>(tab, 0x40, id - 4080);
        case 4247:
            return std::make_unique<OpponentToPlayCmd>(tab, 0x00);
        case 4079:
            return std::make_unique<ResumePlayCmd>(tab, 0x20,
                                                   tab != nullptr && tab->Type() == GamesTab::kTourney);
        case 4084:
            return std::make_unique<StopSearchCmd>(tab, 0x20);
        case 4270:
            return std::make_unique<MarkLongestMovesCmd>(tab, 0x00,
                                                         Options::GetInt(kOptNumLongestMoves));
        case 302:
        case 4142:
            return std::make_unique<ShowMoveNumberCmd>(tab, 0x48, -1, false);
        case 4205: case 4206: case 4207: case 4208:
            return std::make_unique<ShowMoveNumberCmd>(tab, 0x48, id - 4205, false);
        case 4327:
            return std::make_unique<ShowMoveNumberCmd>(tab, 0x48, 1, true);
        case 4970:
            return std::make_unique<TreeCompressCmd>(tab, 0x08);
        case 4971:
        case 4972:
            return std::make_unique<TreeIconSizeCmd>(tab, 0x08, id == 4971);
        case 4974:
            return std::make_unique<ToggleTreeViewCmd>(tab, 0x48);
        case 4086: case 4087: case 4088: case 4089: case 4090: case 4091: case 4092:
        case 4093: case 4094: case 4095: case 4098: case 4099:
            return std::make_unique<GoInDirectionCmd>(tab, 0x20, DirectionOfCommandId(tab, id));
        case 4237:
            return std::make_unique<FindAllGamesCmd>(tab, 0x68);
        case 4195:
            return std::make_unique<FindAllCmd>(tab, 0x08);
        case 4273:
            return std::make_unique<FindOnMainLineCmd>(tab, 0x48);
        case 4274:
            return std::make_unique<FindInVariationsCmd>(tab, 0x48);
        case 4277:
            return std::make_unique<FindInWholeTreeCmd>(tab, 0x48);
        case 4323:
            return std::make_unique<FindWhereCmd>(tab, 0x48);
        case 4324:
        case 4326: {
            // The board point of the context menu; the colour to play now (or its opponent).
            const int toPlay = tab != nullptr ? tab->Contest().ToPlay() : 1;
            if (id == 4324)
                return std::make_unique<PlayMoveCmd>(tab, 0x20, ContextPoint(), toPlay, true, false,
                                                     false, true);
            return std::make_unique<PlayMoveCmd>(tab, 0x20, ContextPoint(),
                                                 tab != nullptr ? toPlay ^ 3 : 1, false, false,
                                                 true, true);
        }
        case 4100: case 4101: case 4102: case 4103: case 4104: case 4105: case 4106:
        case 4107: case 4108: case 4109: case 4110: case 4111: case 4112: case 4143:
        case 4271: case 4272:
            return std::make_unique<SetMouseModeCmd>(tab, 0x60, MouseModeOfSetModeCommand(id));
        case 4144:  // the last territory mode, the last markup mode
            return std::make_unique<SetMouseModeCmd>(tab, 0x60,
                                                     tab != nullptr ? tab->TerritoryMode() : 12);
        case 4156:
            return std::make_unique<SetMouseModeCmd>(tab, 0x60,
                                                     tab != nullptr ? tab->MarkupMode() : 5);
        case 4223:
            return std::make_unique<GoToMoveCmd>(tab, 0x00, ContextPoint(), true);
        case 4224:
            return std::make_unique<PartialBoardCmd>(tab, 0x40, false);
        case 4331:
            return std::make_unique<UndoGoToCmd>(tab, 0x20);
        case 4332:
            return std::make_unique<RedoGoToCmd>(tab, 0x20);
        case 4385:
        case 4386:
            return std::make_unique<GoToNextGameCmd>(tab, 0x20, id == 4385, ShowEndOfGame(), false);
        case 4437:
            return std::make_unique<DeleteGameCmd>(tab, 0x24, -1, true, false);
        case 4438:
            return std::make_unique<MarkGameCmd>(tab, 0x00, -1, 98, true);
        case 4439:
            return std::make_unique<MarkGameCmd>(tab, 0x00, -1, 96, true);
        case 4443:
            return std::make_unique<MarkGameCmd>(tab, 0x00, -1, 0, true);
        default:
            break;
    }
    if (std::unique_ptr<Command> edit = CreateEditCommand(id, tab)) return edit;
    if (std::unique_ptr<Command> annotate = CreateAnnotateCommand(id, tab, extra)) return annotate;
    if (std::unique_ptr<Command> label = CreateLabelCommand(id, tab)) return label;
    if (std::unique_ptr<Command> problem = CreateProblemCommand(id, tab)) return problem;
    if (std::unique_ptr<Command> copy = CreateClipboardCommand(id, tab)) return copy;
    for (const ToggleId& t : kToggleIds)
        if (t.id == id) return MakeToggle(tab, t);
    using Creator = std::unique_ptr<Command> (*)(int, GamesTab*);
    for (Creator create : {CreateReplayCommand, CreateFigureCommand, CreateScoringCommand,
                           CreateStatusTextCommand, CreateSettingCommand,
                           CreateNewGameSettingCommand, CreateTabLinkCommand})
        if (std::unique_ptr<Command> command = create(id, tab)) return command;
    return CreateViewOptionCommand(id, tab);
}

bool PerformCommandId(UserInterface* ui, int id, GamesTab* tab, int extra) {
    std::unique_ptr<Command> command = CreateCommand(id, tab, extra);
    if (command == nullptr) {
        PostAlert(kStrFeatureNotOnLinux, 1, true);
        return false;
    }
    return ui != nullptr && ui->Perform(command.get(), command->Flags());
}

bool ValidateCommandId(UserInterface* ui, int id, GamesTab* tab, int extra, bool* checked) {
    if (checked != nullptr) *checked = false;
    std::unique_ptr<Command> command = CreateCommand(id, tab, extra);
    // An id without a command would only say that it is not supported: its item is disabled.
    if (command == nullptr) return false;
    if (ui == nullptr) return true;
    const bool enabled = ui->IsEnabled(command.get());
    if (checked != nullptr) *checked = ui->IsChecked(command.get());
    return enabled;
}

bool CommandIdText(UserInterface* ui, int id, GamesTab* tab, String8& text) {
    std::unique_ptr<Command> command = CreateCommand(id, tab, 0);
    if (command == nullptr) return false;
    if (ui != nullptr) ui->CommandText(command.get(), 1, text);
    else command->GetText(1, text);
    return true;
}

bool DeleteMoveTitle(int id, GamesTab* tab, String8& text) {
    if (id != 4073) return false;
    Node* current = tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
    text = Translate(current == nullptr || Node::IsMove(current) ? 4073 : 3006);
    return true;
}

std::unique_ptr<Command> CommandFactory::MakeOptions(GamesTab* tab, uint32_t flags) {
    return std::make_unique<OptionsCmd>(tab, flags);
}

std::unique_ptr<Command> CommandFactory::MakeResign(GamesTab* tab) {
    return std::make_unique<ResignCmd>(tab, 0x20, false, false, false);
}

std::unique_ptr<Command> CommandFactory::MakeAdjourn(GamesTab* tab) {
    return std::make_unique<AdjournCmd>(tab, 0x20);
}

std::unique_ptr<Command> CommandFactory::MakeDeleteGame(GamesTab* tab, int row) {
    return std::make_unique<DeleteGameCmd>(tab, 0x24, row, row == -1, true);
}

std::unique_ptr<Command> CommandFactory::MakeNextGame(GamesTab* tab) {
    return std::make_unique<GoToNextGameCmd>(tab, 0x20, false, false, true);
}

std::unique_ptr<Command> CommandFactory::MakeGoToNode(GamesTab* tab, uint32_t flags, Node* node) {
    return std::make_unique<GoToNodeCmd>(tab, flags, node);
}

std::unique_ptr<Command> CommandFactory::MakeGoToGame(GamesTab* tab, uint32_t flags, int row,
                                                    bool toEnd) {
    return std::make_unique<GoToGameCmd>(tab, flags, &tab->Games(), row, toEnd, false, true);
}

std::unique_ptr<Command> CommandFactory::MakeGoInDirection(GamesTab* tab, uint32_t flags,
                                                         int direction) {
    return std::make_unique<GoInDirectionCmd>(tab, flags, direction);
}

std::unique_ptr<Command> CommandFactory::MakePlayComputerMove(GamesTab* tab, uint32_t flags) {
    return std::make_unique<PlayComputerMoveCmd>(tab, flags);
}

std::unique_ptr<Command> CommandFactory::MakeFind(GamesTab* tab, uint32_t flags,
                                                const TextFindOptions& text,
                                                const FindOptions& options) {
    return std::make_unique<FindCmd>(tab, flags, nullptr, text, options, true);
}

std::unique_ptr<Command> CommandFactory::MakeFindAgain(GamesTab* tab, uint32_t flags,
                                                     int direction) {
    return std::make_unique<FindAgainCmd>(tab, flags, direction);
}

std::unique_ptr<Command> CommandFactory::MakeGoToMoveNumber(GamesTab* tab, uint32_t flags, int n) {
    return std::make_unique<GoToMoveNumberCmd>(tab, flags, n);
}

std::unique_ptr<Command> CommandFactory::MakeNewGame(GamesTab* tab, const NewGameSetup& setup) {
    // A game into a new file needs no game shown before it.
    const uint32_t flags = 0x28 | (setup.newFile ? uint32_t{Command::kNoTabNeeded} : 0u);
    auto game = std::make_unique<NewGameCmd>(tab, flags, setup.param, setup.black, setup.white,
                                             setup.blackTime, setup.whiteTime, setup.rules,
                                             setup.engineClocksOnly, setup.noPlayers,
                                             setup.newFile);
    game->SetEvent(setup.event);
    game->SetPlace(setup.place);
    return game;
}

void InstallCoreCommands() {
    static CommandFactory maker;
    CoreCommands::Install(&maker);
}
