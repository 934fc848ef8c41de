// Anchors, extracting and merging the reader's notes, note ids and the stored notes.
#include "book/BookNotes.h"

#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "book/BookAttributeType.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowComment.h"
#include "book/FlowPara.h"
#include "foundation/Hooks.h"
#include "foundation/InputLimits.h"

namespace {

constexpr const char* kAutoChapterPrefix = "ch_auto_";
constexpr int kNoteIdLength = 6;

// The anchor text: id, then "+" and position when it is above 0.
String8 AnchorText(const String8& id, int position) {
    String8 text = id;
    if (position > 0) {
        text << "+";
        text.AppendInt(position);
    }
    return text;
}

// Splits loc into the anchor id (before the first "+") and the position (the decimal number
// after it; 0 when there is none or it is no number).
void SplitAnchor(const String8& loc, String8& id, int& position) {
    id = loc;
    position = 0;
    String8 before;
    if (!id.SplitAtChar('+', &before)) return;
    long value = 0;
    for (int i = 0; i < id.Length() && id[i] >= '0' && id[i] <= '9' && value < 1000000000; ++i) {
        value = value * 10 + (id[i] - '0');
    }
    position = static_cast<int>(value);
    id = before;
}

// What makes two notes under one flow the same note: the id, or, without one, the source text.
std::string NoteIdentity(const Flow& note) {
    const auto* para = dynamic_cast<const FlowPara*>(&note);
    if (para == nullptr || para->IsErrorParagraph()) return std::string();
    const String8& key = note.element.id.IsEmpty() ? para->text : note.element.id.Get();
    // Appended, not "t" + string: g++ 12 warns falsely (-Wrestrict) on a literal added before
    // a temporary string.
    std::string identity(note.element.id.IsEmpty() ? "t" : "i");
    identity.append(key.Text(), static_cast<size_t>(key.Length()));
    return identity;
}

std::string Key(const String8& text) {
    return std::string(text.Text(), static_cast<size_t>(text.Length()));
}

// The format of a stored notes text that ends with the closing comment below; a text of an
// older format (none given) has none, and is judged by what it holds.
constexpr int kClosedNotesFormat = 2;

// The comment that closes a stored notes text of count notes.
std::unique_ptr<FlowComment> Closing(int count) {
    auto closing = std::make_unique<FlowComment>();
    String8 body;
    body.AppendInt(count);
    body << " notes";
    closing->element.body = body;
    return closing;
}

// The bytes a whole stored notes text of count notes ends with: its closing comment as the
// writer writes it.
String8 ClosingText(int count) {
    String8 text;
    (void)WriteFlowToString(*Closing(count), text);
    return text;
}

// Calls visit with each note of a notes book: its children, or those of its chapters (a notes
// book read from text has its notes in a chapter).
template <typename Visit>
void ForEachStoredNote(const FlowBook& notes, Visit&& visit) {
    for (ListOf<Flow>::Iterator it(notes.Children()); it; ++it) {
        if (dynamic_cast<const FlowChapter*>(*it) != nullptr) {
            for (ListOf<Flow>::Iterator n((*it)->Children()); n; ++n) visit(**n);
        } else {
            visit(**it);
        }
    }
}

// Each note of a notes book by its identity: its source text.
using NoteTexts = std::unordered_map<std::string, std::string>;

NoteTexts TextsOfNotes(const FlowBook& notes) {
    NoteTexts texts;
    ForEachStoredNote(notes, [&texts](const Flow& note) {
        std::string identity = NoteIdentity(note);
        if (identity.empty()) return;
        const String8& text = dynamic_cast<const FlowPara&>(note).text;
        texts.emplace(std::move(identity), Key(text));
    });
    return texts;
}

// A copy of a note of a notes book to store; what it refers to is looked up again when it is
// merged into a book.
Flow* StoredCopy(const Flow& note) {
    Flow* copy = note.Clone();
    if (auto* para = dynamic_cast<FlowPara*>(copy)) para->diagram = nullptr;
    return copy;
}

// Whether two notes are written alike. The source text of a note read back from the store can
// differ from the text it was written from (spaces at its ends are escaped) while both write
// the same note.
bool WrittenAlike(const Flow& a, const Flow& b) {
    std::unique_ptr<Flow> x(a.Clone());
    std::unique_ptr<Flow> y(b.Clone());
    String8 first, second;
    return WriteFlowToString(*x, first) && WriteFlowToString(*y, second) && first == second;
}

// Whether the last note of a stored notes book is a note the book knows (its text now, or at its
// last read or write of the store) cut short: the stored text was cut there, and the notes that
// followed are missing from it, not removed.
bool EndsCutShort(const FlowBook& stored, const NoteTexts& own, const NoteTexts& base) {
    const Flow* last = nullptr;
    ForEachStoredNote(stored, [&last](const Flow& note) { last = &note; });
    const auto* para = dynamic_cast<const FlowPara*>(last);
    if (para == nullptr) return false;
    const std::string identity = NoteIdentity(*para);
    const std::string text = Key(para->text);
    for (const NoteTexts* known : {&own, &base}) {
        const auto at = known->find(identity);
        if (at != known->end() && at->second.size() > text.size() &&
            at->second.compare(0, text.size(), text) == 0)
            return true;
    }
    return false;
}

// The number of flows a notes book read from the store holds before its closing comment.
int StoredFlowsBeforeClosing(const FlowBook& stored) {
    int count = 0;
    ForEachStoredNote(stored, [&count](const Flow&) { ++count; });
    return count - 1;
}

// Whether a notes book read from the store, from text, is whole: read without messages, and
// either closed (it announces, by its format, the closing comment, and text ends with that
// comment counting the notes read before it) or, an older text without the announcement, not
// cut short (own and base as EndsCutShort).
bool StoredWhole(const FlowBook& stored, const String8& text, const NoteTexts& own,
                 const NoteTexts& base) {
    if (!CollectMessages(stored).empty()) return false;
    if (stored.format >= kClosedNotesFormat)
        return text.EndsWith(ClosingText(StoredFlowsBeforeClosing(stored)), true);
    return !EndsCutShort(stored, own, base);
}

// text = notes as the store keeps them: announced by the format and closed by a comment that
// counts them, so that a text cut anywhere is known as cut. The comment is no note: a reader
// of any version skips it when it merges the notes. notes is as it was afterwards.
void WriteStoredNotes(FlowBook& notes, String8& text) {
    Flow* closing = Closing(notes.Children().Length()).release();
    notes.AddChild(closing);
    notes.format = kClosedNotesFormat;
    (void)WriteFlowToString(notes, text);
    notes.format = 0;
    notes.DeleteChild(closing);
}

// The notes to store, merged note by note from own (the book's notes now, with their texts),
// base (the book's notes at its last read or write of the store) and stored (what the store
// holds now, another program's changes included): a note the book added or edited since base
// is its own; one it removed stays out; one it left as it was is as stored holds it (edited
// there, or gone when another program removed it). A stored note the book never held (another
// program's, or one whose place this edition lacks) is kept. Without storedWhole (the stored
// text was damaged) a note missing or different there is kept as the book holds it. Null when
// that is own as it is (the store holds nothing another program changed): own is stored
// unchanged.
std::unique_ptr<FlowBook> MergeWithStored(const FlowBook& own, const NoteTexts& ownTexts,
                                          const NoteTexts& base, const FlowBook& stored,
                                          bool storedWhole) {
    std::unordered_map<std::string, const Flow*> storedNotes;
    std::vector<const Flow*> kept;  // stored notes the book never held
    ForEachStoredNote(stored, [&](const Flow& note) {
        std::string identity = NoteIdentity(note);
        if (identity.empty()) return;
        // Without loc it could never be shown again: not a note to keep.
        if (ownTexts.count(identity) == 0 && base.count(identity) == 0 &&
            note.element.attributes.Find(bookattr::loc) != nullptr)
            kept.push_back(&note);
        storedNotes.emplace(std::move(identity), &note);
    });
    // For each note of own: the stored note that replaces it, null to keep own's, or itself
    // when another program removed it.
    std::vector<const Flow*> taken;
    bool differs = !kept.empty();
    for (ListOf<Flow>::Iterator it(own.Children()); it; ++it) {
        const std::string identity = NoteIdentity(**it);
        const auto was = base.find(identity);
        const auto now = ownTexts.find(identity);
        const bool changedHere =
            identity.empty() || was == base.end() || now == ownTexts.end() || was->second != now->second;
        const auto there = storedNotes.find(identity);
        if (changedHere || !storedWhole) {
            taken.push_back(nullptr);
        } else if (there == storedNotes.end()) {
            taken.push_back(*it);
            differs = true;
        } else {
            taken.push_back(there->second);
            differs = differs || (Key(dynamic_cast<const FlowPara&>(*there->second).text) != now->second &&
                                  !WrittenAlike(*there->second, **it));
        }
    }
    if (!differs) return nullptr;
    auto merged = std::make_unique<FlowBook>();
    merged->notesBook = true;
    merged->element.id = own.element.id;
    size_t i = 0;
    for (ListOf<Flow>::Iterator it(own.Children()); it; ++it, ++i) {
        if (taken[i] == nullptr) merged->AddChild(StoredCopy(**it));
        else if (taken[i] != *it) merged->AddChild(StoredCopy(*taken[i]));
    }
    for (const Flow* note : kept) merged->AddChild(StoredCopy(*note));
    return merged;
}

}  // namespace

