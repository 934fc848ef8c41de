// The command factory over its id table: class, flag word and values per id, validation with no
// tab, an empty tab and a tab on a game, unknown ids, the context target and the id mappings.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "OptionsSnapshot.h"
#include "ReplaySettingIds.h"
#include "UiCoreTestEnv.h"
#include "commands/AnnotateCmds.h"
#include "commands/ClipboardCmds.h"
#include "commands/CommandFactory.h"
#include "commands/CommandIds.h"
#include "commands/FrontEndCmds.h"
#include "commands/GameCmds.h"
#include "commands/GamePlayCmds.h"
#include "commands/GoToMoveCmd.h"
#include "commands/LabelCmds.h"
#include "commands/MarkLongestMovesCmd.h"
#include "commands/MarkupEditCmds.h"
#include "commands/MoveCmds.h"
#include "commands/NavigationCmds.h"
#include "commands/PaneCmds.h"
#include "commands/PartialBoardCmd.h"
#include "commands/ProblemCmds.h"
#include "commands/ToPlayCmds.h"
#include "commands/ToggleOptionCmd.h"
#include "commands/TreeEditCmds.h"
#include "commands/ViewOptionCmds.h"
#include "foundation/AlertQueue.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "tabs/GameTabs.h"
#include "board/PointCode.h"
#include "foundation/List.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

// The values a command took at creation, in the order of its fields.
std::vector<int> Values(Command* command) {
    if (auto* c = dynamic_cast<GoInDirectionCmd*>(command)) return {c->Direction()};
    if (auto* c = dynamic_cast<ToggleOptionCmd*>(command))
        return {c->Option(), c->Fixed(), c->Value()};
    if (auto* c = dynamic_cast<SetToPlayCmd*>(command)) return {c->Colour()};
    if (auto* c = dynamic_cast<PlayMoveCmd*>(command))
        return {c->Point(), c->Colour(), c->Force(), c->TakeBack(), c->CheckLegal()};
    if (auto* c = dynamic_cast<GoToNextGameCmd*>(command))
        return {c->Backwards(), c->ToEnd(), c->ToRoot()};
    if (auto* c = dynamic_cast<DeleteGameCmd*>(command))
        return {c->Row(), c->Selected(), c->Confirmed()};
    if (auto* c = dynamic_cast<MarkGameCmd*>(command))
        return {c->Row(), c->Property(), c->Selected()};
    if (auto* c = dynamic_cast<SetMouseModeCmd*>(command)) return {c->Mode()};
    if (auto* c = dynamic_cast<GoToMoveCmd*>(command)) return {c->Point(), c->Wide()};
    if (auto* c = dynamic_cast<PartialBoardCmd*>(command)) return {c->Warn()};
    if (auto* c = dynamic_cast<DeleteNodesCmd*>(command)) return {c->Kind()};
    if (auto* c = dynamic_cast<InsertNodeCmd*>(command)) return {c->Kind()};
    if (auto* c = dynamic_cast<PlayPassCmd*>(command)) return {c->Tenuki()};
    if (auto* c = dynamic_cast<DeleteMoveCmd*>(command)) return {c->Count()};
    if (auto* c = dynamic_cast<InsertMoveCmd*>(command)) return {c->Count()};
    if (auto* c = dynamic_cast<PlayingUndoCmd*>(command)) return {c->Count()};
    if (auto* c = dynamic_cast<MakeMainBranchCmd*>(command)) return {c->OneLevel()};
    if (auto* c = dynamic_cast<DeleteAllMarksCmd*>(command)) return {c->Territory()};
    if (auto* c = dynamic_cast<GoToRandomGameCmd*>(command)) return {c->ToEnd(), c->ToRoot()};
    if (auto* c = dynamic_cast<SetTimeLeftCmd*>(command)) return {c->Colour()};
    if (auto* c = dynamic_cast<AnnotationCmd*>(command))
        return {c->PropertyId(), c->Value(), c->ClearProblemMarks()};
    if (auto* c = dynamic_cast<DeletePropCmd*>(command)) return {c->PropertyId()};
    if (auto* c = dynamic_cast<RotateGameCmd*>(command)) return {c->Transformation()};
    if (auto* c = dynamic_cast<LabelAsNumberCmd*>(command)) return {c->Point()};
    if (auto* c = dynamic_cast<MarkMoveCmd*>(command)) return {c->Point(), c->Bad()};
    if (auto* c = dynamic_cast<MarkStonesCmd*>(command)) return {c->Point()};
    if (auto* c = dynamic_cast<GameModeCmd*>(command)) return {c->Mode()};
    if (auto* c = dynamic_cast<ShowNextMoveCmd*>(command)) return {c->Mode()};
    if (auto* c = dynamic_cast<SolveProblemsCmd*>(command)) return {c->On()};
    if (auto* c = dynamic_cast<ResetProblemsCmd*>(command)) return {c->AllGames()};
    if (auto* c = dynamic_cast<EditCopySGFCmd*>(command)) return {c->BookBlock()};
    if (auto* c = dynamic_cast<ShowMoveNumberCmd*>(command)) return {c->Setting(), c->MarkLast()};
    if (auto* c = dynamic_cast<TreeIconSizeCmd*>(command)) return {c->Smaller()};
    if (auto* c = dynamic_cast<ResumePlayCmd*>(command)) return {c->Tourney()};
    if (auto* c = dynamic_cast<MarkLongestMovesCmd*>(command)) return {c->Count()};
    if (auto* c = dynamic_cast<NewGameCmd*>(command))
        return {c->Param().boardSize, c->Param().handicap, c->NoPlayers()};
    return {};
}

