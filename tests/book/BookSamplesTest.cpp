// The sample books of samples/books: each reads with exactly the messages it is meant to have;
// read, write, read gives the same tree (flow classes, elements, sequence numbers); write,
// read, write gives the same bytes; and random notes hung under their content flows are
// stored, restored into a fresh copy and land where they were; the book in three languages
// shows each language chosen in the Book Language menu, and only that one where it is
// translated.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "book/BookBlock.h"
#include "book/BookNotes.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "foundation/Hooks.h"
#include "support/FakeHooks.h"
#include "support/FixedAdvanceLayout.h"
#include "support/ShortLanguages.h"
#include "support/StdText.h"

namespace {

const std::string kSamplesDir = FOLIANS_SOURCE_DIR "/samples/books/";

struct Sample {
    const char* file;
    std::vector<std::string> messages;  // "line N: text"; "{dir}" is the books folder
};

const Sample kSampleBooks[] = {
    {"shape-lessons.folian", {}},
    {"life-and-death.folian", {}},
    {"endgame-notes.folian", {}},
    {"three-tongues.folian", {}},
    {"broken.folian",
     {"line 1: second book element ignored, only attributes the first lacks taken: line 75",
      "line 56: chapter ID needs to be unique: br1", "line 61: chapter without ID",
      "line 64: align must be left, right, or center", "line 67: comments can't be empty",
      "line 69: could not open include file: {dir}shared/missing.folian",
      "line 71: include file outside the book's folder: ../outside.folian",
      "line 3: include file already being read: {dir}broken.folian > {dir}shared/loop-a.folian > "
      "{dir}shared/loop-b.folian > {dir}shared/loop-a.folian",
      "line 77: style must be normal, text, block, indent, hanging, or bullet"}},
};

BookPtr ReadSample(const std::string& file) {
    return BookPtr(
        ReadFlowBookFromFile(String8((kSamplesDir + file).c_str()), String8(kSamplesDir.c_str())));
}

// Why the two trees differ ("" when they have the same flow classes, elements (as text carries
// them) and sequence numbers, notes and error paragraphs left out).
std::string Difference(const Flow& a, const Flow& b, const std::string& where = "book") {
    if (std::string(FlowKindName(a)) != FlowKindName(b)) {
        return where + ": " + FlowKindName(a) + " / " + FlowKindName(b);
    }
    if (a.seq != b.seq) return where + ": seq " + std::to_string(a.seq) + " / " + std::to_string(b.seq);
    String8 why;
    if (!a.element.SameAs(b.element, &why)) return where + ": " + Str(why);
    std::vector<const Flow*> left, right;
    for (ListOf<Flow>::Iterator it(a.Children()); it; ++it) {
        if (!(*it)->IsNote() && !(*it)->IsErrorParagraph()) left.push_back(*it);
    }
    for (ListOf<Flow>::Iterator it(b.Children()); it; ++it) {
        if (!(*it)->IsNote() && !(*it)->IsErrorParagraph()) right.push_back(*it);
    }
    if (left.size() != right.size()) return where + ": children " + std::to_string(left.size()) +
                                            " / " + std::to_string(right.size());
    for (size_t i = 0; i < left.size(); ++i) {
        std::string found = Difference(*left[i], *right[i], where + "/" + std::to_string(i));
        if (!found.empty()) return found;
    }
    return "";
}

TEST(BookSamples, ReadWithTheirMessagesAndWriteBackTheSame) {
    size_t total = 0;
    for (const Sample& sample : kSampleBooks) {
        SCOPED_TRACE(sample.file);
        total += ReadWholeFile(kSamplesDir + sample.file).size();
        BookPtr book = ReadSample(sample.file);
        ASSERT_NE(book, nullptr);
        std::vector<std::string> messages;
        for (const FlowMessage& message : CollectMessages(*book)) {
            messages.push_back("line " + std::to_string(message.line) + ": " + Str(message.text));
        }
        std::vector<std::string> expected = sample.messages;
        for (std::string& line : expected) {
            for (size_t at; (at = line.find("{dir}")) != std::string::npos;)
                line.replace(at, 5, kSamplesDir);
        }
        EXPECT_EQ(messages, expected);

        const std::string written = WriteText(*book);
        BookTreeEnv env;
        const std::string copy = env.Path("copy.folian");
        ASSERT_TRUE(WriteWholeFile(copy, written));
        BookPtr again(ReadFlowBookFromFile(String8(copy.c_str()), String8(kSamplesDir.c_str())));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Difference(*book, *again), "");
        EXPECT_EQ(WriteText(*again), written);
        // Laid out with every message and comment shown, the book writes the same again.
        BookBlockList blocks;
        again->MakeBlocks(blocks, true, true, true, LanguageSet(~0u));
        EXPECT_GT(blocks.size(), 10u);
        EXPECT_EQ(WriteText(*again), written);
    }
    EXPECT_GT(total, 100u * 1024);
}