String8 Flow::AnchorId() const {
    if (!element.id.IsEmpty()) return element.id;
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        if (!(*it)->element.id.IsEmpty()) return (*it)->element.id;
    }
    String8 id;
    if (parent == nullptr) return id;
    const int position = parent->children.IndexOf(const_cast<Flow*>(this));
    if (position == 0) return id;
    id = kAutoChapterPrefix;
    id.AppendInt(position);
    return id;
}

bool FlowChapter::AnchorOf(const Flow* flow, String8& id, int& position) const {
    id = AnchorId();
    position = 0;
    if (flow == this) return true;
    LanguageSet running = GetLanguages();
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        const LanguageSet own = (*it)->GetLanguages();
        if (own.Intersects(running)) {
            ++position;
            running = own;
        } else {
            running.AddSet(own);
        }
        if (*it == flow) return true;
    }
    position = 0;
    return false;
}

Flow* FlowChapter::FindAnchorTarget(const String8& id, int position,
                                    LanguageSet languages) const {
    if (id != AnchorId()) return nullptr;
    return FindPosition(position, languages);
}

Flow* FlowChapter::FindPosition(int position, LanguageSet languages) const {
    Flow* result = nullptr;
    LanguageSet running = GetLanguages();
    int at = 0;
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        Flow* child = *it;
        const LanguageSet own = child->GetLanguages();
        if (own.Intersects(running)) {
            ++at;
            running = own;
        } else {
            running.AddSet(own);
        }
        if (!child->IsContent() || !own.IntersectsOrNeutral(languages)) continue;
        if (result != nullptr && at > position) break;
        result = child;
    }
    return result;
}

