// The book view under a seeded storm, with the real text engine and a formatting worker per
// processor: the visible area resized, the font size and the column count changed, notes added,
// edited and deleted, jumps and page turns, merges taken at random moments, while the book's
// pictures arrive from a local HTTPS server on the network thread. Once the pictures are in and
// everything is merged, the pages equal those of a fresh layout of the book as it then stands,
// formatted at once, and each page view shows the views a page view of that fresh layout
// shows. At most five page views exist after every step, each at its page's place. Built with
// ThreadSanitizer too (scripts/tsan.sh --reader).
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "ReaderTestEnvironment.h"
#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowPara.h"
#include "foundation/MainQueue.h"
#include "foundation/Options.h"
#include "reader/CgBookView.h"
#include "reader/TgBookPageView.h"
#include "reader/TgGoPageLayout.h"
#include "store/BookImageLoader.h"
#include "support/GeneratedBook.h"
#include "support/StoreTestEnv.h"

namespace {

constexpr int kPictures = 5;

std::string PictureName(int i) { return "kv0001_pic" + std::to_string(i) + ".png"; }

// The generated book with its pictures named as the store's book images.
std::string BookSource(uint32_t seed) {
    GeneratedBookShape shape;
    shape.chapters = 3;
    shape.sectionsPerChapter = 3;
    shape.flowsPerSection = 8;
    shape.seed = seed;
    std::string source = GeneratedBookSource(shape);
    for (int i = 0; i < kPictures; ++i) {
        const std::string from = "pic" + std::to_string(i) + ".jpg";
        for (size_t at = source.find(from); at != std::string::npos; at = source.find(from, at))
            source.replace(at, from.size(), PictureName(i));
    }
    return source;
}

// Each view of a page: its kind and frame, in subview order.
std::string DescribePage(const TgBookPageView& page) {
    std::string out = "page " + std::to_string(page.getPageNumber()) + "\n";
    for (const View* v : page.subviews()) {
        const ViewRect r = v->frame();
        out += std::string(typeid(*v).name()) + " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " +
               std::to_string(r.width) + "x" + std::to_string(r.height) + "\n";
    }
    return out;
}

const char* const kNoteTexts[] = {
    "Check this again.",
    "A longer note of the reader, written while the book was being laid out, that runs over "
    "more than one line in every format.",
};

class BookViewStressTest : public BookViewTestBase {};

TEST_F(BookViewStressTest, StormEndsLikeAFreshLayout) {
    // The pictures, each of its own size, served slowly so that they arrive during the storm.
    LocalHttpsServer server;
    std::vector<CatalogueFile> files;
    for (int i = 0; i < kPictures; ++i) files.push_back({PictureName(i), MakePng(60 + 40 * i, 200 - 30 * i, 50)});
    server.Get("/books/images/(.*)", [&files](const httplib::Request& request, httplib::Response& response) {
        for (const CatalogueFile& file : files)
            if (file.name == request.matches[1].str()) return response.set_content(file.bytes, "image/png");
        response.status = 404;
    });
    server.SetHandlerDelay(30);
    server.Start();
    StoreTestEnv env(server.Host(), 20);
    env.InstallCatalogue(CatalogueXml(1, files, {}));

    const std::unique_ptr<FlowBook> book(ReadFlowBookFromString(String8(BookSource(17).c_str())));
    ASSERT_TRUE(book);
    auto view = std::make_unique<CgBookView>(ViewRect{0, 0, 600, 800});
    view->initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
    view->setVisibleSize(600, 800);
    TgGoPageLayout* layout = view->goPageLayout();

    std::vector<Flow*> anchors;
    for (const auto& block : layout->GetBlocks()) {
        const FlowPara* para = block->GetFlowPara();
        if (para && para->level == 0 && dynamic_cast<BookBlockText*>(block.get())) anchors.push_back(block->flow);
    }
    ASSERT_FALSE(anchors.empty());
    std::vector<FlowPara*> notes;

    struct Size {
        double width, height;
    };
    const Size sizes[] = {{600, 800}, {1000, 700}, {400, 700}, {900, 1000}, {700, 1000}};
    std::mt19937 random(17);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    for (int step = 0; step < 600; ++step) {
        const size_t kind = pick(100);
        if (kind < 12) {
            const Size& s = sizes[pick(std::size(sizes))];
            view->setVisibleSize(s.width, s.height);
        } else if (kind < 20) {
            Options::SetInt(kOptBookFontSize, 11 + static_cast<int>(pick(4)));
        } else if (kind < 26) {
            // The column command: the option, the view's count, a new layout of the pages.
            const int columns = 1 + static_cast<int>(pick(3));
            Options::SetInt(kOptBookNumColumns, columns);
            view->setNumColumns(columns);
            view->forceLayout();
        } else if (kind < 34) {
            auto* note = new FlowPara();
            note->SetNote(true);
            note->SetText(kNoteTexts[pick(std::size(kNoteTexts))]);
            anchors[pick(anchors.size())]->AddChild(note);
            layout->InsertNoteBlocks(note);
            notes.push_back(note);
            view->layoutSubviews();
        } else if (kind < 38 && !notes.empty()) {
            layout->EditNoteText(notes[pick(notes.size())], kNoteTexts[pick(std::size(kNoteTexts))]);
            view->layoutSubviews();
        } else if (kind < 42 && !notes.empty()) {
            const size_t i = pick(notes.size());
            FlowPara* note = notes[i];
            for (const auto& block : layout->GetBlocks()) {
                if (block->flow != note) continue;
                layout->DeleteBlock(block.get());
                break;
            }
            note->parent->DeleteChild(note);
            notes.erase(notes.begin() + static_cast<long>(i));
            view->layoutSubviews();
        } else if (kind < 55) {
            // A jump: the page is formatted at once and shown.
            const int pages = layout->NumberOfPages();
            FolianPosition target = layout->PositionOfPage(1 + static_cast<int>(pick(static_cast<size_t>(pages))));
            view->updateSubviewsForPosition(target);
            layout->GoToPosition(target, pick(2) == 1);
        } else if (kind < 65) {
            if (pick(2))
                view->goToNextPage();
            else
                view->goToPreviousPage();
        } else if (kind < 70) {
            view->boundsDidChange(static_cast<double>(pick(40000)));
        } else {
            (void)MainQueue::Drain();
        }
        const std::vector<TgBookPageView*> pages = view->pageViews();
        ASSERT_LE(pages.size(), 5u) << "step " << step;
        const int width = layout->GetFormat().width;
        for (const TgBookPageView* page : pages)
            ASSERT_EQ(page->frame().x, (page->getPageNumber() - 1) * static_cast<double>(width)) << "step " << step;
    }

    // Every picture in: its handlers, the layout's first, have run by the time ours do.
    CallCounter arrived;
    int waiting = 0;
    for (int i = 0; i < kPictures; ++i)
        if (!BookImageLoader::GetBookImage(PictureName(i), [&arrived](BookImage) { arrived.Add(); })) ++waiting;
    ASSERT_TRUE(arrived.Wait(waiting));
    for (int i = 0; i < kPictures; ++i) ASSERT_NE(BookImageLoader::GetBookImage(PictureName(i), [](BookImage) {}), nullptr) << i;
    (void)MainQueue::Drain();
    view->forceLayoutAndFormatAll();
    EXPECT_FALSE(layout->HasUnformattedSections());
    EXPECT_EQ(server.Count("/books/images/(.*)"), kPictures) << "each picture fetched once";

    TgGoPageLayout fresh(book.get(), false, false, false, std::weak_ptr<PageLayoutOwner>(), EnglishOnly());
    std::vector<int> unused;
    (void)fresh.SetFormatAndQueue(layout->GetFormat(), unused);
    fresh.FormatAll();
    EXPECT_EQ(DumpLayoutPages(*layout), DumpLayoutPages(fresh));
    const FolianFormat& format = layout->GetFormat();
    ASSERT_FALSE(view->pageViews().empty());
    for (const TgBookPageView* page : view->pageViews()) {
        TgBookPageView again(page->frame());
        again.initForLayout(&fresh, page->getPageNumber(), view->statusBarIsActive());
        EXPECT_EQ(DescribePage(*page), DescribePage(again)) << format.width << " x " << format.height;
    }
    view.reset();
    (void)MainQueue::Drain();
}

}  // namespace
