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

// One option toggle of the menus: its command id, and for the fixed ones the value the option
// takes; the maker builds the toggle's own class (OptionOnOffCmd of its option index).
struct ToggleId {
    int id;
    bool fixed;
    bool value;
    std::unique_ptr<Command> (*make)(GamesTab* tab, bool fixed, bool value);
};

template <int Option>
std::unique_ptr<Command> MakeOnOff(GamesTab* tab, bool fixed, bool value) {
    constexpr uint32_t kFlags = 0x48;
    return std::make_unique<OptionOnOffCmd<Option>>(tab, kFlags, fixed, value);
}

template <int Option>
constexpr ToggleId Toggle(int id, bool fixed = false, bool value = false) {
    return {id, fixed, value, &MakeOnOff<Option>};
}

// Every option toggle, by command id; options without a name in OptionIds.h by their index.
constexpr ToggleId kToggleIds[] = {
    Toggle<kOptBookSepia>(317),
    Toggle<kOptBookUnderlineInline>(343),
    Toggle<kOptAutoNewGame>(433),
    Toggle<kOptBlackWhiteDiagrams>(478),
    Toggle<kOptSoundEffects>(926),
    Toggle<kOptSoundPlayMove>(1006),
    Toggle<kOptSoundReplayMove>(1007),
    Toggle<273>(3961),
    Toggle<kOptShowCaption>(4137),
    Toggle<kOptShowProperties>(4169),
    Toggle<kOptCaseSensitive>(4193),
    Toggle<kOptShowPrisonerDiff>(4238, true, false),
    Toggle<kOptShowPrisonerDiff>(4261, true, true),
    Toggle<kOptStartBranchesAt1>(4267),
    Toggle<kOptFindBranchFirst>(4268),
    Toggle<kOptShowPrisonerDiff>(4278, true, false),
    Toggle<kOptAutoReplayFind>(4293),
    Toggle<kOptStopAtComment>(4294),
    Toggle<kOptCommentCleanup>(4337),
    Toggle<kOptRandomColor>(4372),
    Toggle<kOptRandomOrder>(4373),
    Toggle<kOptRandomOrient>(4374),
    Toggle<kOptRepeatProblems>(4375),
    Toggle<kOptRandomChoice>(4377),
    Toggle<kOptHideRedDots>(4378),
    Toggle<kOptionTriangleIsBad>(4379),
    Toggle<kOptGuessShowCount>(4388),
    Toggle<kOptGuessShowPercent>(4389),
    Toggle<kOptShowMarks>(4810),
    Toggle<kOptShowLabels>(4811),
    Toggle<kOptShowTerritory>(4812),
    Toggle<kOptShowKoPoint>(4813),
    Toggle<438>(4816),
    Toggle<kOptShowBookComments>(4880),
    Toggle<4>(4897),
    Toggle<81>(4898),
    Toggle<35>(4899),
    Toggle<kOptShowInlineDiagrams>(4901),
    Toggle<kOptShowFormatErrors>(4902),
    Toggle<232>(4904),
    Toggle<382>(4964),
    Toggle<383>(4965),
    Toggle<384>(4966),
    Toggle<385>(4967),
    Toggle<387>(4968),
    Toggle<388>(4969),
    Toggle<kOptShowPlayerRank>(4976),
    Toggle<48>(4982),
    Toggle<389>(4983),
    Toggle<390>(4984),
    Toggle<kOptShowCrosshairs>(4988),
    Toggle<kOptionMagnifyingGlass>(4989),
    Toggle<kOptionMagnifyIfZoomed>(4990),
    Toggle<78>(4996),
    Toggle<kOptShowComments>(4999),
};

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
        if (t.id == id) return t.make(tab, t.fixed, t.value);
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
