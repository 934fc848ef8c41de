// Old markup converted as a node is shown: M of the first SGF version into TR (on stones) and
// MA (on empty points), L into LB letters, and the picture texts of an old diagram program in
// WX into the shown area (VW) and a figure (FG). The node keeps the converted form; the
// properties made here are no edit of the user's, so they carry no user flag.
#include <algorithm>

#include "board/GoBoard.h"
#include "board/PointText.h"
#include "foundation/Assertion.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "game/GameRecord.h"
#include "game/GamesArray.h"
#include "game/GamesNodeIterator.h"
#include "tree/ListProperty.h"
#include "tree/Node.h"
#include "tree/TextProperty.h"

namespace {

// The figure flags a converted picture figure takes, and the length of a picture text.
constexpr int kPictureFigureFlags = 0x1101;
constexpr int kPictureTextLength = 18;

// node's property id of class T, created without a user flag and added when absent.
template <typename T>
T* ConvertedProperty(Node* node, PropID id) {
    if (auto* existing = dynamic_cast<T*>(Node::Get(node, id))) return existing;
    Property* p = Property::Create(id, 0);
    auto* typed = dynamic_cast<T*>(p);
    if (typed == nullptr) {
        delete p;
        return nullptr;
    }
    Node::Add(node, p);
    return typed;
}

// What a WX text names: the two corners of the picture and its name.
struct Picture {
    int a = NullPoint;  // first corner
    int b = NullPoint;  // second corner
    String8 name;       // three characters
    bool isDefault = false;
};

// A corner written as two SGF letters for a 19-line board; NullPoint when unreadable.
int PictureCorner(const String8& text, int at) {
    String8 letters;
    if (!text.SubString(at, at + 1, letters)) return NullPoint;
    int position = 0;
    const int p = ParsePointText(letters, 19, &position, false, false);
    return position == 2 ? p : NullPoint;
}

bool ReadPicture(const String8& text, int size, Picture& out) {
    if (text.Contains("Picture=", true) && text.Length() == kPictureTextLength) {
        out.a = PictureCorner(text, 8);
        out.b = PictureCorner(text, 10);
        (void)text.SubString(15, 17, out.name);
        return true;
    }
    if (text.Contains("DefPic=001", true)) {
        out.a = 1;
        out.b = 21 * size - 20;
        out.name = "001";
        out.isDefault = true;
        return true;
    }
    return false;
}

void ConvertMarked(Node* c, const GoBoard& board) {
    List marked;
    if (!Node::GetList(c, prop::markedFF1, marked)) return;
    List triangles, crosses;
    (void)Node::GetList(c, prop::triangle, triangles);
    (void)Node::GetList(c, prop::cross, crosses);
    bool addedTriangle = false, addedCross = false;
    for (ListIterator it(marked); it; ++it) {
        const int p = int(*it);
        if (!IsOnBoard(p, board.size)) continue;
        const bool stone = board.color[p] == Black || board.color[p] == White;
        List& target = stone ? triangles : crosses;
        if (target.Contains(p)) continue;
        target.Append(p);
        (stone ? addedTriangle : addedCross) = true;
    }
    if (addedTriangle) ConvertedProperty<ListProperty>(c, prop::triangle)->Points().Assign(triangles);
    if (addedCross) ConvertedProperty<ListProperty>(c, prop::cross)->Points().Assign(crosses);
}

void ConvertLetters(Node* c) {
    List points;
    if (!Node::GetList(c, prop::labelFF1, points) || points.IsEmpty()) return;
    Node* target = c;
    if (Node::HasProp(c, prop::writeExt) && !Node::HasProp(c, prop::label)) {
        Node* figure = Node::FindUp(c, prop::figure);
        if (Node::HasProp(figure, prop::figure)) target = figure;
    }
    auto* lb = ConvertedProperty<TextListProperty>(target, prop::label);
    if (lb == nullptr) return;
    int letter = 'A';
    String8 existing;
    for (ListIterator it(points); it; ++it) {
        const int p = int(*it);
        // A label the point already has (the user's, or this conversion's of an earlier
        // showing) stays.
        if (!lb->GetText(p, existing)) lb->SetText(p, String8(char(letter)));
        letter = NextLabelLetter(letter);
    }
}

void ConvertPicture(Node* c, int size) {
    String8 text;
    Picture picture;
    if (!Node::GetText(c, prop::writeExt, text) || !ReadPicture(text, size, picture)) return;
    if (picture.isDefault && !Node::HasProp(c, prop::figure)) (void)ConvertedProperty<IntTextProperty>(c, prop::figure);
    const bool full = picture.a == 1 && picture.b == 21 * size - 20;
    if (IsOnBoard(picture.a, size) && IsOnBoard(picture.b, size) && !Node::HasProp(c, prop::view)) {
        List inherited;
        (void)Node::GetList(Node::FindUpConst(c, prop::view), prop::view, inherited);
        if (!inherited.IsEmpty() || !full) {
            const int left = std::min(picture.a % 20, picture.b % 20);
            const int right = std::max(picture.a % 20, picture.b % 20);
            const int top = std::min(picture.a / 20, picture.b / 20);
            const int bottom = std::max(picture.a / 20, picture.b / 20);
            List rect;
            for (int row = top; row <= bottom; ++row)
                for (int col = left; col <= right; ++col) rect.Append(col + 20 * row);
            if (auto* vw = ConvertedProperty<ListProperty>(c, prop::view)) vw->Points().Assign(rect);
        }
    }
    if (auto* fg = dynamic_cast<IntTextProperty*>(Node::Get(c, prop::figure)); fg != nullptr && fg->Number() == -1) {
        fg->SetNumber(kPictureFigureFlags);
        String8 title("GoWrite");
        title.Append(picture.name);
        fg->SetText(title);
    }
}

}  // namespace

void GameRecord::ConvertOldMarkup() {
    Node* c = m_current;
    if (c == nullptr) return;
    const GoBoard& board = ReplayBoard();
    const bool skipUnknown = Options::GetInt(kOptSkipUnknownProps) != 0;
    ConvertMarked(c, board);
    if (skipUnknown) (void)Node::DeleteProp(c, prop::markedFF1);
    ConvertLetters(c);
    if (skipUnknown) (void)Node::DeleteProp(c, prop::labelFF1);
    ConvertPicture(c, board.size);
    if (skipUnknown) (void)Node::DeleteProp(c, prop::writeExt);
}

void GameRecord::ConvertOldMarkupInAllGames() {
    if (m_games == nullptr || m_games->Count() == 0) return;
    GoBoard& board = ReplayBoard();
    const bool wasNotifying = board.notifyObservers;
    const bool wasInteractive = m_interactive;
    Node* former = m_current;
    board.SetNotifyObservers(false);
    m_interactive = false;
    Node* first = Node::Root(m_games->Item(0));
    GamesNodeIterator walk(m_games, 0, first, kNavNextPreOrder, true, false);
    for (Node* n = first; n != nullptr;) {
        GoTo(n, false, -1);
        ConvertOldMarkup();
        n = walk.Next();
        if (n == first) break;
    }
    board.SetNotifyObservers(wasNotifying);
    m_interactive = wasInteractive;
    if (wasInteractive && m_current != former) AfterMove(true);
}