// The chapter and child index of a child of a chapter.
std::pair<int, int> PlaceOf(const Flow* flow) {
    const FlowChapter* chapter = flow->GetChapter();
    const FlowBook* book = flow->GetBook();
    return {book->Children().IndexOf(const_cast<FlowChapter*>(chapter)),
            chapter->Children().IndexOf(const_cast<Flow*>(flow))};
}

TEST(BookSamples, RandomNotesComeBackToTheirFlows) {
    BookTreeEnv env;
    auto* settings = dynamic_cast<FakeSystemHooks*>(gSystemHooks);
    ASSERT_NE(settings, nullptr);
    std::mt19937 random(31);
    for (const Sample& sample : kSampleBooks) {
        SCOPED_TRACE(sample.file);
        BookPtr book = ReadSample(sample.file);
        ASSERT_NE(book, nullptr);
        const LanguageSet languages = book->GetLanguages();
        // The content flows an anchor can name: those the book's own languages show, in a
        // chapter whose id no chapter before it has (broken.folian repeats one on purpose).
        std::vector<Flow*> places;
        for (FlowChapter* chapter : book->Chapters()) {
            for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
                if (!(*it)->IsContent() || !(*it)->GetLanguages().IntersectsOrNeutral(languages)) {
                    continue;
                }
                String8 id;
                int position = 0;
                ASSERT_TRUE(chapter->AnchorOf(*it, id, position));
                if (book->FindFlowByAnchor(id, position, languages) == *it) places.push_back(*it);
            }
        }
        ASSERT_FALSE(places.empty());
        std::vector<std::pair<std::string, std::pair<int, int>>> hung;
        for (int i = 0; i < 40; ++i) {
            Flow* place = places[random() % places.size()];
            auto* note = new FlowPara();
            MakeRandomNoteId(note->element.id.Edit(), book.get());
            note->text = String8(("Note " + std::to_string(i) + " *mine*").c_str());
            note->SetNote(true);
            place->AddChild(note);
            hung.emplace_back(Str(note->element.id), PlaceOf(place));
        }
        const std::string bookText = WriteText(*book);
        EXPECT_EQ(bookText.find("*mine*"), std::string::npos);
        ASSERT_EQ(StoreNotes(*book), NotesStoreResult::kStored);
        String8 key;
        NotesKey(*book, key);
        EXPECT_FALSE(settings->textSettings[Str(key)].empty());

        BookPtr fresh = ReadSample(sample.file);
        bool notFound = true;
        EXPECT_EQ(RestoreNotes(*fresh, &notFound), 40);
        EXPECT_FALSE(notFound);
        for (const auto& [id, place] : hung) {
            Flow* note = fresh->FindById(String8(id.c_str()));
            ASSERT_NE(note, nullptr) << id;
            EXPECT_TRUE(note->IsNote());
            EXPECT_EQ(PlaceOf(note->parent), place) << id;
        }
        EXPECT_EQ(RestoreNotes(*fresh, &notFound), 0);
        EXPECT_EQ(WriteText(*fresh), bookText);
        settings->textSettings.erase(Str(key));
    }
}

// The three-language sample in each language its book element names: the translated
// paragraphs and headings of the chosen language are laid out, their other versions are not,
// and text written in no language is shown in every one.
TEST(BookSamples, ThreeLanguageSampleShowsTheLanguageChosen) {
    EnsureDiagramOptions();
    BookPtr book = ReadSample("three-tongues.folian");
    ASSERT_NE(book, nullptr);
    const std::string intro[] = {"This opening paragraph goes into the implicit first chapter.",
                                 "Ce paragraphe entre dans le premier chapitre.",
                                 "この段落は最初の章に入ります。"};
    const std::string heading[] = {"Lesson 12: the false eye", "Leçon 12 : le faux œil",
                                   "第12課 欠け眼"};
    const int languages[] = {kEn, kFr, kJa};
    for (int chosen = 0; chosen < 3; ++chosen) {
        SCOPED_TRACE(chosen);
        FixedAdvanceLayout layout;
        layout.BuildFromBook(book.get(), false, false, false,
                             LanguageSet(LanguageSet::Bit(languages[chosen])));
        EXPECT_EQ(layout.GetBookLanguages().Mask(),
                  LanguageSet::Bit(kEn) | LanguageSet::Bit(kFr) | LanguageSet::Bit(kJa));
        String8 all;
        layout.GetAllText(all);
        const std::string text = Str(all);
        for (int other = 0; other < 3; ++other) {
            const bool shown = other == chosen;
            EXPECT_EQ(text.find(intro[other]) != std::string::npos, shown) << intro[other];
            EXPECT_EQ(text.find(heading[other]) != std::string::npos, shown) << heading[other];
        }
        EXPECT_NE(text.find("What this lesson covers"), std::string::npos);
        EXPECT_NE(text.find("Written and checked by the Folians authors."), std::string::npos);
    }
}

}  // namespace