// What validation answers: enabled and checked, as two letters ("E-", "EC", "--").
std::string Validation(UserInterface* ui, int id, GamesTab* tab) {
    bool checked = true;
    const bool enabled = ValidateCommandId(ui, id, tab, 0, &checked);
    return std::string(enabled ? "E" : "-") + (checked ? "C" : "-");
}

struct IdRow {
    int id;
    const char* name;
    uint32_t flags;
    std::vector<int> values;
    bool keepsReplay;
    const char* noTab;    // validation without a tab
    const char* empty;    // on a tab without a game
    const char* onGame;   // on a tab at the last move of B, W, B (white to play)
    std::vector<int> valuesOnGame = {};  // when they differ on that tab
    std::vector<int> valuesEmpty = {};   // when they differ on the empty tab (black to play)
};

// Every id this build knows that is not an option toggle (those have their own table).
const std::vector<IdRow> kIds = {
    {4081, "SetToPlayCmd", 0x40, {1}, false, "--", "--", "E-"},
    {4082, "SetToPlayCmd", 0x40, {2}, false, "--", "--", "EC"},
    {4247, "OpponentToPlayCmd", 0x00, {}, false, "--", "--", "E-"},
    {4086, "GoInDirectionCmd", 0x20, {18}, false, "--", "--", "--"},
    {4087, "GoInDirectionCmd", 0x20, {16}, false, "--", "--", "E-"},
    {4088, "GoInDirectionCmd", 0x20, {19}, false, "--", "--", "--"},
    {4089, "GoInDirectionCmd", 0x20, {0}, false, "--", "--", "E-"},
    {4090, "GoInDirectionCmd", 0x20, {1}, true, "--", "--", "--"},
    {4091, "GoInDirectionCmd", 0x20, {10}, false, "--", "--", "--"},
    {4092, "GoInDirectionCmd", 0x20, {17}, false, "--", "--", "--"},
    {4093, "GoInDirectionCmd", 0x20, {15}, false, "--", "--", "--"},
    {4094, "GoInDirectionCmd", 0x20, {13}, false, "--", "--", "--"},
    {4095, "GoInDirectionCmd", 0x20, {14}, false, "--", "--", "--"},
    {4098, "GoInDirectionCmd", 0x20, {11}, false, "--", "--", "E-"},
    {4099, "GoInDirectionCmd", 0x20, {12}, true, "--", "--", "--"},
    {4237, "FindAllGamesCmd", 0x68, {259, 0, 0}, true, "--", "--", "--"},
    {4324, "PlayMoveCmd", 0x20, {-1, 1, 1, 0, 1}, true, "--", "--", "E-", {-1, 2, 1, 0, 1}},
    {4326, "PlayMoveCmd", 0x20, {-1, 1, 0, 1, 1}, true, "--", "--", "E-", {-1, 1, 0, 1, 1},
     {-1, 2, 0, 1, 1}},
    {4331, "UndoGoToCmd", 0x20, {}, false, "--", "--", "--"},
    {4332, "RedoGoToCmd", 0x20, {}, false, "--", "--", "--"},
    {4385, "GoToNextGameCmd", 0x20, {1, 0, 0}, false, "--", "--", "--"},
    {4386, "GoToNextGameCmd", 0x20, {0, 0, 0}, false, "--", "--", "--"},
    {4437, "DeleteGameCmd", 0x24, {-1, 1, 0}, false, "--", "--", "--"},
    {4438, "MarkGameCmd", 0x00, {-1, 98, 1}, false, "--", "--", "E-"},
    {4439, "MarkGameCmd", 0x00, {-1, 96, 1}, false, "--", "--", "E-"},
    {4443, "MarkGameCmd", 0x00, {-1, 0, 1}, false, "--", "--", "E-"},
    // Annotations, node counts, turning the board and exchanging the colours.
    {4113, "AnnotationCmd", 0x60, {106, 0, 0}, true, "--", "--", "E-"},
    {4114, "AnnotationCmd", 0x60, {106, 1, 0}, true, "--", "--", "E-"},
    {4115, "AnnotationCmd", 0x60, {106, 2, 0}, true, "--", "--", "E-"},
    {4116, "AnnotationCmd", 0x60, {107, 0, 0}, true, "--", "--", "E-"},
    {4117, "AnnotationCmd", 0x60, {107, 1, 0}, true, "--", "--", "E-"},
    {4118, "AnnotationCmd", 0x60, {107, 2, 0}, true, "--", "--", "E-"},
    {4119, "AnnotationCmd", 0x60, {101, 0, 0}, true, "--", "--", "E-"},
    {4120, "AnnotationCmd", 0x60, {101, 1, 0}, true, "--", "--", "E-"},
    {4121, "AnnotationCmd", 0x60, {101, 2, 0}, true, "--", "--", "E-"},
    {4122, "AnnotationCmd", 0x60, {102, 0, 0}, true, "--", "--", "E-"},
    {4123, "AnnotationCmd", 0x60, {102, 1, 0}, true, "--", "--", "E-"},
    {4124, "AnnotationCmd", 0x60, {102, 2, 0}, true, "--", "--", "E-"},
    {4125, "AnnotationCmd", 0x60, {103, 0, 0}, true, "--", "--", "E-"},
    {4126, "AnnotationCmd", 0x60, {103, 1, 0}, true, "--", "--", "E-"},
    {4127, "AnnotationCmd", 0x60, {103, 2, 0}, true, "--", "--", "E-"},
    {4128, "AnnotationCmd", 0x60, {104, 0, 0}, true, "--", "--", "E-"},
    {4129, "AnnotationCmd", 0x60, {104, 1, 0}, true, "--", "--", "E-"},
    {4130, "AnnotationCmd", 0x60, {104, 2, 0}, true, "--", "--", "E-"},
    {4131, "AnnotationCmd", 0x60, {98, 0, 0}, true, "--", "--", "E-"},
    {4132, "AnnotationCmd", 0x60, {98, 1, 0}, true, "--", "--", "E-"},
    {4133, "AnnotationCmd", 0x60, {98, 2, 0}, true, "--", "--", "E-"},
    {4134, "AnnotationCmd", 0x60, {96, 0, 0}, true, "--", "--", "E-"},
    {4135, "AnnotationCmd", 0x60, {96, 1, 0}, true, "--", "--", "E-"},
    {4136, "AnnotationCmd", 0x60, {96, 2, 0}, true, "--", "--", "E-"},
    {4151, "AnnotationCmd", 0x60, {108, 0, 0}, true, "--", "--", "E-"},
    {4152, "AnnotationCmd", 0x60, {109, 0, 0}, true, "--", "--", "E-"},
    {4275, "DeletePropCmd", 0x20, {105}, false, "--", "--", "--"},  // no annotation
    {4276, "DeletePropCmd", 0x20, {100}, false, "--", "--", "--"},
    {4078, "CountNodesCmd", 0x00, {}, false, "--", "--", "E-"},
    {4199, "RotateGameCmd", 0x00, {6}, false, "--", "--", "E-"},
    {4200, "RotateGameCmd", 0x00, {3}, false, "--", "--", "E-"},
    {4201, "RotateGameCmd", 0x00, {5}, false, "--", "--", "E-"},
    {4202, "RotateGameCmd", 0x00, {4}, false, "--", "--", "E-"},
    {4203, "RotateGameCmd", 0x00, {2}, false, "--", "--", "E-"},
    {4358, "SwitchColorsCmd", 0x00, {}, false, "--", "--", "E-"},
    // Labels, move marks at the context point, game modes.
    {4328, "LabelAsNumberCmd", 0x80, {-1}, false, "--", "--", "E-"},
    {4220, "MarkMoveCmd", 0x00, {-1, 0}, true, "--", "--", "E-"},
    {4221, "MarkMoveCmd", 0x00, {-1, 1}, true, "--", "--", "E-"},
    {4198, "MarkStonesCmd", 0x00, {-1}, true, "--", "--", "E-"},
    {4222, "MarkStonesCmd", 0x00, {-1}, true, "--", "--", "E-"},
    {4227, "EditLabelCmd", 0x00, {-1}, true, "--", "--", "E-"},
    {4428, "ToggleReplayCmd", 0x00, {}, false, "--", "--", "E-"},
    {4430, "GameModeCmd", 0x40, {0}, false, "--", "--", "E-"},
    {3464, "GameModeCmd", 0x40, {1}, false, "--", "--", "E-"},
    {4431, "GameModeCmd", 0x40, {1}, false, "--", "--", "E-"},
    {3465, "GameModeCmd", 0x40, {2}, false, "--", "--", "EC"},  // the game is in review
    {4432, "GameModeCmd", 0x40, {2}, false, "--", "--", "EC"},
    {4307, "GameModeCmd", 0x40, {4}, false, "--", "--", "E-"},
    {4312, "GameModeCmd", 0x40, {4}, false, "--", "--", "E-"},
    {4433, "GameModeCmd", 0x40, {4}, false, "--", "--", "E-"},
    {4047, "GameModeCmd", 0x40, {5}, false, "--", "--", "E-"},
    {4427, "GameModeCmd", 0x40, {5}, false, "--", "--", "E-"},
    {3210, "GameModeCmd", 0x40, {6}, false, "--", "--", "E-"},
    {4425, "GameModeCmd", 0x40, {6}, false, "--", "--", "E-"},
    // Problem solving: the next-move markup, solving, the problems (a plain games tab is no
    // problems tab, so most are off there).
    {4168, "ShowNextMoveCmd", 0x68, {0}, true, "EC", "EC", "EC"},
    {4309, "ShowNextMoveCmd", 0x68, {2}, true, "EC", "EC", "EC"},
    {4310, "ShowNextMoveCmd", 0x68, {1}, true, "E-", "E-", "E-"},
    {4311, "ShowNextMoveCmd", 0x68, {3}, true, "E-", "E-", "E-"},
    {4365, "SolveProblemsCmd", 0x40, {0}, true, "--", "--", "E-"},
    {4367, "SolveProblemsCmd", 0x40, {0}, true, "--", "--", "E-"},
    {4355, "NextProblemCmd", 0xa0, {}, false, "--", "--", "--"},
    {4354, "PrevProblemCmd", 0x20, {}, false, "--", "--", "--"},
    {4376, "ResetProblemsCmd", 0x20, {0}, false, "--", "--", "--"},  // no marks
    {4356, "StartOfProblemCmd", 0x20, {}, false, "--", "--", "--"},
    {4357, "BackToChoiceCmd", 0x20, {}, false, "--", "--", "--"},
    {4359, "ReplaySolutionCmd", 0xa0, {}, false, "--", "--", "--"},
    // Mouse modes, the stone's move, the partial board.
    {4100, "SetMouseModeCmd", 0x60, {4}, false, "--", "--", "E-"},
    {4101, "SetMouseModeCmd", 0x60, {5}, false, "--", "--", "E-"},
    {4102, "SetMouseModeCmd", 0x60, {8}, false, "--", "--", "E-"},
    {4103, "SetMouseModeCmd", 0x60, {6}, false, "--", "--", "E-"},
    {4104, "SetMouseModeCmd", 0x60, {7}, false, "--", "--", "E-"},
    {4105, "SetMouseModeCmd", 0x60, {9}, false, "--", "--", "E-"},
    {4106, "SetMouseModeCmd", 0x60, {10}, false, "--", "--", "E-"},
    {4107, "SetMouseModeCmd", 0x60, {11}, false, "--", "--", "E-"},
    {4108, "SetMouseModeCmd", 0x60, {12}, false, "--", "--", "E-"},
    {4109, "SetMouseModeCmd", 0x60, {13}, false, "--", "--", "E-"},
    {4110, "SetMouseModeCmd", 0x60, {14}, false, "--", "--", "E-"},
    {4111, "SetMouseModeCmd", 0x60, {15}, false, "--", "--", "E-"},
    {4112, "SetMouseModeCmd", 0x60, {16}, false, "--", "--", "E-"},
    {4143, "SetMouseModeCmd", 0x60, {18}, false, "--", "--", "E-"},
    {4144, "SetMouseModeCmd", 0x60, {12}, false, "--", "--", "E-"},
    {4156, "SetMouseModeCmd", 0x60, {5}, false, "--", "--", "E-"},
    {4271, "SetMouseModeCmd", 0x60, {2}, false, "--", "--", "E-"},
    {4272, "SetMouseModeCmd", 0x60, {3}, false, "--", "--", "E-"},
    {4223, "GoToMoveCmd", 0x00, {-1, 1}, false, "--", "--", "E-"},
    {4224, "PartialBoardCmd", 0x40, {0}, true, "--", "--", "E-"},
    {4195, "FindAllCmd", 0x08, {}, false, "E-", "E-", "E-"},
    {4273, "FindOnMainLineCmd", 0x48, {}, true, "E-", "E-", "E-"},
    {4274, "FindInVariationsCmd", 0x48, {}, true, "E-", "E-", "E-"},
    {4277, "FindInWholeTreeCmd", 0x48, {}, true, "EC", "EC", "EC"},
    {4323, "FindWhereCmd", 0x48, {}, true, "E-", "E-", "E-"},
    // Editing the tree, playing, the games of the list.
    {79, "GoToRandomGameCmd", 0x20, {0, 0}, false, "--", "--", "--"},
    {1753, "DeleteNodesCmd", 0x20, {0}, false, "--", "--", "--"},
    {1754, "DeleteNodesCmd", 0x20, {1}, false, "--", "--", "--"},
    {4265, "DeleteNodesCmd", 0x20, {2}, false, "--", "--", "--"},
    {4071, "PlayPassCmd", 0x20, {1}, false, "--", "--", "E-"},
    {4080, "PlayPassCmd", 0x20, {0}, false, "--", "--", "E-"},
    {4073, "DeleteMoveCmd", 0x20, {1}, false, "--", "--", "E-"},
    {4074, "InsertMoveCmd", 0x60, {1}, false, "--", "--", "--"},
    {4075, "InsertMoveCmd", 0x60, {2}, false, "--", "--", "--"},
    {4077, "MakeMainBranchCmd", 0x20, {0}, false, "--", "--", "--"},
    {4264, "MakeMainBranchCmd", 0x20, {1}, false, "--", "--", "--"},
    {4145, "DeleteLastMoveCmd", 0x20, {}, false, "--", "--", "E-"},
    {4171, "DeleteAllMarksCmd", 0x20, {0}, false, "--", "--", "--"},
    {4368, "DeleteAllMarksCmd", 0x20, {1}, false, "--", "--", "--"},
    {4229, "InsertVariationDiagramCmd", 0x20, {}, false, "--", "--", "E-"},
    {4284, "DeleteLabelsCmd", 0x20, {}, false, "--", "--", "--"},
    {4285, "EnterGameRecordCmd", 0x20, {}, false, "--", "--", "E-"},
    {4387, "ResetGuessCmd", 0x28, {}, false, "--", "--", "--"},  // nothing counted
    {4421, "InsertNodeCmd", 0x20, {0}, false, "--", "--", "E-"},
    {4422, "InsertNodeCmd", 0x20, {1}, false, "--", "--", "E-"},
    {4423, "InsertNodeCmd", 0x20, {2}, false, "--", "--", "E-"},
    {4629, "PlayingUndoCmd", 0x20, {2}, false, "--", "--", "E-"},
    {4804, "NewGameCmd", 0x28, {19, 0, 1}, false, "--", "E-", "E-"},
    {4942, "SetTimeLeftCmd", 0x80, {1}, false, "--", "--", "E-"},
    {4943, "SetTimeLeftCmd", 0x80, {2}, false, "--", "--", "E-"},
    {4079, "ResumePlayCmd", 0x20, {0}, false, "--", "--", "E-"},
    {4084, "StopSearchCmd", 0x20, {}, false, "--", "--", "--"},  // nothing runs
    {4270, "MarkLongestMovesCmd", 0x00, {10}, false, "--", "--", "E-"},
    // Move numbers (shown, the last two, none marked by default) and the game tree.
    {302, "ShowMoveNumberCmd", 0x48, {-1, 0}, true, "EC", "EC", "EC"},
    {4142, "ShowMoveNumberCmd", 0x48, {-1, 0}, true, "EC", "EC", "EC"},
    {4205, "ShowMoveNumberCmd", 0x48, {0, 0}, true, "E-", "E-", "E-"},
    {4206, "ShowMoveNumberCmd", 0x48, {1, 0}, true, "E-", "E-", "E-"},
    {4207, "ShowMoveNumberCmd", 0x48, {2, 0}, true, "EC", "EC", "EC"},
    {4208, "ShowMoveNumberCmd", 0x48, {3, 0}, true, "E-", "E-", "E-"},
    {4327, "ShowMoveNumberCmd", 0x48, {1, 1}, true, "E-", "E-", "E-"},
    {4970, "TreeCompressCmd", 0x08, {}, false, "E-", "E-", "E-"},
    {4971, "TreeIconSizeCmd", 0x08, {1}, false, "E-", "E-", "E-"},
    {4972, "TreeIconSizeCmd", 0x08, {0}, false, "E-", "E-", "E-"},
    {4974, "ToggleTreeViewCmd", 0x48, {}, true, "E-", "E-", "E-"},
    // The copy commands.
    {4900, "EditCopyPositionCmd", 0x00, {}, false, "--", "--", "E-"},
    {4903, "EditCopySGFCmd", 0x00, {1}, false, "--", "--", "E-"},
    {4928, "EditCopySGFCmd", 0x00, {0}, false, "--", "--", "E-"},
    {4927, "EditCopyASCIICmd", 0x00, {}, false, "--", "--", "E-"},
};

