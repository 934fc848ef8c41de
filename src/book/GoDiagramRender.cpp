// GoDiagram: writing a diagram into display content, as the printed diagram (every move a
// numbered stone, the rest told in the caption's note) or as the replay view at a move; the
// caption composed in the book's languages; and the printed-diagram cache behind CaptionText
// and LabelAt.
#include <algorithm>
#include <iterator>
#include <memory>

#include "board/BitBoard.h"
#include "board/ViewData.h"
#include "book/GoDiagram.h"

namespace {

constexpr uint64_t kOnBoard = 0x1000000000ull;      // bit 36
constexpr uint64_t kLastAdded = 0x10000000000ull;   // bit 40
constexpr uint64_t kNotPlayable = 0x80000000000000ull;  // bit 55

// The flag bit of each mark list shown on points (TR to TW), in DiagramMarks order.
constexpr uint64_t kMarkBits[] = {0x40000, 0x80000, 0x100000, 0x200000, 0x40000000, 0x80, 0x100};

}  // namespace

void GoDiagram::FillViewData(ViewData& content, LanguageSet languages, int upTo,
                             const List* added) const {
    MoveNotes notes{String8(), List(), false, languages.Preferred()};
    RenderPoints(content, upTo, added, notes);
    ComposeCaption(languages, notes.text, content.caption);
    content.shownRect = m_shownArea;
    // Only the printed diagram carries the note, so only it may stand for the caption.
    if (upTo < 0) (void)StorePrinted(content, languages, false);
}

void GoDiagram::RenderPoints(ViewData& content, int upTo, const List* added,
                             MoveNotes& notes) const {
    const int size = BoardSize();
    const bool printed = upTo < 0;
    BitBoard board(size);
    board.toPlay = SideToPlay();
    board.SetPosition(Setup(), KoPoint());
    BWSet shown = Setup();

    PointSet hidden;
    if (!printed) {
        hidden = MovePoints();
        for (ListIterator it(Extra().hiddenInReplay); it; ++it) {
            if (IsOnBoard(int(*it), size)) hidden.Add(int(*it));
        }
    }

    content.Reset(size);
    PointSet marks;
    for (size_t kind = 0; kind < std::size(kMarkBits); ++kind) {
        marks.FromList(Extra().marks[kind]);
        marks &= PointSet::BoardMask(size);
        ViewData::MarkPoints(content, marks - hidden, kMarkBits[kind]);
    }
    content.lines.Assign(Extra().marks[size_t(DiagramMarks::Lines)]);
    content.arrows.Assign(Extra().marks[size_t(DiagramMarks::Arrows)]);

    if (printed) {
        PointSet free = PointSet::BoardMask(size) - Setup()[Black] - Setup()[White];
        int koPoint = KoPoint();
        const int count = MoveCount();
        int index = 0;
        for (const int move : Moves()) {
            const int point = MovePoint(move);
            const int colour = MoveColour(move);
            const int number = FirstMoveNumber() + index;
            const bool coloured = colour == Black || colour == White;
            if (coloured && IsOnBoard(point, size) && free.Contains(point)) {
                shown[colour].Add(point);
                content.SetNumberLabel(point, number);
                free.Remove(point);
            } else if (coloured && (point == TenukiPoint || IsOnBoard(point, size))) {
                if (Extra().movesNotShown.IsEmpty()) {
                    DescribeRepeatedMove(board, content, point, colour, number, koPoint, shown,
                                         notes);
                }
            }
            ReplayMove(board, move);
            if (index + 1 < count && board.koPoint != 0) koPoint = board.koPoint;
            ++index;
        }
        FlushKoRetakes(notes);
        CloseTenukiRun(notes);
    } else {
        const int played = std::min(upTo, MoveCount());
        ReplayOnto(board, played + 1, added);
        shown = board.position;
        if (added == nullptr || added->IsEmpty()) {
            if (played > 0) {
                const int point = MovePoint(Moves()[played - 1]);
                if (IsOnBoard(point, size))
                    content.SetNumberLabel(point, FirstMoveNumber() + played - 1);
            }
        } else {
            const int point = MovePoint(added->Last());
            if (IsOnBoard(point, size)) content.flags[point] |= kLastAdded;
        }
    }

    const PointSet& boardMask = PointSet::BoardMask(size);
    boardMask.ForEach([&](int p) {
        if (shown[Black].Contains(p)) {
            content.flags[p] |= kOnBoard | FlagBlack;
        } else if (shown[White].Contains(p)) {
            content.flags[p] |= kOnBoard | FlagWhite;
        } else {
            content.flags[p] |= kOnBoard | FlagEmpty;
            if (!board.IsLegal(CodedMove(p, board.toPlay))) content.flags[p] |= kNotPlayable;
        }
    });

    const bool skipLetters = !printed && !IsProblem();
    content.SetLabelsFromText(Extra().labels, printed ? nullptr : &hidden, skipLetters);
}

