// The flow tree: parents and children, copies, languages up the tree, search by id, and the
// tree writer that leaves out notes, error paragraphs and included flows.
#include <gtest/gtest.h>

#include <string>

#include "FlowTestUtil.h"
#include "book/BookAttributeType.h"
#include "book/FlowInclude.h"
#include "book/FlowPara.h"
#include "foundation/FileStream.h"
#include "support/StdText.h"

namespace {

// A paragraph of text with an id, made without reading.
FlowPara* Para(const char* text, const char* id = "") {
    auto* para = new FlowPara();
    para->text = text;
    para->element.body = text;
    para->element.id = id;
    return para;
}

// The end marker the book puts after the flows of an included file.
FlowInclude* EndMarker() {
    auto* end = new FlowInclude();
    end->marker = FlowInclude::kEndMarker;
    return end;
}

std::string WriteTree(Flow& root) {
    FileStream out(String8("STRING"), FileStream::kWrite);
    int depth = 0;
    EXPECT_TRUE(root.WriteTree(out, depth));
    EXPECT_EQ(depth, 0);
    return Str(out.OutputText());
}

TEST(FlowTree, LanguagesComeFromTheNearestFlowThatHasThem) {
    const LanguageSet english_neutral((1u << kLanguageEnglish) | 1u);
    const struct {
        uint32_t book, chapter, para;
        uint32_t expected;
    } cases[] = {
        {0, 0, 0, english_neutral.Mask()},
        {1u << kLanguageFrench, 0, 0, 1u << kLanguageFrench},
        {1u << kLanguageFrench, 1u << kLanguageGerman, 0, 1u << kLanguageGerman},
        {1u << kLanguageFrench, 1u << kLanguageGerman, 1u << kLanguageJapanese,
         1u << kLanguageJapanese},
    };
    for (const auto& c : cases) {
        FlowFixture fixture;
        fixture.book.SetLanguages(LanguageSet(c.book));
        fixture.chapter->SetLanguages(LanguageSet(c.chapter));
        FlowPara* para = Para("x");
        para->SetLanguages(LanguageSet(c.para));
        fixture.chapter->AddFlow(para);
        EXPECT_EQ(para->GetLanguages().Mask(), c.expected) << c.book << " " << c.para;
    }
    FlowPara alone;
    EXPECT_EQ(alone.GetLanguages(), english_neutral);
}

TEST(FlowTree, FindByIdSearchesInPreOrderFromTheFlowItself) {
    FlowFixture fixture;
    FlowPara* first = Para("a", "x");
    fixture.chapter->AddFlow(first);
    FlowPara* note = Para("n", "y");
    first->AddChild(note);
    FlowPara* second = Para("b", "y");
    fixture.chapter->AddFlow(second);
    EXPECT_EQ(fixture.book.FindById("b1"), &fixture.book);
    EXPECT_EQ(fixture.book.FindById("ch"), fixture.chapter);
    EXPECT_EQ(fixture.book.FindById("y"), note);  // the child of the first before the second
    EXPECT_EQ(second->FindById("y"), second);
    EXPECT_EQ(fixture.book.FindById("z"), nullptr);
    // Most flows have no id: an empty id names none of them.
    EXPECT_EQ(fixture.book.FindById(""), nullptr);
    EXPECT_EQ(note->GetChapter(), fixture.chapter);
    EXPECT_EQ(note->GetBook(), &fixture.book);
    EXPECT_EQ(fixture.chapter->GetChapter(), nullptr);  // the flow itself is not considered
    EXPECT_EQ(fixture.book.GetBook(), nullptr);
}

TEST(FlowTree, ChildrenAreInsertedDeletedAndCopiedWithTheirParent) {
    FlowFixture fixture;
    FlowChapter& chapter = *fixture.chapter;
    FlowPara* a = Para("a", "a");
    FlowPara* c = Para("c", "c");
    chapter.AddFlow(a);
    chapter.AddFlow(c);
    chapter.InsertChildBefore(c, Para("b", "b"));
    chapter.InsertChildBefore(a, Para("0", "0"));
    chapter.InsertChildBefore(nullptr, Para("d", "d"));
    std::string order;
    for (ListOf<Flow>::Iterator it(chapter.Children()); it; ++it) {
        order += Str((*it)->element.id);
        EXPECT_EQ((*it)->parent, &chapter);
    }
    EXPECT_EQ(order, "0abcd");
    EXPECT_EQ(a->seq, 0);
    EXPECT_EQ(c->seq, 1);

    // A flow that is not a child is neither removed nor deleted (ASan would see a double free).
    FlowPara stranger;
    chapter.DeleteChild(&stranger);
    chapter.DeleteChild(nullptr);
    EXPECT_EQ(chapter.ChildCount(), 5);
    chapter.DeleteChild(a);
    EXPECT_EQ(chapter.ChildCount(), 4);

    c->AddChild(Para("note", "n"));
    c->element.attributes.SetString(bookattr::href, "x");
    std::unique_ptr<Flow> copy(c->Clone());
    EXPECT_EQ(copy->parent, nullptr);
    EXPECT_EQ(copy->seq, 0);
    ASSERT_EQ(copy->ChildCount(), 1);
    EXPECT_EQ(copy->Children().First()->parent, copy.get());
    EXPECT_NE(copy->Children().First(), c->Children().First());
    EXPECT_EQ(Str(copy->element.attributes.GetString(bookattr::href)), "x");
    EXPECT_EQ(Str(static_cast<FlowPara*>(copy.get())->text), "c");

    chapter.Clear();
    EXPECT_EQ(chapter.ChildCount(), 0);
    EXPECT_EQ(chapter.parent, nullptr);
    EXPECT_EQ(chapter.element.type, 0);
    chapter.parent = &fixture.book;  // the book still owns it
}

TEST(FlowTree, WriterLeavesOutNotesErrorParagraphsAndIncludedFlows) {
    FlowFixture fixture;
    FlowChapter& chapter = *fixture.chapter;
    FlowPara* kept = Para("kept");
    chapter.AddFlow(kept);
    FlowPara* note = Para("my note");
    note->SetNote(true);
    kept->AddChild(note);
    kept->element.AppendError("bad thing");
    kept->AddChild(FlowPara::MakeErrorParagraph(kept));
    auto* include = new FlowInclude();
    include->url = "outer.folian";
    include->element.attributes.SetString(bookattr::url, include->url);
    chapter.AddFlow(include);
    chapter.AddFlow(Para("from outer"));
    auto* inner = new FlowInclude();
    inner->url = "inner.folian";
    chapter.AddFlow(inner);
    chapter.AddFlow(Para("from inner"));
    chapter.AddFlow(EndMarker());  // end of inner
    chapter.AddFlow(Para("outer again"));
    chapter.AddFlow(EndMarker());  // end of outer
    chapter.AddFlow(Para("after"));

    const std::string written = WriteTree(fixture.book);
    for (const char* absent : {"my note", "bad thing", "from outer", "from inner", "outer again"}) {
        EXPECT_EQ(written.find(absent), std::string::npos) << absent << "\n" << written;
    }
    for (const char* present : {"kept", "url=\"outer.folian\"", "after"}) {
        EXPECT_NE(written.find(present), std::string::npos) << present << "\n" << written;
    }
    // Written twice, the same: writing adds nothing (the error text stays out of the book).
    EXPECT_EQ(WriteTree(fixture.book), written);

    // An end marker without its start does not hide what follows.
    FlowFixture damaged;
    damaged.chapter->AddFlow(EndMarker());
    damaged.chapter->AddFlow(Para("still here"));
    EXPECT_NE(WriteTree(damaged.book).find("still here"), std::string::npos);
    // Nor does an include without url: it names no file, so nothing after it was read from one.
    FlowFixture bare;
    bare.chapter->AddFlow(new FlowInclude());
    bare.chapter->AddFlow(Para("written"));
    const std::string bareText = WriteTree(bare.book);
    EXPECT_NE(bareText.find("::include"), std::string::npos) << bareText;
    EXPECT_NE(bareText.find("written"), std::string::npos) << bareText;
}

}  // namespace