struct ToggleRow {
    int id;
    int option;
    int fixed;  // -1 toggles, else the value it sets
    int defaultValue;
};

const std::vector<ToggleRow> kToggles = {
    {317, 22, -1, 1},    {343, 34, -1, 0},    {433, 222, -1, 1},   {478, 46, -1, 0},
    {926, 53, -1, 0},    {1006, 54, -1, 1},   {1007, 55, -1, 0},   {3961, 273, -1, 1},
    {4137, 1, -1, 1},    {4169, 50, -1, 1},   {4193, 251, -1, 0},  {4238, 229, 0, 0},
    {4261, 229, 1, 0},   {4267, 63, -1, 0},   {4268, 257, -1, 0},  {4278, 229, 0, 0},
    {4293, 241, -1, 0},  {4294, 242, -1, 0},  {4337, 69, -1, 1},   {4372, 339, -1, 1},
    {4373, 337, -1, 0},  {4374, 338, -1, 1},  {4375, 341, -1, 1},  {4377, 340, -1, 1},
    {4378, 342, -1, 1},  {4379, 343, -1, 0},  {4388, 353, -1, 0},  {4389, 354, -1, 1},
    {4810, 65, -1, 1},   {4811, 66, -1, 1},   {4812, 67, -1, 1},   {4813, 68, -1, 1},
    {4816, 438, -1, 1},  {4880, 45, -1, 0},   {4897, 4, -1, 1},    {4898, 81, -1, 1},
    {4899, 35, -1, 0},   {4901, 43, -1, 0},   {4902, 44, -1, 0},   {4904, 232, -1, 1},
    {4964, 382, -1, 1},  {4965, 383, -1, 0},  {4966, 384, -1, 0},  {4967, 385, -1, 1},
    {4968, 387, -1, 1},  {4969, 388, -1, 1},  {4976, 47, -1, 1},   {4982, 48, -1, 1},
    {4983, 389, -1, 1},  {4984, 390, -1, 0},  {4988, 77, -1, 1},   {4989, 79, -1, 1},
    {4990, 80, -1, 0},   {4996, 78, -1, 1},   {4999, 74, -1, 0},
};

class CommandFactoryTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        ClearContextTarget();
        empty = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
        onGame = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
        ShowGame(*onGame, "g", 3);
        // Nothing guessed yet: the guess statistics have nothing to reset.
        for (int option = 346; option <= 352; ++option) Options::SetInt(option, 0);
    }
    void TearDown() override {
        ClearContextTarget();
        UiCoreTest::TearDown();
    }

    OptionsSnapshot options;  // every option as it was before the test
    GamesTab* empty = nullptr;
    GamesTab* onGame = nullptr;
};

TEST_F(CommandFactoryTest, EveryKnownIdBuildsItsClassWithItsValues) {
    ASSERT_EQ(onGame->Contest().ToPlay(), 2);
    for (const IdRow& row : kIds) {
        SCOPED_TRACE(row.id);
        for (GamesTab* tab : {static_cast<GamesTab*>(nullptr), empty, onGame}) {
            std::unique_ptr<Command> command = CreateCommand(row.id, tab, 0);
            ASSERT_NE(command, nullptr);
            EXPECT_EQ(command->Name().Text(), std::string(row.name));
            EXPECT_EQ(command->Flags(), row.flags);
            EXPECT_EQ(command->Tab(), tab);
            const std::vector<int>& values =
                tab == onGame && !row.valuesOnGame.empty()  ? row.valuesOnGame
                : tab == empty && !row.valuesEmpty.empty() ? row.valuesEmpty
                                                            : row.values;
            EXPECT_EQ(Values(command.get()), values);
            EXPECT_EQ(command->KeepsAutoReplay(), row.keepsReplay);
        }
        EXPECT_EQ(Validation(ui.get(), row.id, nullptr), row.noTab);
        EXPECT_EQ(Validation(ui.get(), row.id, empty), row.empty);
        EXPECT_EQ(Validation(ui.get(), row.id, onGame), row.onGame);
    }
}

