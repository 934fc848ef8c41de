// The display paragraph of a paragraph flow: book fields and game properties, the link, hint
// and note runs, inline images and links, typography per language, link checks, notes, error
// paragraphs, the style ranges of markup, and the blocks of a chapter made flow by flow.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "DiagramTestUtil.h"
#include "FlowTestUtil.h"
#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowGoData.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "book/GoData.h"
#include "foundation/List.h"
#include "support/StdText.h"
#include "tree/Property.h"

namespace {

constexpr uint32_t kEn = 1u << kLanguageEnglish;
constexpr uint32_t kFr = 1u << kLanguageFrench;
constexpr uint32_t kDe = 1u << kLanguageGerman;
constexpr uint32_t kJa = 1u << kLanguageJapanese;

struct FlowParaRuns : ::testing::Test {
    void SetUp() override { EnsureDiagramEnvironment(); }
};

// Book fields in the language shown, the first text when that language has none.
TEST_F(FlowParaRuns, BookFields) {
    const struct {
        const char* source;
        uint32_t wanted;
        const char* shown;
    } cases[] = {
        {"::p\n#title#: #subtitle#", kEn, "Life: Death"},
        {"::fr\n#title#: #subtitle#", kFr, "Vie: Death"},
        // The paragraph's own language when the wanted one is not among them.
        {"::p\n#title#", kFr, "Life"},
        {"::fr\n#author#", kFr | kEn, "Ann"},  // English only: shown in French too
        {"::p\n#publisher# #copyright#", kEn, "#publisher# (c)"},  // an empty field stays
        {"::p\n#titles# #title", kEn, "#titles# #title"},
    };
    for (const auto& c : cases) {
        FlowFixture fixture;
        fixture.book.title.Set(kLanguageEnglish, "Life");
        fixture.book.title.Set(kLanguageFrench, "Vie");
        fixture.book.subtitle.Set(kLanguageEnglish, "Death");
        fixture.book.author.Set(kLanguageEnglish, "Ann");
        fixture.book.copyright.Set(kLanguageNeutral, "(c)");
        FlowPara* para = fixture.AddPara(c.source);
        para->UpdateRuns(LanguageSet(c.wanted));
        EXPECT_EQ(Str(para->paragraph.Text()), c.shown) << c.source;
    }
}

// Game properties of the paragraph's game data and its bases, keyed "#km#".
TEST_F(FlowParaRuns, GameProperties) {
    FlowFixture fixture;
    auto* root = new FlowGoData();
    fixture.chapter->AddFlow(root);
    Property* black = Property::Create(prop::playerBlack, 0);
    ASSERT_TRUE(black->ReadValue("Honinbo", 4, 19, String8::kEncodingUTF8));
    root->gameInfo.Add(black);
    auto* game = new FlowGoData();
    game->base = root;
    fixture.chapter->AddFlow(game);
    Property* komi = Property::Create(prop::komi, 0);
    ASSERT_TRUE(komi->ReadValue("6.5", 4, 19, String8::kEncodingUTF8));
    game->gameInfo.Add(komi);
    Property* white = Property::Create(prop::playerWhite, 0);
    ASSERT_TRUE(white->ReadValue("", 4, 19, String8::kEncodingUTF8));
    game->gameInfo.Add(white);
    fixture.book.currentGoData = game;

    const struct {
        const char* source;
        const char* shown;
    } cases[] = {
        {"::p\nKomi #km#.", "Komi 6.5."},
        {"::p\n#pb# vs. [#pw#] #re#", "Honinbo vs. [] #re#"},  // an empty text counts; RE absent
        {"::p\n#KM#", "#KM#"},                                  // keys are small letters
    };
    for (const auto& c : cases) {
        FlowPara* para = fixture.AddPara(c.source);
        EXPECT_EQ(para->diagram, game);
        para->UpdateRuns(LanguageSet(kEn));
        EXPECT_EQ(Str(para->paragraph.Text()), c.shown) << c.source;
    }
}

TEST_F(FlowParaRuns, RunsAsText) {
    const struct {
        const char* source;
        const char* display;
    } cases[] = {
        // A link over the whole text besides the bold run.
        {"::p href=http://x.org\n**Bold** text", "Bold text | l1:http://x.org[0,9)+ s1[0,4)"},
        {"::p hint=1\nLook", "Look | i:tabmenu-hint.png[0,0)"},
        {"::p\nSee <img url=\"pic.png\"></img>and <a href=\"ch\">this</a>.",
         "See and this. | i:pic.png[4,4) l1:ch[8,12)+"},
        {"::p\nGo <a href=\"nowhere\">there</a>", "Go there | l0:nowhere[3,8)-"},
        // url, which a may carry as img and include do, is the target when href is absent.
        {"::p\nSee <a url=http://y.org>that</a>", "See that | l1:http://y.org[4,8)+"},
        {"::h1\nTitle", "Title | s1[0,5)*1.65"},
        {"::h4 scale=2\nSmall", "Small | s1[0,5)*2"},
        {"::p scale=0.5\nSmall", "Small | s0[0,5)*0.5"},
        {"::en\n\"Quoted\" -- it's", "\xE2\x80\x9CQuoted\xE2\x80\x9D \xE2\x80\x93 it\xE2\x80\x99s | "},
        {"::fr\n\"Cite\"", "\xC2\xAB Cite \xC2\xBB | "},
        {"::de\n\"Zitat\"", "\xE2\x80\x9EZitat\xE2\x80\x9C | "},
    };
    for (const auto& c : cases) {
        FlowFixture fixture;
        fixture.book.packagePictures = {"pic.png"};  // found: only the runs' messages count
        FlowPara* para = fixture.AddPara(c.source);
        para->UpdateRuns(para->GetLanguages());
        EXPECT_EQ(Display(*para), c.display) << c.source;
        EXPECT_EQ(Str(para->element.Errors()), "") << c.source;
    }
}

TEST_F(FlowParaRuns, NotesAndHints) {
    FlowFixture fixture;
    FlowPara* para = fixture.AddPara("::p");
    EXPECT_EQ(Str(para->text), "EMPTY PARAGRAPH");
    para->SetNote(true);
    EXPECT_TRUE(para->IsNote());
    EXPECT_EQ(Str(para->text), "EMPTY NOTE");
    EXPECT_EQ(Display(*para), " | i:bookmark-icon.png[0,0)");
    para->SetNote(true);  // again: nothing more
    EXPECT_EQ(Display(*para), " | i:bookmark-icon.png[0,0)");
    para->UpdateRuns(LanguageSet(kEn));
    EXPECT_EQ(Display(*para), "EMPTY NOTE | i:bookmark-icon.png[0,0)");
    para->SetHint(true);
    EXPECT_EQ(Display(*para), "EMPTY NOTE | i:bookmark-icon.png[0,0) i:tabmenu-hint.png[0,0)");
    para->SetNote(false);  // the icon goes with the next rebuild
    para->SetText("Edited");
    EXPECT_EQ(Display(*para), "Edited | i:tabmenu-hint.png[0,0)");
    // Marking a paragraph with other text keeps it.
    FlowPara* other = fixture.AddPara("::p\nKeep");
    other->SetNote(true);
    EXPECT_EQ(Str(other->text), "Keep");
}

TEST_F(FlowParaRuns, LinkValidity) {
    FlowFixture fixture;
    fixture.AddPara("::p(#target)\nx");
    const struct {
        const char* target;
        bool valid;
    } cases[] = {
        {"http://x.org", true}, {"https://x.org", true}, {"HTTPS://X.ORG", true},
        {"mailto:a@b.c", true}, {"MailTo:a@b.c", true},  {"httpfoo:x", false},
        {"http", false},        {"mailtox", false},      {"target", true},
        {"ch", true},           {"b1", true},            {"nowhere", false},
        {"ja", true},           {"en_fr", true},         {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FlowPara::IsValidLink(fixture.chapter, &fixture.book, c.target), c.valid)
            << c.target;
        EXPECT_FALSE(FlowPara::IsValidLink(nullptr, &fixture.book, c.target)) << c.target;
    }
    // Outside any chapter even a web link is invalid.
    FlowPara loose;
    ReadInto(loose, "::p href=http://x.org\nx");
    loose.UpdateRuns(LanguageSet(kEn));
    EXPECT_EQ(Display(loose), "x | l0:http://x.org[0,1)-");
}

TEST_F(FlowParaRuns, ErrorParagraph) {
    FlowPara clean;
    EXPECT_EQ(FlowPara::MakeErrorParagraph(&clean), nullptr);
    FlowFixture fixture;
    FlowPara* bad = fixture.AddPara("::p style=odd align=up\nx");
    std::unique_ptr<FlowPara> shown(FlowPara::MakeErrorParagraph(bad));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Display(*shown),
              "style must be normal, text, block, indent, hanging, or bullet\nalign must be left, "
              "right, or center | s14[0,98)");
    EXPECT_TRUE(shown->IsErrorParagraph());
    EXPECT_FALSE(shown->live);
    // Never rebuilt from its empty text, and never written into the book.
    bad->AddChild(shown.release());
    auto* child = static_cast<FlowPara*>(bad->Children().First());
    child->UpdateRuns(LanguageSet(kEn));
    EXPECT_EQ(child->paragraph.RunList().Size(), 1);
    child->WriteAttributes();
    EXPECT_TRUE(child->element.body.IsEmpty());
    // Messages quoting bytes that are no UTF-8 are shown with replacement characters, the
    // error colour over all of them (it ended at the first bad byte).
    FlowPara quoting;
    quoting.element.AppendError(String8("unknown attribute type: \xDBx"));
    std::unique_ptr<FlowPara> shownQuote(FlowPara::MakeErrorParagraph(&quoting));
    EXPECT_EQ(Display(*shownQuote), "unknown attribute type: \xEF\xBF\xBDx | s14[0,26)");
    // A paragraph with no text left after its markup says so.
    FlowPara* empty = fixture.AddPara("::p\n<a href=\"x\"></a>");
    empty->UpdateRuns(LanguageSet(kEn));
    EXPECT_EQ(Str(empty->element.Errors()), "paragraph has no text");
}

