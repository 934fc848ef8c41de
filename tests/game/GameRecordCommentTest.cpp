// The comment text of a game record: coordinates shown as the labels on their points, colour
// words and standard phrases translated, the letters given to named points, and an edited
// text written back (a root's text split into GC and C), inside the game-change bracket.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameRecordTestSupport.h"
#include "GameTestEnv.h"
#include "ViewFillTestSupport.h"
#include "foundation/Language.h"
#include "foundation/List.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "game/CommentText.h"
#include "game/GameChangeScope.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

std::vector<std::string>* g_changeLog = nullptr;

// Records the game-change notices of one test.
struct RecordingBracket {
    std::vector<std::string> log;
    RecordingBracket() {
        g_changeLog = &log;
        GetGameChangeHooks().gameWillChange = [](Node*) { g_changeLog->push_back("will"); };
        GetGameChangeHooks().gameDidChange = [](Node*) { g_changeLog->push_back("did"); };
    }
    ~RecordingBracket() {
        GetGameChangeHooks() = GameChangeHooks();
        g_changeLog = nullptr;
    }
};

std::string CText(const Node* node, PropID id) {
    String8 text;
    if (!Node::GetText(node, id, text)) return "<none>";
    return text.Text();
}

}  // namespace

TEST(GameRecordComment, CoordinatesShownAsLabels) {
    ViewFillOptions options;
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[19])"));
    ViewData& view = f.record.View();
    view.SetLabel(MakePoint(16, 4), "A");      // Q16
    view.SetLabel(MakePoint(4, 16), "12");     // D4
    view.SetLabel(MakePoint(2, 17), "C");      // B3
    view.SetLabel(MakePoint(16, 16), "*D?!");  // Q4: colour prefix and judgement marks
    view.SetLabel(MakePoint(2, 8), "E");       // B12
    struct Case {
        const char* stored;
        const char* shown;
        int bRow;
    };
    const Case cases[] = {
        {"Play Q16.", "Play A.", 0},
        {"Play Q17.", "Play .", 0},  // no label there: the word goes, the full stop stays
        {"B3 is bad", "B3 is bad", 0},
        {"^B3 is bad", "C is bad", 0},
        {"B3 is bad", "C is bad", 1},
        {"^B12 too", "E too", 0},
        {"Q160 and Q16a and Q1a stay", "Q160 and Q16a and Q1a stay", 0},
        {"d4 or D4", "12 or 12", 0},
        {"Q4", "D", 0},
        {"Q16!\r\nThen (D4)?\tNo-Q16;", "A!\r\nThen (12)?\tNo-A;", 0},
        {"\xE6\x97\xA5Q16\xE8\xAA\x9E \xC3\xA9" "D4\xC3\xA9", "\xE6\x97\xA5" "A\xE8\xAA\x9E \xC3\xA9" "12\xC3\xA9", 0},
        {"T20 Z5 A0", "T20 Z5 A0", 0},  // off the board or no such column
        {"", "", 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ScopedOption bRow(kOptCommentCleanupBRow, cases[i].bRow);
        String8 out("old");
        List points;
        f.record.ScanCommentCoordinates(cases[i].stored, &points, &out);
        EXPECT_EQ(std::string(out.Text()), cases[i].shown) << i;
    }
    // The points are listed once each, in the order named.
    List points;
    f.record.ScanCommentCoordinates("D4 Q16 d4 ^B3 B3", &points, nullptr);
    std::vector<int> got;
    for (ListIterator it(points); it; ++it) got.push_back(int(*it));
    EXPECT_EQ(got, (std::vector<int>{MakePoint(4, 16), MakePoint(16, 4), MakePoint(2, 17)}));
}

TEST(GameRecordComment, NamedPointsGetLettersAndTheTextShowsThem) {
    ViewFillOptions options;
    ScopedOption typography(kOptCommentTypography, 0);
    RecordFixture f;
    // C is in use by LB: the named points take A, B, D and E; Q16 keeps its number.
    f.Load(RootsFromText("(;SZ[19];B[pd]LB[cc:C]C[Now D4, C3 or K10? Q16 E5.])"));
    f.record.GoTo(Node::FirstChild(f.games.Item(0)), true, -1);
    EXPECT_EQ(PointLines(f.record),
              "C17 \"C\"\n"
              "Q16 MoveNumber \"1\"\n"
              "K10 \"D\"\n"
              "E5 \"E\"\n"
              "D4 \"A\"\n"
              "C3 \"B\"\n");
    String8 text;
    bool changed = true;
    EXPECT_TRUE(f.record.StoreCommentText(text, changed, false, false));
    EXPECT_FALSE(changed);
    EXPECT_EQ(std::string(text.Text()), "Now A, B or D? 1 E.");
    // Raw: the text as stored.
    EXPECT_TRUE(f.record.StoreCommentText(text, changed, true, false));
    EXPECT_EQ(std::string(text.Text()), "Now D4, C3 or K10? Q16 E5.");
    // Without CommentCleanup nothing is replaced and no point is lettered.
    ScopedOption cleanup(kOptCommentCleanup, 0);
    f.record.UpdateView();
    EXPECT_EQ(PointLines(f.record), "C17 \"C\"\nQ16 MoveNumber \"1\"\n");
}