TEST_F(CommandFactoryTest, EveryToggleIdBuildsItsToggle) {
    for (const ToggleRow& row : kToggles) {
        SCOPED_TRACE(row.id);
        ASSERT_EQ(Options::GetInt(row.option), row.defaultValue);
        for (GamesTab* tab : {static_cast<GamesTab*>(nullptr), empty, onGame}) {
            std::unique_ptr<Command> command = CreateCommand(row.id, tab, 0);
            ASSERT_NE(command, nullptr);
            if (row.id == 4237) continue;
            EXPECT_EQ(command->Name().Text(), "ToggleOptionCmd_" + std::to_string(row.option));
            EXPECT_EQ(command->Flags(), 0x48u);
            EXPECT_EQ(Values(command.get()),
                      (std::vector<int>{row.option, row.fixed >= 0, row.fixed == 1}));
            EXPECT_TRUE(command->KeepsAutoReplay());
            const bool checked = row.fixed >= 0 ? row.fixed == row.defaultValue
                                                : row.defaultValue != 0;
            const std::string expected = checked ? "EC" : "E-";
            EXPECT_EQ(Validation(ui.get(), row.id, tab), expected);
        }
    }
}

TEST_F(CommandFactoryTest, TogglesTurnTwoIntoZeroThenOneAndFixedValuesHold) {
    for (const ToggleRow& row : kToggles) {
        SCOPED_TRACE(row.id);
        const int32_t before = Options::GetInt(row.option);
        Options::SetInt(row.option, 2);
        ASSERT_TRUE(PerformCommandId(ui.get(), row.id, onGame, 0));
        const int first = row.fixed >= 0 ? row.fixed : 0;
        EXPECT_EQ(Options::GetInt(row.option), first);
        ASSERT_TRUE(PerformCommandId(ui.get(), row.id, nullptr, 0));
        const int second = row.fixed >= 0 ? row.fixed : 1;
        EXPECT_EQ(Options::GetInt(row.option), second);
        bool checked = false;
        EXPECT_TRUE(ValidateCommandId(ui.get(), row.id, onGame, 0, &checked));
        EXPECT_TRUE(checked);  // a fixed value now holds; a toggle is now on
        Options::SetInt(row.option, before);
    }
    EXPECT_EQ(AlertQueue::Count(), 0);
}