// A paragraph made by the program (a note, a generated paragraph) has no body yet: writing
// gives its source text, markup and keys kept, not the display text (which had lost them).
TEST_F(FlowParaRuns, MadeParagraphWritesItsSource) {
    FlowFixture fixture;
    fixture.book.title.Set(kLanguageEnglish, "Life");
    auto* para = new FlowPara();
    fixture.chapter->AddFlow(para);
    para->SetText("**Bold** note on #title#");
    EXPECT_EQ(Display(*para), "Bold note on Life | s1[0,4)");
    EXPECT_EQ(Written(*para), "\n\n**Bold** note on #title#");
}

// A fixture chapter made flow by flow, each flow's blocks after the previous one's.
TEST_F(FlowParaRuns, BlocksOfAChapter) {
    FlowFixture fixture;
    const char* sources[] = {
        "::h1\nTitle",
        "::p style=text\nOne",
        "::p\nTwo joins",
        "::p align=center\nCentred does not join",
        "::p hint=1\nWith hint",
        "::en break=page\nEnglish",
        "::fr break=page\nFrench follows",
        "::fr break=column\nOther breaks",
        "::img url=\"a.jpg\" href=\"nowhere\" align=left width=half scale=0",
        "::buy",
        "::p style=normal\nLast",
    };
    for (const char* source : sources) ASSERT_NE(fixture.Add(source), nullptr) << source;
    const struct {
        uint32_t languages;
        const char* blocks;
    } cases[] = {
        // Text style joins; a centred paragraph does not; a translation right after the
        // paragraph it translates loses its break; the buy link is a centred text block.
        {kEn | kFr,
         "text a1 page counted seq0 L1200\n"
         "text a0 counted seq1 L1200\n"
         "text join a0 counted seq2 L1200\n"
         "text a1 counted seq3 L1200\n"
         "text hint a0 counted seq4 L1200\n"
         "text join a0 page counted seq5 L1200\n"
         "text join a0 counted seq6 L1200\n"
         "text join a0 column counted seq7 L1200\n"
         "image link=- scale=1 a0 counted seq8 L1200\n"
         "text a1 counted seq9 L1200\n"
         "text a0 counted seq10 L1200\n"},
        // One language: the translation keeps its page break.
        {kFr,
         "text a1 page counted seq0 L1000\n"
         "text a0 counted seq1 L1000\n"
         "text join a0 counted seq2 L1000\n"
         "text a1 counted seq3 L1000\n"
         "text hint a0 counted seq4 L1000\n"
         "text join a0 page counted seq5 L1000\n"
         "text join a0 page counted seq6 L1000\n"
         "text join a0 column counted seq7 L1000\n"
         "image link=- scale=1 a0 counted seq8 L1000\n"
         "text a1 counted seq9 L1000\n"
         "text a0 counted seq10 L1000\n"},
    };
    for (const auto& c : cases) {
        BookBlockList blocks;
        Flow* previous = nullptr;
        for (ListOf<Flow>::Iterator it(fixture.chapter->Children()); it; ++it) {
            (*it)->UpdateRuns(LanguageSet(c.languages));
            (*it)->MakeBlocks(blocks, true, previous, LanguageSet(c.languages));
            previous = *it;
        }
        EXPECT_EQ(DescribeBlocks(blocks), c.blocks) << c.languages;
    }
}