void GoDiagram::ComposeCaption(LanguageSet languages, const String8& note, String8& out) const {
    out.Clear();
    LanguageSet all = languages;
    all.Add(kLanguageNeutral);
    const int preferred = languages.Preferred();
    const int colour = ToPlayAfter(MoveCount() + 1, nullptr);
    String8 text;
    all.ForEachPreferred([&](int language) {
        text = m_caption.Get(language);
        text.TrimRight();
        if (language == preferred) {
            AppendMoveRange(text, preferred, true);
            AppendToPlay(text, preferred);
        }
        if (!text.IsEmpty()) {
            text.ExpandPlaceholders(language == kLanguageNeutral ? preferred : language, colour);
            if (!out.IsEmpty()) out.AppendChar('\n');
            out.Append(text);
        }
        return true;
    });
    if (Extra().movesNotShown == "none") return;
    const String8& shownNote = Extra().movesNotShown.IsEmpty() ? note : Extra().movesNotShown;
    if (shownNote.IsEmpty()) return;
    if (!out.IsEmpty()) out.AppendChar('\n');
    out.Append(shownNote);
}

// --- the printed-diagram cache --------------------------------------------------------------

GoDiagram::PrintedPtr GoDiagram::StorePrinted(const ViewData& content, LanguageSet languages,
                                              bool labels) const {
    auto entry = std::make_shared<PrintedCache>();
    entry->languages = languages;
    entry->hasLabels = labels;
    entry->caption = content.caption;
    String8 label;
    for (int p = 0; labels && p < kNumPointSlots; ++p) {
        if (!content.LabelTextAt(p, label)) continue;
        entry->labelPoints.push_back(int16_t(p));
        entry->labelText.append(label.Text(), size_t(label.Length()));
        entry->labelEnds.push_back(int32_t(entry->labelText.size()));
    }
    entry->labelPoints.shrink_to_fit();
    entry->labelEnds.shrink_to_fit();
    entry->labelText.shrink_to_fit();
    const std::lock_guard<std::mutex> lock(CacheLock());
    PrintedPtr kept = entry;
    for (const PrintedCache* existing = m_printed.get(); existing != nullptr;
         existing = existing->next.get()) {
        // An entry may be referred to, so it stays; one with labels serves for both.
        if (existing->languages == languages && (existing->hasLabels || !labels)) {
            kept = PrintedPtr(m_printed, existing);
            break;
        }
    }
    if (kept == entry) {
        entry->next = m_printed;
        m_printed = entry;
    }
    m_captionCache = std::shared_ptr<const String8>(kept, &kept->caption);
    m_captionLanguages = languages;
    m_captionValid = true;
    m_initialCaptionPending = false;
    return kept;
}

GoDiagram::PrintedPtr GoDiagram::FindPrinted(LanguageSet languages, bool labels) const {
    const std::lock_guard<std::mutex> lock(CacheLock());
    for (const PrintedCache* entry = m_printed.get(); entry != nullptr; entry = entry->next.get()) {
        // The chain's head keeps every entry of it.
        if (entry->languages == languages && (entry->hasLabels || !labels))
            return PrintedPtr(m_printed, entry);
    }
    return nullptr;
}

GoDiagram::PrintedPtr GoDiagram::Printed(LanguageSet languages, bool labels) const {
    if (PrintedPtr entry = FindPrinted(languages, labels)) return entry;
    // One content per thread, rendered into again: a new one would make a label for every
    // point, and page filling asks this of every diagram it measures.
    thread_local std::unique_ptr<ViewData> content;
    if (!content) content = std::make_unique<ViewData>(BoardSize());
    MoveNotes notes{String8(), List(), false, languages.Preferred()};
    RenderPoints(*content, -1, nullptr, notes);
    ComposeCaption(languages, notes.text, content->caption);
    return StorePrinted(*content, languages, labels);
}

const String8& GoDiagram::CaptionText(LanguageSet languages) const {
    // The entry outlives this call: it stays in the cache until the diagram changes.
    return Printed(languages, false)->caption;
}

void GoDiagram::LabelAt(int point, String8& out) const {
    out.Clear();
    if (const char letter = LetterAt(point); letter != 0) {
        out.AppendChar(letter);
        return;
    }
    if (point < 0 || point >= kNumPointSlots) return;
    const PrintedPtr entry = Printed(m_languages, true);
    const auto& points = entry->labelPoints;
    const auto at = std::lower_bound(points.begin(), points.end(), int16_t(point));
    if (at == points.end() || *at != point) return;
    const size_t i = size_t(at - points.begin());
    const size_t start = i == 0 ? 0 : size_t(entry->labelEnds[i - 1]);
    out.AppendBytes(entry->labelText.data() + start, int(size_t(entry->labelEnds[i]) - start));
}

void GoDiagram::LetterLabelPoints(List& out) const {
    out.Clear();
    auto content = std::make_unique<ViewData>(BoardSize());
    FillViewData(*content, m_languages, -1, nullptr);
    String8 label;
    PointSet::BoardMask(BoardSize()).ForEach([&](int p) {
        if ((content->flags[p] & FlagEmpty) == 0 || !content->LabelTextAt(p, label)) return;
        const char c = label.Text()[0];
        if (label.Length() == 1 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            out.Append(p);
    });
}