TEST_F(CommandFactoryTest, FindScopeIsOfferedOnlyForSeveralGames) {
    ShowGame(*onGame, "h", 2);
    ASSERT_EQ(onGame->Contest().Games()->Count(), 2);
    Options::SetInt(kOptFindAllGames, 1);
    EXPECT_EQ(Validation(ui.get(), 4237, onGame), "EC");
    EXPECT_TRUE(PerformCommandId(ui.get(), 4237, onGame, 0));
    EXPECT_EQ(Options::GetInt(kOptFindAllGames), 0);
    EXPECT_EQ(Validation(ui.get(), 4237, onGame), "E-");
    std::unique_ptr<Command> scope = CreateCommand(4237, onGame, 0);
    EXPECT_EQ(scope->Name().Text(), std::string("FindAllGamesCmd"));
    Options::SetInt(kOptFindAllGames, 1);
}

TEST_F(CommandFactoryTest, UnknownIdsBuildNothingAndSayItOnce) {
    std::set<int> known;
    for (const IdRow& row : kIds) known.insert(row.id);
    for (const ToggleRow& row : kToggles) known.insert(row.id);
    for (const ReplaySettingId& row : kReplaySettingIds) known.insert(row.id);
    int unknown = 0;
    for (int id = 0; id <= 5000; ++id) {
        // The view-option and front-end ids have tests of their own (ViewOptionCmdsTest,
        // FrontEndCommandsTest).
        if (known.count(id) != 0 || CreateViewOptionCommand(id, nullptr) != nullptr ||
            CreateFrontEndCommand(id, nullptr) != nullptr)
            continue;
        ++unknown;
        SCOPED_TRACE(id);
        ASSERT_EQ(CreateCommand(id, onGame, 0), nullptr);
        EXPECT_EQ(Validation(ui.get(), id, onGame), "--");
        String8 text("kept");
        EXPECT_FALSE(CommandIdText(ui.get(), id, onGame, text));
        EXPECT_EQ(std::string(text.Text()), "kept");
        EXPECT_FALSE(PerformCommandId(ui.get(), id, onGame, 0));
        EXPECT_EQ(AlertQueue::Count(), 1);  // one message while it waits to be seen
    }
    EXPECT_GT(unknown, 4000);
    AlertRecord shown;
    ASSERT_TRUE(AlertQueue::TakeNext(shown));
    EXPECT_EQ(shown.stringId, 607);
    // The two extra navigation ids are only known to the direction mapping.
    EXPECT_EQ(DirectionOfCommandId(onGame, 4096), 3);
    EXPECT_EQ(DirectionOfCommandId(onGame, 4097), 4);
    Options::SetInt(kOptFindBranchFirst, 1);
    EXPECT_EQ(DirectionOfCommandId(nullptr, 4096), 5);
    EXPECT_EQ(DirectionOfCommandId(nullptr, 4097), 6);
    Options::SetInt(kOptFindBranchFirst, 0);
}