TEST(GameRecordComment, ColourWordsAndStandardPhrases) {
    ViewFillOptions options;
    LoadEnglishTexts();
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case english[] = {
        {"^B to play", "Black to play"},
        {"^w plays, ^b answers", "white plays, black answers"},
        {"^x and ^", "^x and ^"},
        {"^^W", "^White"},
    };
    for (size_t i = 0; i < std::size(english); ++i) {
        String8 text(english[i].stored);
        TranslateComment(text);
        EXPECT_EQ(std::string(text.Text()), english[i].shown) << i;
    }

    // A test table in German: a standard phrase is looked up by its English text.
    const std::string path = ::testing::TempDir() + "view-fill-phrases.tmx";
    {
        std::ofstream tmx(path);
        tmx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header/><body>\n"
               "<tu tuid=\"3122\"><tuv xml:lang=\"en\"><seg>Black</seg></tuv>"
               "<tuv xml:lang=\"de\"><seg>Schwarz</seg></tuv></tu>\n"
               "<tu tuid=\"3135\"><tuv xml:lang=\"en\"><seg>white</seg></tuv>"
               "<tuv xml:lang=\"de\"><seg>wei\xC3\x9F</seg></tuv></tu>\n"
               "<tu tuid=\"3600\"><tuv xml:lang=\"en\"><seg>^ to play</seg></tuv>"
               "<tuv xml:lang=\"de\"><seg>^ ist am Zug</seg></tuv></tu>\n"
               "<tu tuid=\"3601\"><tuv xml:lang=\"en\"><seg>^ to play next</seg></tuv>"
               "<tuv xml:lang=\"de\"><seg>^ zieht als N\xC3\xA4" "chstes</seg></tuv></tu>\n"
               "</body></tmx>\n";
    }
    InitTextModule(kLanguageGerman, String8(path.c_str()), String8(), String8());
    const Case german[] = {
        {"^B to play", "Schwarz ist am Zug"},
        {"^w to play next", "wei\xC3\x9F zieht als N\xC3\xA4" "chstes"},
        {"^B to play!", "Schwarz to play!"},  // not the whole text: no phrase
    };
    for (size_t i = 0; i < std::size(german); ++i) {
        String8 text(german[i].stored);
        TranslateComment(text);
        EXPECT_EQ(std::string(text.Text()), german[i].shown) << i;
    }
    InitTextModule(kLanguageEnglish, String8(), String8(), String8());
    LoadEnglishTexts();
    String8 text("^B to play");
    TranslateComment(text);
    EXPECT_EQ(std::string(text.Text()), "Black to play");
}

TEST(GameRecordComment, RootTextSplitsBackIntoGameCommentAndComment) {
    ViewFillOptions options;
    LoadEnglishTexts();
    RecordingBracket bracket;
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[9]GC[Game notes]C[Root comment];B[ee])"));
    Node* root = f.games.Item(0);
    String8 text;
    bool changed = true;
    (void)f.record.StoreCommentText(text, changed, true, false);
    EXPECT_FALSE(changed);
    const std::string sep = "\r\n\r\nGame comment:\r\n\r\n";
    EXPECT_EQ(std::string(text.Text()), "Game notes" + sep + "Root comment");

    struct Edit {
        std::string edited;
        bool changed;
        const char* gc;
        const char* c;
        size_t notices;  // will/did notices recorded after the step
    };
    const Edit edits[] = {
        // Unchanged: no change, no notice.
        {"Game notes" + sep + "Root comment", false, "Game notes", "Root comment", 0},
        {"Game notes" + sep + "New comment", true, "Game notes", "New comment", 2},
        {"Game notes  \r\n\r\nGame comment:  \r\n New comment", false, "Game notes", "New comment", 2},
        // Everything after the separator removed: C goes.
        {"Game notes" + sep, true, "Game notes", "<none>", 4},
        // The game comment before it removed: GC goes.
        {"Game comment:\r\n\r\nAgain", true, "<none>", "Again", 6},
        // No separator: the whole text is the comment, GC stays.
        {"Only this", true, "<none>", "Only this", 8},
    };
    for (size_t i = 0; i < std::size(edits); ++i) {
        text = edits[i].edited.c_str();
        (void)f.record.StoreCommentText(text, changed, true, false);
        EXPECT_EQ(changed, edits[i].changed) << i;
        EXPECT_EQ(CText(root, prop::gameComment), edits[i].gc) << i;
        EXPECT_EQ(CText(root, prop::comment), edits[i].c) << i;
        EXPECT_EQ(bracket.log.size(), edits[i].notices) << i;
    }
    // An edited C carries the user flag.
    const Property* c = Node::Get(root, prop::comment);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsUserAdded());

    // A root read from a file shows its game comment alone until it is edited.
    RecordFixture g;
    g.Load(RootsFromText("(;SZ[9]GC[Game notes]C[Root comment])"));
    Node::MarkLoaded(g.games.Item(0));
    text.Clear();
    (void)g.record.StoreCommentText(text, changed, false, false);
    EXPECT_EQ(std::string(text.Text()), "Game notes");
    (void)g.record.StoreCommentText(text, changed, true, false);
    EXPECT_EQ(std::string(text.Text()), "Game notes" + sep + "Root comment");
}

TEST(GameRecordComment, CommentFromAPhrase) {
    ViewFillOptions options;
    LoadEnglishTexts();
    RecordingBracket bracket;
    TranslationTable* table = GetTranslationTable();
    ASSERT_NE(table, nullptr);
    const String8 saved = table->Get(3620, kLanguageEnglish);
    table->Set(3620, "^ plays. ^ answers! ^W stays, ^ too", kLanguageEnglish);
    RecordFixture f;
    f.Load(RootsFromText("(;SZ[9];B[ee])"));
    Node* move = Node::FirstChild(f.games.Item(0));
    f.record.GoTo(move, true, -1);
    f.record.SetCommentFromText(3620);  // White to play after the black move
    EXPECT_EQ(CText(move, prop::comment),
              "^W plays. ^W answers! ^W stays, ^w too");
    EXPECT_EQ(bracket.log, (std::vector<std::string>{"will", "did"}));
    EXPECT_EQ(f.record.CommentNode(), nullptr);
    table->Set(3620, saved, kLanguageEnglish);
}