Flow* FlowBook::FindFlowByAnchor(const String8& id, int position, LanguageSet languages) {
    // The chapters come first: a book that took its id from its first chapter shares it.
    for (FlowChapter* chapter : Chapters()) {
        if (Flow* found = chapter->FindAnchorTarget(id, position, languages)) return found;
    }
    return id == element.id ? this : nullptr;
}

void FlowChapter::CopyNotes(std::vector<std::unique_ptr<Flow>>& out) const {
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        const Flow* annotated = *it;
        String8 anchor;
        for (ListOf<Flow>::Iterator n(annotated->Children()); n; ++n) {
            if (!(*n)->IsNote()) continue;
            if (anchor.IsEmpty()) {
                String8 id;
                int position = 0;
                (void)AnchorOf(annotated, id, position);
                anchor = AnchorText(id, position);
            }
            std::unique_ptr<Flow> copy((*n)->Clone());
            copy->SetNote(false);
            copy->element.attributes.SetValue(bookattr::loc, anchor);
            out.push_back(std::move(copy));
        }
    }
}

FlowBook* FlowBook::ExtractNotes() const {
    auto* notes = new FlowBook();
    notes->notesBook = true;
    notes->element.id = element.id;
    // An export names the file whose notes it holds when they are kept under it: it gives
    // them to that file only.
    if (KeyedByFile(*this)) notes->notesOf = notesFile;
    // The chapters a thread reads to make their blocks ahead are not read here: their notes
    // are those it copied first (edits of them wait for it).
    const FlowChapter* firstAhead = nullptr;
    const std::vector<std::unique_ptr<Flow>>* ahead = NotesOfChaptersAhead(firstAhead);
    if (ahead == nullptr) WaitForBlocksAhead();  // ended, or none: only joined
    std::vector<std::unique_ptr<Flow>> copies;
    for (FlowChapter* chapter : Chapters()) {
        if (ahead != nullptr && chapter == firstAhead) break;
        chapter->CopyNotes(copies);
    }
    for (std::unique_ptr<Flow>& copy : copies) notes->AddChild(copy.release());
    if (ahead != nullptr) {
        for (const std::unique_ptr<Flow>& note : *ahead) notes->AddChild(note->Clone());
    }
    return notes;
}

