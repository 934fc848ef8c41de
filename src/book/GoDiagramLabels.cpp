// GoDiagram: the label text ("A=D4 E5" letter entries and "D4=text" entries, TAB-separated).
#include "board/PointFormat.h"
#include "board/ViewLabelEntries.h"
#include "board/ViewLabels.h"
#include "book/GoDiagram.h"

namespace {

// The points already claimed by an earlier letter entry, and the capitals A..Y (bits 0..24)
// that claim at least one point: exactly the letters LetterAt answers for some point.
struct LetterClaims {
    PointSet claimed;  // points some letter entry lists first
    uint32_t used;     // bit k: capital 'A' + k claims a point
};

}  // namespace

void GoDiagram::AddLabel(char letter, int point) {
    String8& labels = MutableExtra().labels;
    labels.AppendIfNotEmpty('\t');
    labels.AppendChar(letter);
    labels.AppendChar('=');
    FormatPoint(point, labels, BoardSize());
}

char GoDiagram::LetterAt(int point) const {
    return FindLetterForPoint(Extra().labels, point, BoardSize());
}

int GoDiagram::PointForLetter(char letter) const {
    return FindPointForLetter(Extra().labels, letter, BoardSize());
}

char GoDiagram::NextFreeLetter() const {
    LetterClaims claims{PointSet(), 0};
    String8 entry;
    const int count = Extra().labels.FieldCount('\t');
    for (int i = 0; i < count; ++i) {
        Extra().labels.GetField(i, entry, '\t');
        ReadLetterEntry(
            entry, BoardSize(),
            [](void* context, char letter, int point) {
                auto* c = static_cast<LetterClaims*>(context);
                if (c->claimed.Contains(point)) return true;
                c->claimed.Add(point);
                if (letter >= 'A' && letter <= 'Y') c->used |= 1u << (letter - 'A');
                return true;
            },
            &claims);
    }
    for (char letter = 'A'; letter <= 'Y'; ++letter) {
        if ((claims.used & (1u << (letter - 'A'))) == 0) return letter;
    }
    return 'Z';
}
