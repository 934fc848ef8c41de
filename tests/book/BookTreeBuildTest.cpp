// Building a book from code, the book's index of ids, and books from bad input: texts without
// elements, files that cannot be read or written.
#include <gtest/gtest.h>

#include <string>

#include "BookTreeTestUtil.h"
#include "FlowTestUtil.h"
#include "book/BookBlock.h"
#include "book/BookElementType.h"
#include "book/FlowChapter.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "book/ParagraphCheck.h"
#include "support/StdText.h"

namespace {

TEST(BookTreeBuild, AppendsGoToTheLastChapterWithTheirDefaults) {
    FlowBook book;
    book.element.id = "made";
    // Without a chapter, the first append makes one.
    FlowPara* title = book.AppendParagraph(String8("Title"), 1, nullptr);
    ASSERT_EQ(book.Chapters().size(), 1u);
    EXPECT_TRUE(title->pageBreak);
    EXPECT_EQ(title->align, 1);
    EXPECT_TRUE(title->keepWithNext);
    EXPECT_EQ(title->element.type, bookelem::h1);
    FlowImage* image = book.AppendImage();
    FlowPara* first = book.InsertParagraph(String8("Before the image"), 0, image);
    FlowChapter* second = book.AddChapter();
    FlowPara* sub = book.AppendParagraph(String8("Sub"), 6, nullptr);
    EXPECT_EQ(sub->GetChapter(), second);
    EXPECT_FALSE(sub->keepWithNext);
    EXPECT_EQ(sub->seq, 0);
    EXPECT_EQ(image->seq, 1);
    EXPECT_EQ(first->seq, 2);
    EXPECT_EQ(book.Chapters()[0]->Children().Nth(1), first);

    String8 texts;
    book.GetParagraphTexts(texts);
    EXPECT_EQ(Str(texts), "Title\nBefore the image\nSub");
    String8 ref;
    book.NextRefId(ref);
    EXPECT_EQ(Str(ref), "r0");
    book.NextRefId(ref);
    EXPECT_EQ(Str(ref), "r1");

    auto* data = new FlowGoData();
    second->AddFlow(data);
    auto* diagram = new FlowDiagram();
    second->AddFlow(diagram);
    book.SetCurrentGoData(data);
    book.SetCurrentDiagram(diagram);
    book.SetCurrentDiagram(nullptr);
    EXPECT_EQ(book.diagrams.Length(), 1);
    book.SetCurrentGoData(nullptr);
    EXPECT_EQ(book.diagrams.Length(), 0);

    // Written and read back: the same paragraphs under the same chapters.
    BookPtr again = ReadBook(WriteText(book));
    ASSERT_NE(again, nullptr);
    String8 againTexts;
    again->GetParagraphTexts(againTexts);
    EXPECT_EQ(Str(againTexts), Str(texts));
}

TEST(BookTreeBuild, IdsAreFoundThroughTheIndexAsTheBookChanges) {
    BookPtr book = ReadBook(
        "::book(#b)\n\n::chapter(#c1)\n\nSee <a href=\"later\">later</a>.\n\n::chapter(#c2)\n\n"
        "::p(#later) Here.");
    ASSERT_NE(book, nullptr);
    Flow* later = book->FindFlowById(String8("later"));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(book->FindFlowById(String8("b")), book.get());
    EXPECT_EQ(book->FindFlowById(String8("")), nullptr);
    // A link to a flow read after it is valid once the book is laid out.
    auto* linking = static_cast<FlowPara*>(book->Chapters()[0]->Children().First());
    linking->UpdateRuns(LanguageSet(1u << kLanguageEnglish));
    EXPECT_NE(Display(*linking).find("l1:later[4,9)+"), std::string::npos) << Display(*linking);

    // A flow added later is found; a deleted one is not; a changed id is found under its new
    // name once it is looked for.
    auto* added = new FlowPara();
    added->element.id = "added";
    book->Chapters()[1]->AddFlow(added);
    EXPECT_EQ(book->FindFlowById(String8("added")), added);
    book->Chapters()[1]->DeleteChild(added);
    EXPECT_EQ(book->FindFlowById(String8("added")), nullptr);
    later->element.id = "renamed";
    EXPECT_EQ(book->FindFlowById(String8("later")), nullptr);
    book->ForgetIds();
    EXPECT_EQ(book->FindFlowById(String8("renamed")), later);
}

TEST(BookTreeBuild, BadInputGivesNoBookOrAClearFailure) {
    BookTreeEnv env;
    for (const char* text : {"", "\n\n\n", "   \n\t\n"}) {
        EXPECT_EQ(ReadBook(text), nullptr) << "[" << text << "]";
    }
    EXPECT_EQ(ReadBookFile(env.Path("absent.folian")), nullptr);
    EXPECT_EQ(ReadBookFile(env.Path("")), nullptr);  // a folder
    env.Put("blank.folian", "\n\n");
    EXPECT_EQ(ReadBookFile(env.Path("blank.folian")), nullptr);

    // Bytes that are no text still make a book that writes and reads back the same.
    std::string junk = "::book(#j)\n\n::p \xff\xfe bad\n\n::chapter(#\x01)\n\n::c \x80";
    junk.push_back('\0');
    junk += "after the NUL";
    BookPtr book = ReadBook(junk);
    ASSERT_NE(book, nullptr);
    const std::string written = WriteText(*book);
    BookPtr again = ReadBook(written);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(WriteText(*again), written);

    // A file that cannot be written: false, and nothing is left behind.
    EXPECT_FALSE(book->WriteToFile(String8(env.Path("no/such/folder/book.folian").c_str())));
    EXPECT_TRUE(book->WriteToFile(String8(env.Path("book.folian").c_str())));
    EXPECT_EQ(ReadWholeFile(env.Path("book.folian")), written);
}

TEST(BookTreeBuild, FuzzFoundBooksLayOutSoundParagraphsAndWriteStably) {
    for (const char* name : {"booktree-unsound-paragraph", "booktree-repeated-book-attribute",
                             "booktree-implicit-chapter-names-book",
                             "diagram-repeated-break-takes-over", "diagram-size-moves-on-writing",
                             "diagram-base-found-writes-at", "diagram-repeated-size-with-base"}) {
        SCOPED_TRACE(name);
        const std::string bytes =
            ReadWholeFile(std::string(FOLIANS_SOURCE_DIR "/fuzz/regressions/") + name);
        ASSERT_FALSE(bytes.empty());
        String8 text;
        text.AssignBytes(bytes.data(), int(bytes.size()));
        std::unique_ptr<FlowBook> book(ReadFlowBookFromString(text));
        ASSERT_NE(book, nullptr);
        for (const uint32_t mask : {1u << kLanguageEnglish,
                                    (1u << kLanguageFrench) | (1u << kLanguageJapanese)}) {
            BookBlockList blocks;
            book->MakeBlocks(blocks, true, true, true, LanguageSet(mask));
            for (const auto& block : blocks) {
                const Paragraph* shown = block->GetParagraph();
                if (shown == nullptr) continue;
                String8 why;
                EXPECT_TRUE(ParagraphIsSound(*shown, &why))
                    << FlowKindName(*block->flow) << ": " << Str(why) << "\n" << Str(shown->Text());
            }
        }
        // Written, read and written again: the same bytes.
        const std::string written = WriteText(*book);
        BookPtr again = ReadBook(written);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(WriteText(*again), written);
    }
}

}  // namespace
