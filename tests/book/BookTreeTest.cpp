// The book tree: reading whole books into chapters and flows, the book's own element, the
// consistency passes, includes and comments, blocks, writing, and the reader's notes; every
// worked example in one table, then one case per message the tree adds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "BookTreeTestUtil.h"
#include "FlowTestUtil.h"
#include "ParagraphTestUtil.h"
#include "book/BookAttributeType.h"
#include "book/BookBlock.h"
#include "book/BookNotes.h"
#include "book/FlowChapter.h"
#include "book/FlowComment.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/FlowInclude.h"
#include "book/FlowMessages.h"
#include "book/FlowPara.h"
#include "foundation/Hooks.h"
#include "support/FakeHooks.h"
#include "support/ShortLanguages.h"
#include "support/StdText.h"

namespace {

const LanguageSet kJapanese(1u << kLanguageJapanese);

// The blocks of the book, one line each: the flow's kind and id, or "book"/"chapter".
std::string BlockList(FlowBook& book, bool showErrors, bool showComments,
                      LanguageSet languages = English()) {
    BookBlockList blocks;
    book.MakeBlocks(blocks, false, showErrors, showComments, languages);
    std::string out;
    for (const auto& block : blocks) {
        out += block->flow != nullptr ? FlowKindName(*block->flow) : "buy";
        if (block->flow != nullptr && !block->flow->element.id.IsEmpty()) {
            out += "#" + Str(block->flow->element.id);
        }
        if (Paragraph* shown = block->GetParagraph()) out += ":" + Str(shown->Text());
        out += "\n";
    }
    return out;
}

FlowChapter* ChapterAt(FlowBook& book, int index) {
    return book.Chapters().at(size_t(index));
}

Flow* ChildAt(Flow& flow, int index) {
    return flow.Children().Nth(index);
}

// A paragraph note with text under flow.
FlowPara* HangNote(Flow& flow, const char* text, const char* id) {
    auto* note = new FlowPara();
    note->text = text;
    note->element.id = id;
    note->SetNote(true);
    flow.AddChild(note);
    return note;
}

std::string Anchor(FlowBook& book, Flow* flow) {
    FlowChapter* chapter = flow->GetChapter();
    String8 id;
    int position = 0;
    EXPECT_TRUE(chapter->AnchorOf(flow, id, position));
    return Str(id) + "+" + std::to_string(position);
}

struct WorkedExample {
    const char* name;
    const char* source;
    std::function<void(FlowBook&, BookTreeEnv&)> check;
};

TEST(BookTree, WorkedExamples) {
    const WorkedExample examples[] = {
        {"first element becomes the book", "::p Hello",
         [](FlowBook& book, BookTreeEnv&) {
             EXPECT_EQ(book.element.type, bookelem::p);
             EXPECT_EQ(book.ChildCount(), 0);
             const std::string written = WriteText(book);
             EXPECT_EQ(written, "\n\n::book Hello") << written;
         }},
        {"implicit chapter ch", "::book(#b1)\n\nOne.\n\nTwo.",
         [](FlowBook& book, BookTreeEnv&) {
             EXPECT_EQ(Outline(book),
                       "book book#b1 0\n  chapter chapter#ch 0\n    paragraph p# 0\n"
                       "    paragraph p# 1\n");
             EXPECT_TRUE(Has(WriteText(book), "::chapter(#ch)\n\nOne.\n\nTwo."))
                 << WriteText(book);
         }},
        {"repeated and missing chapter ids",
         "::book(#b1)\n\n::chapter(#x)\n\n::chapter(#x)\n\n::chapter\n\nText",
         [](FlowBook& book, BookTreeEnv&) {
             EXPECT_EQ(Str(ChapterAt(book, 0)->element.Errors()), "");
             EXPECT_EQ(Str(ChapterAt(book, 1)->element.Errors()),
                       "chapter ID needs to be unique: x");
             EXPECT_EQ(Str(ChapterAt(book, 2)->element.Errors()), "chapter without ID");
         }},
        {"book id from a chapter", "::book title=T\n\n::chapter(#first)\n\n::chapter(#second)",
         [](FlowBook& book, BookTreeEnv&) {
             EXPECT_EQ(Str(book.element.id), "first");
             // The implicit chapter, written as a chapter "ch", never names the book.
             BookPtr plain = ReadBook("::p From loop a.\n\nText.");
             const std::string written = WriteText(*plain);
             BookPtr again = ReadBook(written);
             EXPECT_EQ(Str(again->element.id), "");
             EXPECT_EQ(WriteText(*again), written);
         }},
        {"a at the top level", "::book(#b1)\n\n::chapter(#c1)\n\n::a href=x\n\nAfter.",
         [](FlowBook& book, BookTreeEnv&) {
             EXPECT_EQ(Outline(book),
                       "book book#b1 0\n  chapter chapter#c1 0\n    paragraph p# 0\n");
         }},
        {"diagram lists across go elements and includes",
         "::book(#b1)\n\n::go(#g1) sz=9\n\n::dia(#d1)\n\n::dia(#d2)\n\n::go(#g2) sz=9\n\n"
         "::dia(#d3)\n\n::include url=\"plain.txt\"\n\n::dia(#d4)",
         [](FlowBook& book, BookTreeEnv&) {
             // The last diagram follows an include: the game data before it no longer holds.
             EXPECT_EQ(book.currentGoData, nullptr);
             EXPECT_EQ(book.diagrams.Length(), 1);
             EXPECT_EQ(book.diagrams.First(), Find(book, "d4"));
             EXPECT_EQ(book.currentDiagram, Find(book, "d4"));
         }},
        {"a second go element clears the diagram list",
         "::book(#b1)\n\n::go(#g1) sz=9\n\n::dia(#d1)\n\n::dia(#d2)",
         [](FlowBook& book, BookTreeEnv&) {
             EXPECT_EQ(book.currentGoData, Find(book, "g1"));
             EXPECT_EQ(book.diagrams.Length(), 2);
             BookElement more(String8("::go(#g2) sz=9"));
             Flow* added = book.AddElement(more);
             EXPECT_EQ(added, Find(book, "g2"));
             EXPECT_EQ(book.diagrams.Length(), 0);
             EXPECT_EQ(book.currentDiagram, Find(book, "d2"));  // the current diagram stays
             BookElement dia(String8("::fig(#d3)"));
             auto* figure = dynamic_cast<FlowDiagram*>(book.AddElement(dia));
             ASSERT_NE(figure, nullptr);
             EXPECT_TRUE(figure->isFig);
             EXPECT_EQ(book.diagrams.First(), figure);
             // Game data and diagrams holding only defaults write back as read.
             EXPECT_TRUE(Has(WriteText(book), "::go(#g1) sz=9\n\n::dia(#d1)")) << WriteText(book);
         }},
        {"the four links",
         "::book(#b1)\n\n::chapter(#c1)\n\n::dia(#web) href=http://x.org\n\n"
         "::dia(#id) href=target\n\n::dia(#lang) href=ja\n\n::dia(#none) href=nowhere\n\n"
         "::img(#pic) href=nowhere\n\n::chapter(#c2)\n\n::p(#target) Far away.",
         [](FlowBook& book, BookTreeEnv&) {
             for (const char* id : {"web", "id", "lang"}) {
                 EXPECT_TRUE(static_cast<FlowDiagram*>(Find(book, id))->linkValid) << id;
             }
             EXPECT_FALSE(static_cast<FlowDiagram*>(Find(book, "none"))->linkValid);
             EXPECT_FALSE(static_cast<FlowImage*>(Find(book, "pic"))->linkValid);
         }},
        {"running headers",
         "::book(#b1)\n\n::chapter(#c1)\n\n::h3(#a) First\n\n::h3(#b) Later\n\n::h1(#c) One\n\n"
         "::h2(#d) Two\n\n::p(#e) Text\n\n::chapter(#c2)\n\n::p(#f) Text\n\n::h3(#g) Not first",
         [](FlowBook& book, BookTreeEnv&) {
             std::string marked;
             for (const char* id : {"a", "b", "c", "d", "e", "f", "g"}) {
                 if (static_cast<FlowPara*>(Find(book, id))->runningHead) marked += id;
             }
             EXPECT_EQ(marked, "acd");
         }},
        {"mybook_notes", "::book(#mybook_notes)\n\nA note.",
         [](FlowBook& book, BookTreeEnv&) {
             EXPECT_EQ(Str(book.element.id), "mybook");
             EXPECT_TRUE(book.notesBook);
         }},
        {"hidden comments with a shown note", "::book(#b1)\n\n::chapter(#c1)\n\n::c(#rem) Remark",
         [](FlowBook& book, BookTreeEnv&) {
             HangNote(*Find(book, "rem"), "My note", "nt");
             EXPECT_EQ(BlockList(book, false, false), "book#b1\nchapter#c1\nnote#nt:My note\n");
             EXPECT_EQ(BlockList(book, false, true),
                       "book#b1\nchapter#c1\ncomment#rem:Remark\nnote#nt:My note\n");
         }},
        {"cover names", "::book(#b1)",
         [](FlowBook& book, BookTreeEnv&) {
             String8 name;
             book.CoverImageName(kLanguageEnglish, name);
             EXPECT_EQ(Str(name), "b1_cover.jpg");
             book.CoverImageName(kLanguageNeutral, name);
             EXPECT_EQ(Str(name), "b1_cover.jpg");
             book.CoverImageName(kLanguageJapanese, name);
             EXPECT_EQ(Str(name), "b1_ja_cover.jpg");
             book.cover = "front.png";
             book.CoverImageName(kLanguageJapanese, name);
             EXPECT_EQ(Str(name), "front.png");
         }},
        {"include of paragraphs",
         "::book(#b1)\n\n::chapter(#c1)\n\n::include url=\"two.txt\"\n\nAfter.",
         [](FlowBook& book, BookTreeEnv&) {
             EXPECT_EQ(WrittenOutline(book),
                       "book book#b1 0\n  chapter chapter#c1 0\n    include include# 0\n"
                       "    paragraph p#i1 1\n    paragraph p#i2 2\n    include end include# 0\n"
                       "    paragraph p# 3\n");
             const std::string written = WriteText(book);
             EXPECT_TRUE(Has(written, "::include url=\"two.txt\"")) << written;
             EXPECT_FALSE(Has(written, "Included")) << written;
             EXPECT_TRUE(Has(written, "After.")) << written;
         }},
        {"include of a chapter",
         "::book(#b1)\n\n::chapter(#c1)\n\n::include url=\"chapter.txt\"\n\nAfter.",
         [](FlowBook& book, BookTreeEnv&) {
             ASSERT_EQ(book.Chapters().size(), 2u);
             FlowChapter* included = ChapterAt(book, 1);
             EXPECT_EQ(Str(included->element.id), "inc");
             // The end marker and what follows the include belong to the included chapter.
             EXPECT_EQ(Outline(*included),
                       "chapter chapter#inc 0\n  paragraph p# 0\n  include end include# 0\n"
                       "  paragraph p# 1\n");
             const std::string written = WriteText(book);
             EXPECT_FALSE(Has(written, "::chapter(#inc)")) << written;
             EXPECT_TRUE(Has(written, "After.")) << written;
         }},
        {"include of a missing file",
         "::book(#b1)\n\n::chapter(#c1)\n\n::include url=\"missing.txt\"\n\nAfter.",
         [](FlowBook& book, BookTreeEnv& env) {
             Flow* heading = ChildAt(*ChapterAt(book, 0), 1);
             EXPECT_EQ(static_cast<FlowPara*>(heading)->level, 2);
             EXPECT_EQ(Str(heading->element.Errors()),
                       "could not open include file: " + env.Path("missing.txt"));
             EXPECT_TRUE(Has(BlockList(book, true, false), "::include"));
             EXPECT_FALSE(Has(WriteText(book), "could not"));
             EXPECT_FALSE(Has(WriteText(book), "::h2"));
         }},
        {"a comment in style 20", "::book(#b1)\n\n::c(#rem) Check this **again**  ",
         [](FlowBook& book, BookTreeEnv&) {
             auto* comment = static_cast<FlowComment*>(Find(book, "rem"));
             EXPECT_EQ(Str(comment->paragraph.Text()), "Check this **again**");
             EXPECT_EQ(DescribeRuns(comment->paragraph), "s20[0,20)");
             EXPECT_FALSE(Has(BlockList(book, false, false), "comment"));
             EXPECT_TRUE(Has(WriteText(book), "::c(#rem) Check this **again**"));
         }},
        {"anchor intro+2",
         "::book(#b1)\n\n::chapter(#intro)\n\n::p(#en) English.\n\n::p_ja(#ja) Japanese.\n\n"
         "::dia(#d1)",
         [](FlowBook& book, BookTreeEnv&) {
             EXPECT_EQ(Anchor(book, Find(book, "en")), "intro+1");
             EXPECT_EQ(Anchor(book, Find(book, "ja")), "intro+1");
             EXPECT_EQ(Anchor(book, Find(book, "d1")), "intro+2");
         }},
        {"anchors p1+n and ch_auto_3",
         "::book(#b1)\n\n::chapter(#c1)\n\n::chapter\n\n::p(#p1) One.\n\nTwo.\n\n::chapter\n\n"
         "First.\n\nSecond.",
         [](FlowBook& book, BookTreeEnv&) {
             EXPECT_EQ(Anchor(book, ChildAt(*ChapterAt(book, 1), 1)), "p1+2");
             EXPECT_EQ(Anchor(book, ChildAt(*ChapterAt(book, 2), 1)), "ch_auto_3+2");
             EXPECT_EQ(book.FindFlowByAnchor("ch_auto_3", 2, English()),
                       ChildAt(*ChapterAt(book, 2), 1));
         }},
        {"merging twice, by the book's languages, intro+9 and nochapter+1",
         "::book(#b1)\n\n::chapter(#intro)\n\n::p(#en) English.\n\n::p_ja(#ja) Japanese.\n\n"
         "::dia(#d1)\n\n::p(#p3) Three.\n\n::p(#p4) Four.\n\n::p(#p5) Five.",
         [](FlowBook& book, BookTreeEnv&) {
             BookPtr notes = ReadBook(
                 "::book(#b1) notes=1\n\n::p(#n1) loc=\"intro+2\"\nOn the diagram.\n\n"
                 "::p(#n2) loc=\"intro+1\"\nOn English.\n\n::p(#n3) loc=\"intro+9\"\nAt the end.");
             bool notFound = true;
             EXPECT_EQ(book.MergeNotes(*notes, &notFound), 3);
             EXPECT_FALSE(notFound);
             EXPECT_EQ(Find(book, "n1")->parent, Find(book, "d1"));
             EXPECT_EQ(Find(book, "n2")->parent, Find(book, "en"));
             EXPECT_EQ(Find(book, "ja")->ChildCount(), 0);
             EXPECT_EQ(Find(book, "n3")->parent, Find(book, "p5"));
             EXPECT_TRUE(Find(book, "n1")->IsNote());
             EXPECT_EQ(book.MergeNotes(*notes, &notFound), 0);  // nothing twice
             EXPECT_EQ(Find(book, "d1")->ChildCount(), 1);
             BookPtr lost = ReadBook("::book(#b1) notes=1\n\n::p(#n4) loc=\"nochapter+1\"\nLost.");
             EXPECT_EQ(book.MergeNotes(*lost, &notFound), 0);
             EXPECT_TRUE(notFound);
         }},
        {"b1_notes", "::book(#b1)\n\n::chapter(#intro)\n\n::p(#en) English.\n\n::p(#two) Two.",
         [](FlowBook& book, BookTreeEnv&) {
             HangNote(*Find(book, "two"), "Mine.", "nt");
             BookPtr notes(book.ExtractNotes());
             const std::string text = WriteText(*notes);
             EXPECT_EQ(text, "\n\n::book(#b1) notes=1\n\n::p(#nt) loc=\"intro+2\" Mine.") << text;
             String8 key;
             NotesKey(book, key);
             EXPECT_EQ(Str(key), "b1_notes");
             ASSERT_EQ(StoreNotes(book), NotesStoreResult::kStored);
             auto* settings = dynamic_cast<FakeSystemHooks*>(gSystemHooks);
             ASSERT_NE(settings, nullptr);
             // Stored, the same notes announced as closed, and closed by their count.
             EXPECT_EQ(settings->textSettings["b1_notes"],
                       "\n\n::book(#b1) format=2 notes=1\n\n::p(#nt) loc=\"intro+2\" Mine.\n\n"
                       "::c 1 notes");
             settings->textSettings.erase("b1_notes");
         }},
        {"errors laid out are not written",
         "::book(#b1)\n\n::chapter(#c1)\n\n::p(#x) align=sideways\nText.",
         [](FlowBook& book, BookTreeEnv&) {
             EXPECT_TRUE(Has(BlockList(book, true, true), "error paragraph:align must be"));
             const std::string written = WriteText(book);
             EXPECT_FALSE(Has(written, "align must be")) << written;
             BookPtr again = ReadBook(written);
             EXPECT_FALSE(Has(Outline(*again), "error paragraph")) << Outline(*again);
         }},
    };
    for (const WorkedExample& example : examples) {
        SCOPED_TRACE(example.name);
        BookTreeEnv env;
        env.Put("plain.txt", "::p Included one.");
        env.Put("two.txt", "::p(#i1) Included one.\n\n::p(#i2) Included two.");
        env.Put("chapter.txt", "::chapter(#inc)\n\nIncluded text.");
        BookPtr book = ReadBook(example.source);
        ASSERT_NE(book, nullptr);
        example.check(*book, env);
    }
}

}  // namespace
