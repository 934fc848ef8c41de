// The reader's notes in the settings: a store keeps what it did not make. Notes stored by
// another copy of the book (another program) and notes whose place this edition of the book
// lacks stay in the stored text through every add, edit and removal made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BookTreeTestUtil.h"
#include "book/BookAttributeType.h"
#include "book/BookNotes.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "foundation/Hooks.h"
#include "support/FakeHooks.h"
#include "support/StdText.h"

namespace {

// The second edition adds a chapter; the first lacks it.
constexpr const char* kFirstEdition =
    "::book(#nb)\n\n::chapter(#one)\n\n::p(#p1) One.\n\n::p(#p2) Two.";
constexpr const char* kSecondEdition =
    "::book(#nb)\n\n::chapter(#one)\n\n::p(#p1) One.\n\n::p(#p2) Two.\n\n"
    "::chapter(#two)\n\n::p(#p3) Three.";

std::string& Stored() {
    return dynamic_cast<FakeSystemHooks&>(*gSystemHooks).textSettings["nb_notes"];
}

// The stored notes as "id@loc:text", sorted.
std::vector<std::string> StoredNotes() {
    std::vector<std::string> out;
    BookPtr notes = ReadBook(Stored());
    if (!notes) return out;
    const auto add = [&out](const Flow& flow) {
        const auto* para = dynamic_cast<const FlowPara*>(&flow);
        const BookAttribute* loc = flow.element.attributes.Find(bookattr::loc);
        if (para == nullptr || loc == nullptr) return;
        out.push_back(Str(flow.element.id.Get()) + "@" + Str(loc->value) + ":" + Str(para->text));
    };
    for (ListOf<Flow>::Iterator it(notes->Children()); it; ++it) {
        if (dynamic_cast<const FlowChapter*>(*it) == nullptr) {
            add(**it);
            continue;
        }
        for (ListOf<Flow>::Iterator n((*it)->Children()); n; ++n) add(**n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Hangs a note under the flow with id at, as the page does, and stores the book's notes.
void AddNote(FlowBook& book, const char* at, const char* id, const char* text) {
    auto* note = new FlowPara();
    note->SetText(String8(text));
    note->element.id = id;
    note->SetNote(true);
    Flow* flow = Find(book, at);
    ASSERT_NE(flow, nullptr) << at;
    flow->AddChild(note);
    ASSERT_EQ(StoreNotes(book), NotesStoreResult::kStored);
}

void EditNote(FlowBook& book, const char* id, const char* text) {
    auto* note = dynamic_cast<FlowPara*>(Find(book, id));
    ASSERT_NE(note, nullptr) << id;
    note->SetText(String8(text));
    ASSERT_EQ(StoreNotes(book), NotesStoreResult::kStored);
}

void DeleteNote(FlowBook& book, const char* id) {
    Flow* note = Find(book, id);
    ASSERT_NE(note, nullptr) << id;
    note->parent->DeleteChild(note);
    ASSERT_EQ(StoreNotes(book), NotesStoreResult::kStored);
}

using Notes = std::vector<std::string>;

// Issue 88: notes stored for a chapter a newer edition renamed or removed were dropped from
// the store by the next note added to the book.
TEST(BookNotesStore, NotesWhosePlaceTheEditionLacksAreKeptAndComeBack) {
    BookTreeEnv env;
    {
        BookPtr second = ReadBook(kSecondEdition);
        AddNote(*second, "p1", "n1", "On one.");
        AddNote(*second, "p3", "n3", "On three.");
    }
    const Notes lost = {"n3@two+1:On three."};
    BookPtr first = ReadBook(kFirstEdition);
    bool notFound = false;
    EXPECT_EQ(RestoreNotes(*first, &notFound), 1);
    EXPECT_TRUE(notFound);

    AddNote(*first, "p2", "n2", "On two.");
    EXPECT_EQ(StoredNotes(), (Notes{"n1@one+1:On one.", "n2@one+2:On two.", lost[0]}));
    EditNote(*first, "n1", "One, edited.");
    EXPECT_EQ(StoredNotes(), (Notes{"n1@one+1:One, edited.", "n2@one+2:On two.", lost[0]})) << Stored();
    DeleteNote(*first, "n1");
    DeleteNote(*first, "n2");
    EXPECT_EQ(StoredNotes(), lost) << Stored();

    // The chapter is back: so is its note.
    BookPtr again = ReadBook(kSecondEdition);
    EXPECT_EQ(RestoreNotes(*again, &notFound), 1);
    EXPECT_FALSE(notFound);
    ASSERT_NE(Find(*again, "n3"), nullptr);
    EXPECT_EQ(Find(*again, "n3")->parent, Find(*again, "p3"));
    Stored().clear();
}

// Issue 88: two copies of one book (two programs) storing in turn kept only the last one's
// notes. Each keeps the other's now, and a removal removes only the note removed.
TEST(BookNotesStore, TwoCopiesStoringInTurnKeepEachOthersNotes) {
    BookTreeEnv env;
    BookPtr a = ReadBook(kSecondEdition);
    BookPtr b = ReadBook(kSecondEdition);
    (void)RestoreNotes(*a, nullptr);
    (void)RestoreNotes(*b, nullptr);
    AddNote(*a, "p1", "a1", "A's first.");
    AddNote(*b, "p2", "b1", "B's first.");
    EXPECT_EQ(StoredNotes(), (Notes{"a1@one+1:A's first.", "b1@one+2:B's first."}));
    AddNote(*a, "p3", "a2", "A's second.");
    DeleteNote(*b, "b1");
    EXPECT_EQ(StoredNotes(), (Notes{"a1@one+1:A's first.", "a2@two+1:A's second."}));
    EditNote(*a, "a1", "A's first, edited.");
    AddNote(*b, "p1", "b2", "B's second.");
    EXPECT_EQ(StoredNotes(), (Notes{"a1@one+1:A's first, edited.", "a2@two+1:A's second.",
                                    "b2@one+1:B's second."}));
    // A third copy opened now shows them all.
    BookPtr c = ReadBook(kSecondEdition);
    EXPECT_EQ(RestoreNotes(*c, nullptr), 3);
    // One that held a stored note and removed it takes it out of the store.
    DeleteNote(*c, "a2");
    EXPECT_EQ(StoredNotes(), (Notes{"a1@one+1:A's first, edited.", "b2@one+1:B's second."}));
    Stored().clear();
}

// Two programs on one book (two sessions sharing a home), each with its own copy read from the
// store: each writes back only what it changed since it last read or wrote the store, so a
// note one removed stays removed and an edit stays, whatever the other stores afterwards; the
// later of two edits of one note wins.
TEST(BookNotesStore, TwoCopiesWriteBackOnlyWhatEachChanged) {
    struct Step {
        char copy;         // 'A' or 'B'
        char op;           // 'a' add, 'e' edit, 'd' delete, 's' store unchanged (a close),
                           // 'l' the store's text lost (the settings file replaced), 'n' a
                           // number stored instead, 'h' the stored text cut in half, 'c'
                           // its last three bytes cut off; 'r' the settings read again
                           // after another program's write, the stored notes found damaged
                           // ('R': found whole)
        const char* id;
        const char* text;  // add: "at:text"
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Notes stored;
    };
    const std::string n1 = "n1@one+1:First.", n2 = "n2@one+2:Second.", n3 = "n3@two+1:Third.";
    const std::vector<Case> cases = {
        {"A removes, B adds", {{'A', 'd', "n1", ""}, {'B', 'a', "b1", "p1:B's."}},
         {"b1@one+1:B's.", n2, n3}},
        {"A edits, B adds", {{'A', 'e', "n1", "A's text."}, {'B', 'a', "b1", "p2:B's."}},
         {"b1@one+2:B's.", "n1@one+1:A's text.", n2, n3}},
        {"A edits, B edits other", {{'A', 'e', "n1", "A's text."}, {'B', 'e', "n2", "B's text."}},
         {"n1@one+1:A's text.", "n2@one+2:B's text.", n3}},
        {"both edit one, B later", {{'A', 'e', "n2", "A's text."}, {'B', 'e', "n2", "B's text."}},
         {n1, "n2@one+2:B's text.", n3}},
        {"both edit one, A later", {{'B', 'e', "n2", "B's text."}, {'A', 'e', "n2", "A's text."}},
         {n1, "n2@one+2:A's text.", n3}},
        {"A edits, B removes later", {{'A', 'e', "n3", "A's text."}, {'B', 'd', "n3", ""}},
         {n1, n2}},
        {"A removes, B edits later", {{'A', 'd', "n3", ""}, {'B', 'e', "n3", "B's text."}},
         {n1, n2, "n3@two+1:B's text."}},
        {"each adds, edits and removes, then both close",
         {{'A', 'a', "a1", "p3:A's."}, {'B', 'a', "b1", "p1:B's."}, {'A', 'e', "n1", "A's text."},
          {'B', 'e', "n2", "B's text."}, {'A', 'd', "n3", ""}, {'B', 'd', "b1", ""},
          {'B', 's', "", ""}, {'A', 's', "", ""}},
         {"a1@two+1:A's.", "n1@one+1:A's text.", "n2@one+2:B's text."}},
        {"the same in the other order",
         {{'B', 'a', "b1", "p3:B's."}, {'A', 'a', "a1", "p1:A's."}, {'B', 'e', "n1", "B's text."},
          {'A', 'e', "n2", "A's text."}, {'B', 'd', "n3", ""}, {'A', 'd', "a1", ""},
          {'A', 's', "", ""}, {'B', 's', "", ""}},
         {"b1@two+1:B's.", "n1@one+1:B's text.", "n2@one+2:A's text."}},
        // With no notes text stored, every note of the book is written, unchanged ones too.
        {"the store lost, then A adds", {{'A', 'l', "", ""}, {'A', 'a', "a1", "p3:A's."}},
         {"a1@two+1:A's.", n1, n2, n3}},
        // Damaged by another program, the store says nothing of what was removed: no note both
        // showed is taken as removed, by the first to store or by the other after it.
        {"a number stored, then A and B add",
         {{'A', 'n', "", ""}, {'A', 'a', "a1", "p3:A's."}, {'B', 'a', "b1", "p1:B's."}},
         {"a1@two+1:A's.", "b1@one+1:B's.", n1, n2, n3}},
        {"the store cut in half, then A and B add",
         {{'A', 'h', "", ""}, {'A', 'a', "a1", "p3:A's."}, {'B', 'a', "b1", "p1:B's."}},
         {"a1@two+1:A's.", "b1@one+1:B's.", n1, n2, n3}},
        {"the store's last note cut short, then A and B add",
         {{'A', 'c', "", ""}, {'A', 'a', "a1", "p3:A's."}, {'B', 'a', "b1", "p1:B's."}},
         {"a1@two+1:A's.", "b1@one+1:B's.", n1, n2, n3}},
        {"the store cut in half, then B removes one and A adds",
         {{'A', 'h', "", ""}, {'B', 'd', "n1", ""}, {'A', 'a', "a1", "p3:A's."}},
         {"a1@two+1:A's.", n2, n3}},
        // Each program saw the damage when it read the settings again: one that stores only
        // when it closes still writes what it holds, whatever the other stored after it.
        {"a number seen by both, B adds, A closes",
         {{'A', 'a', "a1", "p3:A's."}, {'B', 'a', "b1", "p1:B's."}, {'A', 'n', "", ""},
          {'A', 'r', "", ""}, {'B', 'r', "", ""}, {'B', 'a', "b2", "p2:B's later."},
          {'A', 's', "", ""}},
         {"a1@two+1:A's.", "b1@one+1:B's.", "b2@one+2:B's later.", n1, n2, n3}},
        {"the store cut in half seen by both, B adds, A closes",
         {{'A', 'a', "a1", "p3:A's."}, {'B', 'a', "b1", "p1:B's."}, {'A', 'h', "", ""},
          {'A', 'r', "", ""}, {'B', 'r', "", ""}, {'B', 'a', "b2", "p2:B's later."},
          {'A', 's', "", ""}},
         {"a1@two+1:A's.", "b1@one+1:B's.", "b2@one+2:B's later.", n1, n2, n3}},
        // A whole store read again is trusted: a note removed there stays removed.
        {"read again whole, B removes, A closes",
         {{'A', 'R', "", ""}, {'B', 'd', "n1", ""}, {'A', 'R', "", ""}, {'A', 's', "", ""}},
         {n2, n3}},
    };
    BookTreeEnv env;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stored().clear();
        {
            BookPtr seed = ReadBook(kSecondEdition);
            AddNote(*seed, "p1", "n1", "First.");
            AddNote(*seed, "p2", "n2", "Second.");
            AddNote(*seed, "p3", "n3", "Third.");
        }
        BookPtr a = ReadBook(kSecondEdition);
        BookPtr b = ReadBook(kSecondEdition);
        ASSERT_EQ(RestoreNotes(*a, nullptr), 3);
        ASSERT_EQ(RestoreNotes(*b, nullptr), 3);
        for (const Step& step : c.steps) {
            FlowBook& book = step.copy == 'A' ? *a : *b;
            switch (step.op) {
                case 'a': {
                    // "place:text": the paragraph the note is put at, then its text.
                    const std::string placeAndText = step.text;
                    const size_t colon = placeAndText.find(':');
                    AddNote(book, placeAndText.substr(0, colon).c_str(), step.id,
                            placeAndText.substr(colon + 1).c_str());
                    break;
                }
                case 'e': EditNote(book, step.id, step.text); break;
                case 'd': DeleteNote(book, step.id); break;
                case 'l': Stored() = "not a notes book"; break;
                case 'n': Stored() = "12345"; break;
                case 'h': Stored().resize(Stored().size() / 2); break;
                case 'c': Stored().resize(Stored().size() - 3); break;
                case 'r':
                case 'R': EXPECT_EQ(DoubtStoredNotes(book, false), step.op == 'r'); break;
                default: ASSERT_EQ(StoreNotes(book), NotesStoreResult::kStored); break;
            }
        }
        EXPECT_EQ(StoredNotes(), c.stored) << Stored();
        // Opened again, the book shows what was stored.
        BookPtr again = ReadBook(kSecondEdition);
        EXPECT_EQ(RestoreNotes(*again, nullptr), int(c.stored.size()));
    }
    Stored().clear();
}

// Issue 112: a stored notes text another program cut short between two notes read as the
// notes after the cut deleted, and a cut inside a note was not always known. A stored text now
// announces (format=2) and ends with a comment counting its notes: cut at any byte it reads as
// damaged, and a store after the cut keeps every note the book holds.
TEST(BookNotesStore, StoredTextCutAtAnyByteIsKnownAsCut) {
    BookTreeEnv env;
    Stored().clear();
    BookPtr book = ReadBook(kSecondEdition);
    AddNote(*book, "p1", "n1", "First, with *markup*.");
    AddNote(*book, "p3", "n3", "Third.");
    AddNote(*book, "p2", "n2", "Second.");
    const std::string whole = Stored();
    ASSERT_EQ(whole.rfind("\n\n::book(#nb) format=2 notes=1", 0), 0u) << whole;
    const std::string closing = "\n\n::c 3 notes";
    ASSERT_GE(whole.size(), closing.size());
    ASSERT_EQ(whole.substr(whole.size() - closing.size()), closing) << whole;
    const Notes all = StoredNotes();
    ASSERT_EQ(all.size(), 3u) << whole;
    // Read whole, the text is trusted: nothing to write again.
    EXPECT_FALSE(DoubtStoredNotes(*book, false));
    const auto base = book->storedNotes;
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut) + ": " + whole.substr(0, cut));
        Stored() = whole.substr(0, cut);
        book->storedNotes = base;
        book->notesInDoubt = false;
        EXPECT_TRUE(DoubtStoredNotes(*book, false));
        EXPECT_TRUE(book->notesInDoubt);
        // The store after the cut (the book still trusting what it last read) loses nothing.
        Stored() = whole.substr(0, cut);
        book->storedNotes = base;
        ASSERT_EQ(StoreNotes(*book), NotesStoreResult::kStored);
        EXPECT_EQ(StoredNotes(), all);
    }
    // A closing comment that counts other notes than the text holds: damaged too.
    Stored() = whole;
    const size_t at = Stored().find("\n\n::p(#n3)");
    ASSERT_NE(at, std::string::npos);
    Stored().erase(at, Stored().find("\n\n::", at + 2) - at);
    book->storedNotes = base;
    EXPECT_TRUE(DoubtStoredNotes(*book, false)) << Stored();
    // Every note removed: the text without notes is whole too, and trusted.
    Stored() = whole;
    book->storedNotes = base;
    DeleteNote(*book, "n1");
    DeleteNote(*book, "n2");
    DeleteNote(*book, "n3");
    EXPECT_EQ(StoredNotes(), Notes{});
    EXPECT_FALSE(DoubtStoredNotes(*book, false)) << Stored();
    Stored().clear();
}