// With inline diagrams expanded, each diagram run gives a right-aligned inline diagram block
// over the run's own diagram, after the paragraph's block.
TEST_F(FlowParaRuns, InlineDiagramBlocks) {
    FlowFixture fixture;
    FlowPara* para = fixture.AddPara("::p\nTwo figures");
    para->UpdateRuns(LanguageSet(kEn));
    GoDiagram small;
    small.SetWidthKind(kDiagramWidthHalf);
    para->paragraph.AddRun(std::make_unique<TextRunWithDiagram>(3, 3, small));
    para->paragraph.AddRun(std::make_unique<TextRunWithDiagram>(11, 11, small));
    BookBlockList blocks;
    para->MakeBlocks(blocks, false, nullptr, LanguageSet(kEn));
    EXPECT_EQ(DescribeBlocks(blocks), "text a0 counted seq0 L200\n");
    blocks.clear();
    para->MakeBlocks(blocks, true, nullptr, LanguageSet(kEn));
    EXPECT_EQ(DescribeBlocks(blocks),
              "text a0 counted seq0 L200\n"
              "diagram inline link= a2 counted seq0 L200\n"
              "diagram inline link= a2 counted seq0 L200\n");
    auto* inlineBlock = static_cast<BookBlockDiagram*>(blocks[1].get());
    EXPECT_EQ(inlineBlock->diagram,
              &static_cast<const TextRunWithDiagram&>(para->paragraph.RunList()[0]).diagram);
    EXPECT_FALSE(inlineBlock->IsFloating());  // a paragraph's diagram never floats
}

