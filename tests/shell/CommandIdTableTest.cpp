// The command ids of the menus, toolbars and segmented controls as one table: class and flag
// word per id. Every id the factory builds is one of the table and builds its class with its
// flags; every such id has an English title; and each performs with no tab, on an empty tab and
// on a real game at a middle node without a crash or a leak, an edit of the game sending one
// will-change and one did-change notice. The ids of the table the factory does not build yet
// are listed by the test that counts them.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "OptionsSnapshot.h"
#include "UiCoreTestEnv.h"
#include "commands/ClipboardCmds.h"
#include "commands/CommandFactory.h"
#include "commands/ToggleOptionCmd.h"
#include "foundation/AlertQueue.h"
#include "foundation/Options.h"
#include "foundation/TranslationTable.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "support/StdText.h"

namespace {

struct IdClass {
    const char* name;  // the class; "OptionOnOffCmd<N>" for the option toggles
    uint32_t flags;
    std::vector<int> ids;
};

// The 344 command ids, by class.
const std::vector<IdClass> kIdTable = {
    {"AnnotatedGamesCmd", 0x08, {17, 18, 304, 3208}},
    {"NewGameSwapSidesCmd", 0x08, {34}},
    {"NewGameBoardSizeCmd", 0x08, {39}},
    {"NewGameHandicapCmd", 0x08, {40}},
    {"GoToRandomGameCmd", 0x20, {79}},
    {"TutorialCmd", 0x08, {98}},
    {"ProgramHelpCmd", 0x08, {99}},
    {"ShowMoveNumberCmd", 0x48, {302, 4142, 4205, 4206, 4207, 4208, 4327}},
    {"BookFontSizeCmd", 0x28, {315, 4434, 316, 4435, 321}},
    {"OptionOnOffCmd<N>", 0x48, {317, 343, 433, 478, 926, 1006, 1007, 3961, 4137, 4169, 4193,
         4238, 4261, 4267, 4268, 4278, 4293, 4294, 4337, 4372, 4373, 4374, 4375, 4377, 4378, 4379,
         4388, 4389, 4810, 4811, 4812, 4813, 4816, 4880, 4897, 4898, 4899, 4901, 4902, 4904, 4964,
         4965, 4966, 4967, 4968, 4969, 4976, 4982, 4983, 4984, 4988, 4989, 4990, 4996, 4999}},
    {"BookNumColumnsCmd", 0x48, {318, 319, 322, 366}},
    {"BoardCoordTypeCmd", 0x48, {323, 4146, 3951, 3952, 3953, 3964, 3965}},
    {"DefaultEncodingCmd", 0x48, {325, 367}},
    {"FoliansCmd", 0x08, {356}},
    {"BoardDisplayCmd", 0x08, {368}},
    {"MoveInputCmd", 0x08, {369}},
    {"ProblemSettingsCmd", 0x08, {370}},
    {"EngineSpeedCmd", 0x08, {375, 434}},
    {"BookFontFaceCmd", 0xc8, {380, 381, 382, 383, 384, 385, 386, 387, 388, 389, 390}},
    {"BookLanguageCmd", 0x68, {480, 481, 482, 483, 484, 487, 488, 489, 490, 3554, 3565, 3568,
         3577}},
    {"DeleteNodesCmd", 0x20, {1753, 1754, 4265}},
    {"GameModeCmd", 0x40, {3210, 4425, 3464, 4431, 3465, 4432, 4047, 4427, 4307, 4312, 4433,
         4430}},
    {"NewGameEventCmd", 0x08, {3387}},
    {"NewGamePlaceCmd", 0x08, {3390}},
    {"NewGameRulesCmd", 0x08, {3405}},
    {"PlayPassCmd", 0x20, {4071, 4080}},
    {"GameInfoDlgCmd", 0x28, {4072}},
    {"DeleteMoveCmd", 0x20, {4073}},
    {"InsertMoveCmd", 0x60, {4074, 4075}},
    {"NodeNameDlgCmd", 0x08, {4076}},
    {"MakeMainBranchCmd", 0x20, {4077, 4264}},
    {"CountNodesCmd", 0x00, {4078}},
    {"ResumePlayCmd", 0x20, {4079}},
    {"SetToPlayCmd", 0x40, {4081, 4082}},
    {"ResignQueryCmd", 0x28, {4083}},
    {"StopSearchCmd", 0x20, {4084}},
    {"GoInDirectionCmd", 0x20, {4086, 4087, 4088, 4089, 4090, 4091, 4092, 4093, 4094, 4095, 4098,
         4099}},
    {"SetMouseModeCmd", 0x60, {4100, 4101, 4102, 4103, 4104, 4105, 4106, 4107, 4108, 4109, 4110,
         4111, 4112, 4143, 4144, 4156, 4271, 4272}},
    {"AnnotationCmd", 0x60, {4113, 4114, 4115, 4116, 4117, 4118, 4119, 4120, 4121, 4122, 4123,
         4124, 4125, 4126, 4127, 4128, 4129, 4130, 4131, 4132, 4133, 4134, 4135, 4136, 4151,
         4152}},
    {"DeleteLastMoveCmd", 0x20, {4145}},
    {"ExportStatisticsDlgCmd", 0x28, {4159}},
    {"AutoReplayCmd", 0x60, {4162}},
    {"AutoSpeedCmd", 0x60, {4163, 4164, 4165, 4166, 4167}},
    {"ShowNextMoveCmd", 0x68, {4168, 4309, 4310, 4311}},
    {"DeleteAllMarksCmd", 0x20, {4171, 4368}},
    {"MoveNumberReadoutCmd", 0x80, {4173}},
    {"FindAllCmd", 0x08, {4195}},
    {"MarkStonesCmd", 0x00, {4198, 4222}},
    {"RotateGameCmd", 0x00, {4199, 4200, 4201, 4202, 4203}},
    {"LaunchUrlCmd", 0x08, {4204, 4325, 4601, 4606, 4821}},
    {"SearchStatCmd", 0x80, {4209}},
    {"SearchTimeCmd", 0x80, {4210}},
    {"MarkMoveCmd", 0x00, {4220, 4221}},
    {"GoToMoveCmd", 0x00, {4223}},
    {"PartialBoardCmd", 0x40, {4224}},
    {"EditLabelCmd", 0x00, {4227}},
    {"InsertVariationDiagramCmd", 0x20, {4229}},
    {"NewDiagramCmd", 0x00, {4230}},
    {"AdjustDiagramCmd", 0x20, {4231, 4232, 4233, 4234}},
    {"FindDiagramCmd", 0x00, {4235, 4236}},
    {"FindAllGamesCmd", 0x68, {4237}},
    {"OpponentToPlayCmd", 0x00, {4247}},
    {"MarkLongestMovesCmd", 0x00, {4270}},
    {"FindOnMainLineCmd", 0x48, {4273}},
    {"FindInVariationsCmd", 0x48, {4274}},
    {"DeletePropCmd", 0x20, {4275, 4276}},
    {"FindInWholeTreeCmd", 0x48, {4277}},
    {"PrisonersCmd", 0x80, {4280, 4944, 4281, 4945}},
    {"DeleteLabelsCmd", 0x20, {4284}},
    {"EnterGameRecordCmd", 0x20, {4285}},
    {"FocusOnPaneCmd", 0x40, {4308, 4313, 4314, 4315, 4316, 4317, 4318, 4319}},
    {"FindWhereCmd", 0x48, {4323}},
    {"PlayMoveCmd", 0x20, {4324, 4326}},
    {"LabelAsNumberCmd", 0x80, {4328}},
    {"UndoGoToCmd", 0x20, {4331}},
    {"RedoGoToCmd", 0x20, {4332}},
    {"PrevProblemCmd", 0x20, {4354}},
    {"NextProblemCmd", 0xa0, {4355}},
    {"StartOfProblemCmd", 0x20, {4356}},
    {"BackToChoiceCmd", 0x20, {4357}},
    {"SwitchColorsCmd", 0x00, {4358}},
    {"ReplaySolutionCmd", 0xa0, {4359}},
    {"SolveProblemsCmd", 0x40, {4365, 4367}},
    {"ResetProblemsCmd", 0x20, {4376}},
    {"PerformanceCheckCmd", 0x08, {4383}},
    {"GoToNextGameCmd", 0x20, {4385, 4386}},
    {"ResetGuessCmd", 0x28, {4387}},
    {"GuessStatCmd", 0x80, {4395, 4396, 4397, 4398, 4936, 4937, 4938, 4939}},
    {"InsertNodeCmd", 0x20, {4421, 4422, 4423}},
    {"ToggleReplayCmd", 0x00, {4428}},
    {"DeleteGameCmd", 0x24, {4437}},
    {"MarkGameCmd", 0x00, {4438, 4439, 4443}},
    {"NewMainWindowCmd", 0x08, {4530, 4531, 4896}},
    {"NewBoardWindowCmd", 0x08, {4532}},
    {"ScoringDoneCmd", 0x20, {4627}},
    {"ScoringUndoCmd", 0x20, {4628}},
    {"PlayingUndoCmd", 0x20, {4629}},
    {"NewGameCmd", 0x28, {4804}},
    {"ScrollByPageCmd", 0x00, {4817, 4818}},
    {"LanguageNamesCmd", 0x08, {4823}},
    {"FigureSplitCmd", 0x08, {4894}},
    {"EditCopyPositionCmd", 0x00, {4900}},
    {"EditCopySGFCmd", 0x00, {4903, 4928}},
    {"AboutDlgCmd", 0x08, {4916}},
    {"EditCopyASCIICmd", 0x00, {4927}},
    {"ToolbarTitleGamesCmd", 0x80, {4933, 4946}},
    {"ToolbarTitlePlayersCmd", 0x80, {4934, 4947}},
    {"ToolbarTitleFilesCmd", 0x80, {4935, 4948, 4962}},
    {"PlayerNameCmd", 0xc0, {4940, 4941}},
    {"SetTimeLeftCmd", 0x80, {4942, 4943}},
    {"TreeCompressCmd", 0x08, {4970}},
    {"TreeIconSizeCmd", 0x08, {4971, 4972}},
    {"ToggleTreeViewCmd", 0x48, {4974}},
    {"ShowPlayerNamesCmd", 0x48, {4975}},
    {"StoneQualityToggleCmd", 0x48, {4991}},
    {"BoardQualityToggleCmd", 0x48, {4992}},
};

// id -> its row.
std::map<int, const IdClass*> IdsOfTable() {
    std::map<int, const IdClass*> out;
    for (const IdClass& row : kIdTable)
        for (int id : row.ids) out[id] = &row;
    return out;
}

// The ids from 0 to 5000 the factory builds.
std::vector<int> BuiltIds() {
    std::vector<int> out;
    for (int id = 0; id <= 5000; ++id)
        if (CreateCommand(id, nullptr, 0) != nullptr) out.push_back(id);
    return out;
}

bool SameClass(const IdClass& row, const std::string& name) {
    if (std::string(row.name) == "OptionOnOffCmd<N>") return name.rfind("ToggleOptionCmd_", 0) == 0;
    return name == row.name;
}

class CommandIdTableTest : public UiCoreTest {};

TEST_F(CommandIdTableTest, TheTableHoldsEveryIdOnce) {
    size_t count = 0;
    for (const IdClass& row : kIdTable) count += row.ids.size();
    EXPECT_EQ(count, 344u);
    EXPECT_EQ(IdsOfTable().size(), 344u);
}

TEST_F(CommandIdTableTest, EveryBuiltIdIsInTheTableWithItsClassAndFlags) {
    const std::map<int, const IdClass*> table = IdsOfTable();
    std::vector<int> missing;
    for (const auto& [id, row] : table)
        if (CreateCommand(id, nullptr, 0) == nullptr) missing.push_back(id);
    for (int id : BuiltIds()) {
        SCOPED_TRACE(id);
        const auto it = table.find(id);
        ASSERT_NE(it, table.end()) << "the factory builds an id that is no command id";
        std::unique_ptr<Command> command = CreateCommand(id, nullptr, 0);
        EXPECT_TRUE(SameClass(*it->second, Str(command->Name()))) << Str(command->Name());
        EXPECT_EQ(command->Flags(), it->second->flags);
    }
    std::string list;
    for (int id : missing) list += " " + std::to_string(id);
    std::cout << "Command ids not built yet: " << missing.size() << " of 344:" << list << "\n";
}

// The factory builds all 344 ids.
TEST_F(CommandIdTableTest, TheFactoryBuildsEveryIdOfTheTable) {
    for (const auto& [id, row] : IdsOfTable())
        EXPECT_NE(CreateCommand(id, nullptr, 0), nullptr) << id << " " << row->name;
}

TEST_F(CommandIdTableTest, EveryBuiltIdHasAnEnglishTitle) {
    TranslationTable table(String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"), 9);
    for (int id : BuiltIds())
        EXPECT_TRUE(table.HasText(id, 9)) << id << " has no English title in language.tmx";
}

// Lower-case words of text: runs of letters and digits; a camel-case name splits at capitals.
std::vector<std::string> LowerWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (std::isupper(static_cast<unsigned char>(c)) && !word.empty() &&
            !std::isupper(static_cast<unsigned char>(word.back())))
            words.push_back(std::exchange(word, std::string()));
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += char(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(std::exchange(word, std::string()));
        }
    }
    return words;
}