int FlowBook::MergeNotes(const FlowBook& notes, bool* notFound,
                         std::vector<const Flow*>* lost) {
    if (notFound != nullptr) *notFound = false;
    // The notes go into the chapters: not while a thread reads them.
    WaitForBlocksAhead();
    // Anchor ids of the chapters, the first chapter of each id winning.
    std::unordered_map<std::string, FlowChapter*> chapters;
    for (FlowChapter* chapter : Chapters()) chapters.emplace(Key(chapter->AnchorId()), chapter);
    const LanguageSet languages = GetLanguages();
    // The notes each target holds, gathered on its first use: a notes book may hang a hundred
    // thousand notes on one flow, so each is looked up, not compared with all the others.
    std::unordered_map<const Flow*, std::unordered_set<std::string>> held;
    auto holds = [&held](const Flow& target) -> std::unordered_set<std::string>& {
        auto [at, added] = held.try_emplace(&target);
        if (added) {
            for (ListOf<Flow>::Iterator it(target.Children()); it; ++it) {
                std::string identity = NoteIdentity(**it);
                if (!identity.empty()) at->second.insert(std::move(identity));
            }
        }
        return at->second;
    };

    int added = 0;
    auto merge = [&](const Flow& note) {
        const BookAttribute* loc = note.element.attributes.Find(bookattr::loc);
        if (loc == nullptr) return;
        String8 id;
        int position = 0;
        SplitAnchor(loc->value, id, position);
        const auto found = chapters.find(Key(id));
        Flow* target =
            found != chapters.end() ? found->second->FindPosition(position, languages) : nullptr;
        if (target == nullptr) {
            if (notFound != nullptr) *notFound = true;
            if (lost != nullptr) lost->push_back(&note);
            return;
        }
        std::unique_ptr<Flow> copy(note.Clone());
        // What the note refers to is looked up again in this book, not in the notes book.
        if (auto* para = dynamic_cast<FlowPara*>(copy.get())) para->diagram = nullptr;
        copy->SetNote(true);
        // Only a paragraph can be a note: any other flow hung here would be written into the
        // book's own text. The copy is compared as it is kept (marking an empty paragraph as
        // a note changes its text), so merging the same notes again adds nothing.
        if (!copy->IsNote()) return;
        std::string identity = NoteIdentity(*copy);
        if (!identity.empty() && !holds(*target).insert(std::move(identity)).second) return;
        target->AddChild(copy.release());
        ++added;
    };
    ForEachStoredNote(notes, merge);
    return added;
}

void MakeRandomNoteId(String8& out, const FlowBook* book) {
    static std::mt19937_64 generator{std::random_device{}()};
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::uniform_int_distribution<int> letter(0, 51);
    do {
        out.Clear();
        for (int i = 0; i < kNoteIdLength; ++i) out << kLetters[letter(generator)];
    } while (book != nullptr && const_cast<FlowBook*>(book)->FindById(out) != nullptr);
}

bool KeyedByFile(const FlowBook& book) {
    return (book.element.id.IsEmpty() || book.idMadeUp) && !book.notesFile.IsEmpty();
}

void BookKey(const FlowBook& book, String8& out) {
    out = KeyedByFile(book) ? book.notesFile : book.element.id.Get();
}

void NotesKey(const FlowBook& book, String8& out) {
    BookKey(book, out);
    if (!out.IsEmpty() && !out.EndsWith(kNotesSuffix, true)) out << kNotesSuffix;
}