TEST(MarkupToStyleRanges, MarkersAndSymbols) {
    const struct {
        const char* source;
        int level;
        const char* text;
        const char* styles;
    } cases[] = {
        {"plain", 0, "plain", ""},
        {"**bold** and __it__", 0, "bold and it", "0 4 1 9 11 2"},
        {"**a __b** c__", 0, "a b c", "0 2 1 2 3 3 3 5 2"},
        {"***not***", 0, "***not***", ""},
        {"x\xE2\x9C\x95w y\xE2\x97\xBB" "b z\xE2\x96\xB3w \xE2\x97\x87" "b", 0,
         "xX y/ z| \xE2\x97\x87", "1 2 11 4 5 11 7 8 11 9 10 11"},
        {"\xE2\x96\xB3" "b", 0, "\\", "0 1 11"},
        {"\xE2\x97\xBBx", 0, "\xE2\x97\xBBx", ""},
        {"Head", 2, "Head", "0 4 5"},
        {"", 7, "", "0 0 10"},
        {"**open", 0, "open", "0 4 1"},
    };
    for (const auto& c : cases) {
        String8 out;
        List styles(99);
        MarkupToStyleRanges(String8(c.source), c.level, out, styles);
        EXPECT_EQ(Str(out), c.text) << c.source;
        std::string described;
        for (ListIterator it(styles); it; ++it) {
            if (!described.empty()) described += ' ';
            described += std::to_string(*it);
        }
        EXPECT_EQ(described, c.styles) << c.source;
    }
}