// An option toggle's title names what it toggles: a word of the option's name other than
// "show" (a word's first four letters, so "prisoners" names "Prisoner") stands in the title.
// Titles that named another option ("Justified Text" on black-and-white diagrams) fail here.
TEST_F(CommandIdTableTest, EveryOptionToggleIsTitledAfterItsOption) {
    TranslationTable table(String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"), 9);
    for (const IdClass& row : kIdTable) {
        if (std::string(row.name) != "OptionOnOffCmd<N>") continue;
        for (int id : row.ids) {
            std::unique_ptr<Command> command = CreateCommand(id, nullptr, 0);
            auto* toggle = dynamic_cast<ToggleOptionCmd*>(command.get());
            ASSERT_NE(toggle, nullptr) << id;
            const std::string option = Options::Name(toggle->Option()).Text();
            const std::string title = table.Get(id, 9).Text();
            bool named = false;
            for (const std::string& word : LowerWords(option)) {
                if (word == "show" || word.size() < 3) continue;
                for (const std::string& said : LowerWords(title))
                    named = named || said.compare(0, 4, word, 0, 4) == 0;
            }
            EXPECT_TRUE(named) << id << " \"" << title << "\" toggles option " << toggle->Option()
                               << " " << option;
        }
    }
}

// A real game of the collection, or a made-up one when it is not installed.
std::string RealGameOrMadeUp() {
    std::ifstream in("/usr/share/goban/Hon-41-2.mgt", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    if (!all.str().empty()) return all.str();
    std::string game = "(;GM[1]SZ[19]";
    const char* moves[] = {"pd", "dp", "pp", "dd", "fq", "cn", "qf", "nc", "pb", "jd"};
    for (int i = 0; i < 10; ++i) game += std::string(i % 2 == 0 ? ";B[" : ";W[") + moves[i] + "]";
    return game + ")";
}

TEST_F(CommandIdTableTest, EveryBuiltIdPerformsEverywhereAndAnEditSendsOneNoticePair) {
    OptionsSnapshot options;  // the commands switch many options
    const std::string text = RealGameOrMadeUp();
    GamesTab* empty = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    for (int id : BuiltIds()) {
        if (id == 4383) continue;  // the board benchmark runs for seconds
        SCOPED_TRACE(id);
        (void)PerformCommandId(ui.get(), id, nullptr, 0);
        (void)PerformCommandId(ui.get(), id, empty, 0);

        GamesTab* tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
        Node* root = ShowSgf(*tab, text, 40);
        ASSERT_NE(root, nullptr);
        String8 before, after;
        ASSERT_TRUE(GameSgfText(root, before));
        int will = 0, did = 0;
        {
            NoticeCounter notices;
            (void)PerformCommandId(ui.get(), id, tab, 0);
            will = notices.will;
            did = notices.did;
        }
        ASSERT_TRUE(GameSgfText(root, after));
        if (after != before) {
            EXPECT_EQ(will, 1) << "an edit sends one will-change notice";
            EXPECT_EQ(did, 1) << "an edit sends one did-change notice";
        } else {
            EXPECT_EQ(will, did);
        }
        tab->GoToNode(nullptr);
        AlertQueue::Clear();
    }
}

}  // namespace
