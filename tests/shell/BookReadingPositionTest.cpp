// The reading position survives: saved in one layout of a book, restored in a layout of a newer
// version of it (a paragraph inserted in an earlier chapter, notes added, another page format),
// both in one process and across two runs through the real settings store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "book/BookTreeTestUtil.h"
#include "book/DiagramTestUtil.h"
#include "book/PageTestUtil.h"
#include "book/BookBlock.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "foundation/Options.h"
#include "platform/LinuxHooks.h"
#include "shell/CoreModules.h"
#include "support/ChildRun.h"
#include "support/FixedAdvanceLayout.h"
#include "support/ScopedEnv.h"
#include "support/ShortLanguages.h"
#include "support/StdText.h"

namespace {

constexpr const char* kChildModeVar = "FOLIANS_TEST_READING_POSITION_RUN";
constexpr const char* kTarget = "The target paragraph: count the liberties before you choose the move.";
constexpr int kOffset = 17;

// Three chapters; the newer version has a paragraph more in the first one.
std::string Lessons(bool newer) {
    std::string source = "::book(#lessons) format=1\ntitle=\"Lessons\"\n\n"
                         "::chapter(#a)\n::h1 Opening\n\nFirst paragraph of the opening.\n\n";
    if (newer) source += "An inserted paragraph that moves every later block.\n\n";
    source += "Second paragraph of the opening.\n\n"
              "::chapter(#b)\n::h1 Middle\n\nThe middle game begins.\n\nIt goes on.\n\n"
              "::chapter(#c)\n::h1 End\n\nThe endgame.\n\n" + std::string(kTarget) +
              "\n\nThe last words.\n";
    return source;
}

// The newer book with a note under the first paragraph of chapters a and b.
std::unique_ptr<FlowBook> NewerBookWithNotes() {
    std::unique_ptr<FlowBook> book = ReadBook(Lessons(true));
    if (!book) return book;
    for (FlowChapter* chapter : book->Chapters()) {
        if (chapter->element.id == "c") continue;
        Flow* anchor = chapter->children.Nth(1);  // the paragraph after the heading
        auto* note = new FlowPara();
        note->SetNote(true);
        note->SetText(String8("My note."));
        anchor->AddChild(note);
    }
    return book;
}

std::unique_ptr<FixedAdvanceLayout> LayOut(FlowBook* book, PageFormatKind kind) {
    auto layout = std::make_unique<FixedAdvanceLayout>();
    layout->BuildFromBook(book, false, false, false, English());
    std::vector<int> queued;
    (void)layout->SetFormatAndQueue(MakePageFormat(kind), queued);
    return layout;
}

// The position of the target paragraph at kOffset in layout.
FolianPosition TargetPosition(const FolianLayout& layout) {
    for (const auto& block : layout.GetBlocks()) {
        const FlowPara* para = block->GetFlowPara();
        if (para && para->paragraph.Text() == kTarget) {
            FolianPosition p = layout.PositionOfBlock(block.get());
            p.m_textOffset = kOffset;
            return p;
        }
    }
    return FolianPosition{};
}

// Saves the target position of the older book in one column; the block number it had.
int SaveInOlderBook() {
    std::unique_ptr<FlowBook> book = ReadBook(Lessons(false));
    EXPECT_NE(book, nullptr);
    if (!book) return -1;
    auto layout = LayOut(book.get(), PageFormatKind::OneColumn);
    FolianPosition p = TargetPosition(*layout);
    EXPECT_TRUE(p.IsReal());
    layout->GoToPosition(p, true);
    return p.m_blockNumber;
}

// Restores in the newer book in two columns: the same flow and offset, at another block number.
void ExpectRestoredInNewerBook(int oldBlockNumber) {
    std::unique_ptr<FlowBook> book = NewerBookWithNotes();
    ASSERT_NE(book, nullptr);
    auto layout = LayOut(book.get(), PageFormatKind::TwoColumns);
    layout->RestoreReadingPosition();
    const FolianPosition expected = TargetPosition(*layout);
    EXPECT_EQ(layout->current, expected);
    EXPECT_EQ(layout->current.m_textOffset, kOffset);
    EXPECT_EQ(layout->current.m_blockNumber, oldBlockNumber + 3);  // a paragraph and two notes
    EXPECT_TRUE(layout->IsPageFormatted(layout->CurrentPageNumber()));
}

TEST(BookReadingPositionTest, SurvivesANewerBookInAnotherFormat) {
    EnsureDiagramOptions();
    Options::SetText(kOptBookPositions, String8("other,#x,2"));
    const int old = SaveInOlderBook();
    EXPECT_EQ(Str(Options::GetText(kOptBookPositions)), "other,#x,2\tlessons,#c,3,17");
    ExpectRestoredInNewerBook(old);
    Options::SetText(kOptBookPositions, String8());
}

// One run of the test below, in a process of its own on the real hooks.
TEST(BookReadingPositionRun, Child) {
    const char* mode = getenv(kChildModeVar);
    if (mode == nullptr) GTEST_SKIP() << "runs only as a child of SurvivesTwoRuns";
    Options options;
    InstallLinuxHooks(XdgFolders::FromEnvironment(), LinuxUI::None);
    Options::UnregisterAll();
    ASSERT_TRUE(StartCoreOnHooks());
    if (std::string(mode) == "save") {
        EXPECT_EQ(SaveInOlderBook(), 8);  // after Opening, 2 paragraphs, Middle, 2, End, The endgame
    } else {
        ExpectRestoredInNewerBook(8);
    }
    ExitCoreModules();
    Options::UnregisterAll();
}

TEST(BookReadingPositionTest, SurvivesTwoRuns) {
    ScratchFolder temp;
    const std::string base = RootOf(temp);
    ASSERT_EQ(RunTestInChild(base, "test_book", "BookReadingPositionRun.Child", kChildModeVar, "save"), 0);
    const std::string settings = ReadWholeFile(base + "/config/settings.json");
    EXPECT_NE(settings.find("\"BookPositions\": \"lessons,#c,3,17\""), std::string::npos) << settings;
    ASSERT_EQ(RunTestInChild(base, "test_book", "BookReadingPositionRun.Child", kChildModeVar, "restore"), 0);
}

}  // namespace