// A book large enough for its paragraphs' runs to be built on several threads gives the same
// runs, messages and blocks as chapters made one by one: point names read from the printed
// figures the paragraphs share (also across a chapter's start), fields, links to later
// chapters, inline links and markup errors (built in book order), and a paragraph in a
// language not shown (prepared, then left out).
TEST_F(FlowParaRuns, RunsBuiltOnThreadsAsOneByOne) {
    std::string source = "::book(#threads) format=1\ntitle=\"Runs\"\n\n";
    const int chapters = 40;
    for (int ch = 1; ch <= chapters; ++ch) {
        const std::string id = std::to_string(ch);
        source += "::chapter(#c" + id + ")\n::h1 Chapter " + id + " of #title#\n\n";
        source += "Before the figure of chapter " + id + ", C3 and D4 name points of the last one.\n\n";
        source += "::go(#g" + id + ") sz=9 mv=\"C3 D4 E5 F6 C4 D5 G7 B2\"\n\n";
        source += "::fig(#f" + id + ") at=1 to=8 ca=\"Moves 1-8\"\n\n";
        for (int p = 0; p < 12; ++p) {
            // Every third paragraph links to the next chapter, the last one's to the first.
            if (p % 3 == 0) source += "::p href=\"c" + std::to_string(ch % chapters + 1) + "\"\n";
            source += "Black " + std::to_string(p) + " at C3 and **White** at D4; then <i>E5</i> and F6.\n\n";
        }
        source += "A link <a href=\"c1\">back</a> and an unclosed </b> tag.\n\n";
        source += "::fr\nUn paragraphe en C3.\n\n";
    }
    const LanguageSet languages(kEn);
    std::unique_ptr<FlowBook> threaded(ReadFlowBookFromString(String8(source.c_str())));
    std::unique_ptr<FlowBook> serial(ReadFlowBookFromString(String8(source.c_str())));
    ASSERT_NE(threaded, nullptr);
    ASSERT_NE(serial, nullptr);

    BookBlockList threadedBlocks, serialBlocks;
    threaded->MakeBlocks(threadedBlocks, true, true, false, languages);
    for (FlowChapter* chapter : serial->Chapters()) {
        chapter->MakeBlocks(serialBlocks, true, true, false, languages);
    }
    threadedBlocks.erase(threadedBlocks.begin());  // the book's own block
    EXPECT_EQ(DescribeBlocks(threadedBlocks), DescribeBlocks(serialBlocks));

    auto describe = [](FlowBook& book) {
        std::string out;
        int paragraphs = 0;
        for (FlowChapter* chapter : book.Chapters()) {
            for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
                const auto* para = dynamic_cast<const FlowPara*>(*it);
                if (para == nullptr) continue;
                ++paragraphs;
                out += Display(*para) + " | " + Str(para->element.Errors()) + "\n";
            }
        }
        return std::make_pair(out, paragraphs);
    };
    const auto [threadedText, count] = describe(*threaded);
    const auto [serialText, serialCount] = describe(*serial);
    EXPECT_GT(count, 2 * 256);  // enough for more than one thread
    EXPECT_EQ(threadedText, serialText);
    // Links to later chapters are valid, the unclosed tag is reported.
    EXPECT_NE(threadedText.find("l1:c2"), std::string::npos) << threadedText.substr(0, 2000);
    EXPECT_NE(threadedText.find("</b>"), std::string::npos) << threadedText.substr(0, 2000);
    // The French paragraph, left out, is not built ahead; asked, it names the point by its
    // move in the figure.
    for (FlowChapter* chapter : threaded->Chapters()) {
        for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
            auto* para = dynamic_cast<FlowPara*>(*it);
            if (para == nullptr || !(para->GetLanguages() == LanguageSet(kFr))) continue;
            EXPECT_EQ(Str(para->paragraph.Text()), "");
            para->UpdateRuns(LanguageSet(kFr));
            EXPECT_EQ(Str(para->paragraph.Text()), "Un paragraphe en 1.");  // C3 is move 1
        }
    }
}

}  // namespace