TEST_F(CommandFactoryTest, ValuesAreTakenAtCreation) {
    Options::SetInt(kOptShowEndOfGame, 1);
    std::unique_ptr<Command> next = CreateCommand(4386, onGame, 0);
    Options::SetInt(kOptShowEndOfGame, 0);
    EXPECT_EQ(Values(next.get()), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Values(CreateCommand(4386, onGame, 0).get()), (std::vector<int>{0, 0, 0}));
}

TEST_F(CommandFactoryTest, KnownIdsHaveTextsAndPerformThroughTheUserInterface) {
    String8 text("kept");
    EXPECT_TRUE(CommandIdText(ui.get(), 4089, onGame, text));
    Node* last = onGame->Contest().CurrentNode();
    EXPECT_TRUE(PerformCommandId(ui.get(), 4089, onGame, 0));
    EXPECT_EQ(onGame->Contest().CurrentNode(), Node::Parent(last));
    EXPECT_TRUE(PerformCommandId(ui.get(), 4082 - 1, onGame, 0));
    EXPECT_EQ(onGame->Contest().ToPlay(), 1);
    EXPECT_TRUE(PerformCommandId(ui.get(), 4247, onGame, 0));
    EXPECT_EQ(onGame->Contest().ToPlay(), 2);
    // A command that needs a game refuses without one and changes nothing.
    EXPECT_FALSE(PerformCommandId(ui.get(), 4089, empty, 0));
    EXPECT_EQ(AlertQueue::Count(), 0);
}

TEST_F(CommandFactoryTest, DeleteMoveTitleFollowsTheCurrentNode) {
    String8 text;
    EXPECT_FALSE(DeleteMoveTitle(4072, onGame, text));
    ASSERT_TRUE(DeleteMoveTitle(4073, onGame, text));
    EXPECT_EQ(std::string(text.Text()), Translate(4073).Text());
    ASSERT_TRUE(DeleteMoveTitle(4073, nullptr, text));
    EXPECT_EQ(std::string(text.Text()), Translate(4073).Text());
    onGame->GoToNode(Node::Root(onGame->Contest().CurrentNode()));
    ASSERT_TRUE(DeleteMoveTitle(4073, onGame, text));
    EXPECT_EQ(std::string(text.Text()), Translate(3006).Text());
}

TEST(ContextTargetTest, KindZeroLeavesTheTargetAndClearRestoresIt) {
    ClearContextTarget();
    EXPECT_FALSE(HasContextTarget());
    EXPECT_EQ(ContextPoint(), -1);
    SetContextTarget(0, 5, 6);
    EXPECT_FALSE(HasContextTarget());
    EXPECT_EQ(ContextExtra(), -1);
    {
        ContextTargetScope scope(2, 44, 7);
        EXPECT_TRUE(HasContextTarget());
        EXPECT_EQ(ContextKind(), 2);
        EXPECT_EQ(ContextPoint(), 44);
        EXPECT_EQ(ContextExtra(), 7);
        SetContextTarget(0, 1, 1);
        EXPECT_EQ(ContextPoint(), 44);
    }
    EXPECT_FALSE(HasContextTarget());
    EXPECT_EQ(ContextPoint(), -1);
}