NotesStoreResult StoreNotes(const FlowBook& book, int64_t* bytes) {
    if (bytes != nullptr) *bytes = 0;
    String8 key;
    NotesKey(book, key);
    if (gSystemHooks == nullptr || key.IsEmpty()) return NotesStoreResult::kNoPlace;
    std::unique_ptr<FlowBook> notes(book.ExtractNotes());
    // A book without notes stores a notes book without notes: the setting says so rather than
    // falling back to an older stored text.
    NoteTexts own = TextsOfNotes(*notes);
    String8 text;
    WriteStoredNotes(*notes, text);
    if (bytes != nullptr) *bytes = text.Length();
    if (text.Length() > inputlimits::kMaxNotesBytes) return NotesStoreResult::kTooLarge;
    // The store may have changed since this book last read or wrote it: another program's
    // notes added, edited or removed since. Only what this book changed goes over them.
    gSystemHooks->MergeTextSetting(key.Text(), [&](const String8& stored, String8& merged) {
        merged = text;
        std::unique_ptr<FlowBook> others(stored.IsEmpty() ? nullptr : ReadFlowBookFromString(stored));
        // Nothing stored that reads as notes (the first store, a lost setting): every note of
        // the book is written.
        if (others == nullptr || !others->notesBook) return;
        // A stored text another program left damaged (cut short, or not as a notes text is
        // written) says nothing of what was removed there: every note of the book is written,
        // with the stored notes it can read.
        std::unique_ptr<FlowBook> result =
            MergeWithStored(*notes, own, book.storedNotes, *others,
                            StoredWhole(*others, stored, own, book.storedNotes));
        if (result != nullptr) WriteStoredNotes(*result, merged);
    });
    book.storedNotes = std::move(own);
    book.notesInDoubt = false;
    return NotesStoreResult::kStored;
}

void StoredNotesText(const FlowBook& book, String8& text) {
    std::unique_ptr<FlowBook> notes(book.ExtractNotes());
    WriteStoredNotes(*notes, text);
}

bool DoubtStoredNotes(const FlowBook& book, bool unread) {
    String8 key;
    NotesKey(book, key);
    if (gSystemHooks == nullptr || book.notesBook || key.IsEmpty()) return false;
    bool doubt = unread;
    if (!doubt) {
        String8 stored;
        gSystemHooks->GetTextSetting(key.Text(), stored, String8());
        if (stored.IsEmpty()) {
            doubt = !book.storedNotes.empty();
        } else {
            // A value of another type reads as its text here: no notes book either.
            std::unique_ptr<FlowBook> others(ReadFlowBookFromString(stored));
            if (others == nullptr || !others->notesBook) {
                doubt = true;
            } else {
                // Judged by what the book last stored: its notes now are not copied, which
                // would wait for a thread still reading them.
                doubt = !StoredWhole(*others, stored, book.storedNotes, book.storedNotes);
            }
        }
    }
    if (!doubt) return false;
    book.storedNotes.clear();
    book.notesInDoubt = true;
    return true;
}

int RestoreNotes(FlowBook& book, bool* notFound) {
    if (notFound != nullptr) *notFound = false;
    String8 key;
    NotesKey(book, key);
    const bool fromFile = KeyedByFile(book);
    if (gSystemHooks == nullptr || book.notesBook || key.IsEmpty() ||
        (!fromFile && book.element.id.Get().EndsWith(kNotesSuffix, true))) {
        return 0;
    }
    String8 text;
    gSystemHooks->GetTextSetting(key.Text(), text, String8());
    if (text.IsEmpty() && fromFile && !book.element.id.IsEmpty()) {
        // Nothing stored under the file yet: the notes stored under the id the program made up
        // (as it stored them before) are shown, and go under the file with the next change.
        String8 madeUp = book.element.id;
        if (!madeUp.EndsWith(kNotesSuffix, true)) madeUp << kNotesSuffix;
        gSystemHooks->GetTextSetting(madeUp.Text(), text, String8());
    }
    std::unique_ptr<FlowBook> notes(ReadFlowBookFromString(text));
    const int added = notes != nullptr ? book.MergeNotes(*notes, notFound) : 0;
    // The notes placed are the book's now: one removed later goes from the store too. Those
    // whose place this edition lacks stay in the store untouched.
    std::unique_ptr<FlowBook> held(book.ExtractNotes());
    book.storedNotes.merge(TextsOfNotes(*held));
    return added;
}