// Texts stored before the closing comment stay readable and trusted when whole; a text of the
// new format read by a program of the old one still merges its notes (the comment is no note).
TEST(BookNotesStore, TextsStoredBeforeTheClosingCommentStayReadable) {
    BookTreeEnv env;
    const Notes seeded = {"n1@one+1:First.", "n3@two+1:Third."};
    Stored() = "\n\n::book(#nb) notes=1\n\n::p(#n1) loc=\"one+1\"\nFirst.\n\n"
               "::p(#n3) loc=\"two+1\"\nThird.\n";
    BookPtr book = ReadBook(kSecondEdition);
    EXPECT_EQ(RestoreNotes(*book, nullptr), 2);
    EXPECT_EQ(StoredNotes(), seeded);
    EXPECT_FALSE(DoubtStoredNotes(*book, false));
    // A note removed there (a whole old text) stays removed here.
    Stored() = "\n\n::book(#nb) notes=1\n\n::p(#n1) loc=\"one+1\"\nFirst.\n";
    EXPECT_FALSE(DoubtStoredNotes(*book, false));
    AddNote(*book, "p2", "n2", "Second.");
    EXPECT_EQ(StoredNotes(), (Notes{"n1@one+1:First.", "n2@one+2:Second."})) << Stored();
    // What this program stores now reads back whole, the comment merged as no note.
    BookPtr again = ReadBook(kSecondEdition);
    bool notFound = true;
    EXPECT_EQ(RestoreNotes(*again, &notFound), 2);
    EXPECT_FALSE(notFound);
    EXPECT_EQ(CollectMessages(*ReadBook(Stored())).size(), 0u) << Stored();
    Stored().clear();
}

}  // namespace
