// Paragraph: construction, the run operations, editing with the runs kept in step, and the
// queries of layout and drawing.
#include "book/Paragraph.h"

#include <algorithm>

#include "foundation/List.h"
#include "foundation/String32.h"

namespace {

// old position -> new position for an edit that replaces removed code points at pos by
// inserted ones (the rule in Paragraph.h).
struct EditMap {
    int pos;
    int removed;
    int inserted;
    int operator()(int x) const {
        if (x <= pos) return x;
        if (x < pos + removed) return pos + inserted;
        return x + inserted - removed;
    }
};

}  // namespace

Paragraph::Paragraph(const String8& text, Runs runs) : m_text(text) {
    m_runs.Assign(std::move(runs));
}

Paragraph Paragraph::FromText(const String8& text) {
    Paragraph paragraph;
    paragraph.m_text = text;
    paragraph.m_text.TrimRight();
    return paragraph;
}

void Paragraph::Swap(Paragraph& other) noexcept {
    m_text.Swap(other.m_text);
    std::swap(m_runs, other.m_runs);
}

Paragraph::Runs Paragraph::SetTextAndRuns(const String8& text, Runs runs) {
    m_text = text;
    Runs previous = m_runs.TakeAll();
    m_runs.Assign(std::move(runs));
    return previous;
}

void Paragraph::AddRun(std::unique_ptr<TextRun> run) {
    m_runs.Add(std::move(run));
}

void Paragraph::AddRuns(Runs runs) {
    for (auto& run : runs) m_runs.Add(std::move(run));
}

void Paragraph::RemoveRuns(const std::vector<const TextRun*>& runs) {
    for (const TextRun* run : runs) m_runs.Take(run).reset();
}

bool Paragraph::RemoveRun(const TextRun* run) {
    return m_runs.Take(run) != nullptr;
}

void Paragraph::ShiftRuns(int pos, int n) {
    if (n >= 0) {
        m_runs.MapPositions(EditMap{pos, 0, n});
    } else {
        m_runs.MapPositions(EditMap{pos, -n, 0});
    }
}

void Paragraph::DeleteText(int pos, int n) {
    String32 text(m_text);
    pos = std::clamp(pos, 0, text.count);
    n = std::clamp(n, 0, text.count - pos);
    if (n == 0) return;
    text.cursor = pos;
    text.DeleteAtCursor(n);
    text.ToString8(m_text);
    m_runs.MapPositions(EditMap{pos, n, 0});
}

void Paragraph::InsertChar(int pos, uint32_t codePoint) {
    String32 text(m_text);
    text.cursor = std::clamp(pos, 0, text.count);
    const int at = text.cursor;
    text.OpenAtCursor(1);
    text.SetAt(at, codePoint);
    text.ToString8(m_text);
    m_runs.MapPositions(EditMap{at, 0, 1});
}

void Paragraph::ReplaceChar(int pos, const String8& text) {
    String32 codePoints(m_text);
    if (pos < 0 || pos >= codePoints.count) return;
    codePoints.cursor = pos;
    int delta = 0;
    codePoints.ReplaceAtCursor(1, text, &delta);
    codePoints.ToString8(m_text);
    m_runs.MapPositions(EditMap{pos, 1, 1 + delta});
}

void Paragraph::Rebuild(const std::vector<uint64_t>& codePoints,
                        const std::vector<int>& positionMap) {
    m_text = String8(codePoints.data(), static_cast<int>(codePoints.size()));
    if (m_runs.IsEmpty()) return;
    const int last = static_cast<int>(positionMap.size()) - 1;
    m_runs.MapPositions([&](int x) { return positionMap[size_t(std::clamp(x, 0, last))]; });
}

const TextRun* Paragraph::RunAt(int index, bool tappableOnly) const {
    for (const auto& run : m_runs) {
        if (run->start <= index && index < run->end && (!tappableOnly || run->IsTappable())) {
            return run.get();
        }
    }
    return nullptr;
}

const TextRunWithLink* Paragraph::LinkRunAt(int index) const {
    for (const auto& run : m_runs) {
        if (run->Kind() == TextRunKind::Link && run->start <= index && index <= run->end) {
            return static_cast<const TextRunWithLink*>(run.get());
        }
    }
    return nullptr;
}

bool Paragraph::HasTappableRuns() const {
    return std::any_of(m_runs.begin(), m_runs.end(),
                       [](const std::unique_ptr<TextRun>& run) { return run->IsTappable(); });
}

const TextRun* Paragraph::FirstFigureRun() const {
    for (const auto& run : m_runs) {
        const TextRunKind kind = run->Kind();
        if (run->IsEmpty() && (kind == TextRunKind::Diagram || kind == TextRunKind::Image)) {
            return run.get();
        }
    }
    return nullptr;
}

bool Paragraph::FindPoints(int boardSize, List& points) const {
    points.Clear();
    if (m_runs.IsEmpty()) return m_text.FindBoardPoints(boardSize, points);
    for (const auto& run : m_runs) {
        if (run->Kind() != TextRunKind::Point) continue;
        const int point = static_cast<const TextRunWithPoint&>(*run).point;
        if (!points.Contains(point)) points.Append(point);
    }
    return !points.IsEmpty();
}

std::unique_ptr<Paragraph> Paragraph::SubParagraph(int from, int to) const {
    const String32 codePoints(m_text);
    from = std::clamp(from, 0, codePoints.count);
    to = std::clamp(to, from, codePoints.count);
    auto part = std::make_unique<Paragraph>();
    codePoints.SubStringToString8(from, to - from, part->m_text);
    Runs runs;
    for (const auto& run : m_runs) {
        // An anchor (a figure's place) belongs to the part that begins at it, and the last part
        // takes one at the end of the text: a cut never loses a figure.
        const bool overlaps = run->start < to && run->end > from;
        const bool anchored = run->IsEmpty() && run->start >= from &&
                              (run->start < to || (run->start == to && to == codePoints.count));
        if (!overlaps && !anchored) continue;
        std::unique_ptr<TextRun> clone = run->Clone();
        clone->start = std::max(run->start, from) - from;
        clone->end = std::min(run->end, to) - from;
        runs.push_back(std::move(clone));
    }
    part->m_runs.Assign(std::move(runs));
    return part;
}

int Paragraph::IndexOfChar(char c) const {
    const String32 codePoints(m_text);
    return codePoints.FindChar(c);
}

void Paragraph::RunText(const TextRun& run, String8& out) const {
    const String32 codePoints(m_text);
    const int from = std::clamp(run.start, 0, codePoints.count);
    const int to = std::clamp(run.end, from, codePoints.count);
    codePoints.SubStringToString8(from, to - from, out);
}

void Paragraph::AppendSubText(int first, int last, String8& out) const {
    first = std::max(first, 0);
    last = std::min(last, m_text.Length() - 1);
    if (last < first) return;
    out.AppendBytes(m_text.Text() + first, last - first + 1);
}