TEST(CommandIdMappingTest, MouseModesAndIdsMapBothWays) {
    for (int mode = 1; mode <= 18; ++mode) {
        SCOPED_TRACE(mode);
        const int id = CommandIdOfMouseMode(mode);
        if (mode == 17) {
            EXPECT_EQ(id, 4224);  // the partial board is not a mode command
            EXPECT_EQ(MouseModeOfSetModeCommand(id), 0);
        } else {
            EXPECT_EQ(MouseModeOfSetModeCommand(id), mode);
        }
    }
    EXPECT_EQ(CommandIdOfMouseMode(0), 4081);
    EXPECT_EQ(CommandIdOfMouseMode(19), 4081);
    EXPECT_EQ(MouseModeOfSetModeCommand(4499), 16);
    for (int id : {4081, 4144, 4156, 4113, 0}) EXPECT_EQ(MouseModeOfSetModeCommand(id), 0) << id;
}

TEST(CommandIdMappingTest, LanguagesAndTabColours) {
    const std::map<int, int> languages = {{411, 9},  {412, 17}, {413, 4},  {414, 18}, {415, 7},
                                          {416, 10}, {417, 12}, {418, 19}, {419, 16}, {491, 31}};
    for (int id = 400; id <= 500; ++id) {
        auto it = languages.find(id);
        EXPECT_EQ(LanguageOfCommandId(id), it == languages.end() ? 0 : it->second) << id;
    }
    EXPECT_EQ(TabColorOfCommandId(4702), 0xffaef0ffu);
    EXPECT_EQ(TabColorOfCommandId(4717), 0xffffffffu);
    EXPECT_EQ(TabColorOfCommandId(4720), 0xffa8c3b0u);
    EXPECT_EQ(TabColorOfCommandId(4701), 0xffecccb8u);
    EXPECT_EQ(TabColorOfCommandId(4721), 0xffecccb8u);
}

}  // namespace

namespace {

class PointCommandsTest : public CommandFactoryTest {
  protected:
    // Performs id with the context target at point (the board's context menu), as the front
    // end does: set for the command, cleared after.
    bool PerformAt(int id, int point) {
        ContextTargetScope target(1, point, 0);
        return PerformCommandId(ui.get(), id, onGame, 0);
    }
    std::vector<std::string> Sounds() {
        std::vector<std::string> sounds;
        for (const std::string& line : TakeLog())
            if (line.rfind("PlaySound", 0) == 0) sounds.push_back(line);
        return sounds;
    }
};

TEST_F(PointCommandsTest, APointOffTheBoardIsRefusedWithTheErrorSound) {
    Node* last = onGame->Contest().CurrentNode();
    const std::string before = GameText(Node::Root(last));
    for (int point : {-1, 0, 20, 381, 399, 1000}) {
        SCOPED_TRACE(point);
        TakeLog();
        EXPECT_FALSE(PerformAt(4324, point));
        EXPECT_FALSE(PerformAt(4326, point));
        EXPECT_EQ(onGame->Contest().CurrentNode(), last);
        EXPECT_EQ(Sounds().size(), 2u);
    }
    // Never set: the commands carry -1 and refuse as well.
    EXPECT_FALSE(HasContextTarget());
    EXPECT_FALSE(PerformCommandId(ui.get(), 4324, onGame, 0));
    EXPECT_EQ(GameText(Node::Root(last)), before);
}

TEST_F(PointCommandsTest, PlayHereAndPlayInsteadOfTheCurrentMove) {
    Node* last = onGame->Contest().CurrentNode();  // the third move, black's
    ASSERT_TRUE(PerformAt(4324, MakePoint(10, 10)));  // white to play at K10
    Node* played = onGame->Contest().CurrentNode();
    EXPECT_EQ(Node::Parent(played), last);
    EXPECT_EQ(Node::Point(played), MakePoint(10, 10));
    EXPECT_EQ(onGame->Contest().ToPlay(), 1);
    // Instead of the current move: black plays again from its parent.
    ASSERT_TRUE(PerformAt(4326, MakePoint(3, 3)));
    Node* instead = onGame->Contest().CurrentNode();
    EXPECT_EQ(Node::Parent(instead), last);
    EXPECT_EQ(Node::NumChildren(last), 2);
    // On an occupied point that cannot be played: a triangle, and a second click takes it away.
    onGame->GoToNode(last);
    const int stone = MakePoint(17, 16);  // black's last stone
    ASSERT_TRUE(PerformAt(4324, stone));
    EXPECT_EQ(onGame->Contest().CurrentNode(), last);
    List triangles;
    ASSERT_TRUE(Node::GetList(last, prop::triangle, triangles));
    EXPECT_TRUE(triangles.Contains(stone));
    ASSERT_TRUE(PerformAt(4324, stone));
    EXPECT_FALSE(Node::HasProp(last, prop::triangle));
}

}  // namespace
