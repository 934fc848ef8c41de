// The copy commands and the texts they copy.
#include "commands/ClipboardCmds.h"

#include "board/PointFormat.h"
#include "commands/AsciiDiagram.h"
#include "foundation/FileStream.h"
#include "foundation/List.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/TextBytes.h"
#include "game/GameFile.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"
#include "tree/TextProperty.h"

namespace {

// The markup lists of the position element, with their keys, in the order they are written.
struct MarkupKey {
    const char* key;
    PropID id;
};
constexpr MarkupKey kMarkupKeys[] = {
    {"tr", prop::triangle}, {"sq", prop::square},   {"ma", prop::cross},
    {"rg", prop::diamond},  {"cr", prop::circle},   {"tb", prop::terrBlack},
    {"tw", prop::terrWhite}, {"ln", prop::line},    {"ar", prop::arrow},
};

bool IsLibraryTab(GamesTab* tab) {
    return tab != nullptr && tab->Type() == GamesTab::kLibrary;
}

// The node where the line of n starts: going up from n while the node is not a root, is its
// parent's first child and carries none of the stopping properties.
Node* LineStart(Node* n, bool stopAtSetup) {
    Node* s = n;
    while (!Node::IsRoot(s) && Node::SiblingIndex(s) == 0 && !Node::HasProp(s, prop::figure) &&
           !(stopAtSetup && Node::HasProp(s, prop::setup)) && Node::Parent(s) != nullptr)
        s = Node::Parent(s);
    return s;
}

// The points of the moves from s down its first-child chain, concatenated; false when none.
bool AppendLineMoves(Node* s, int size, String8& out) {
    bool any = false;
    for (Node* n = s; n != nullptr; n = Node::FirstChild(n)) {
        if (!Node::IsMove(n)) continue;
        FormatPoint(Node::Point(n), out, size);
        any = true;
    }
    return any;
}

void AppendPoints(const List& points, int size, String8& out) {
    for (ListIterator it(points); it; ++it) FormatPoint(int(*it), out, size);
}

// " gn=<GN>" or "gn=<GN>\n" when the library tab shows n on the main line with a named game.
void AppendGameName(Node* n, bool libraryTab, const char* before, const char* after,
                    String8& out) {
    String8 name;
    if (!libraryTab || !Node::IsMainLine(n) || !Node::GetText(Node::Root(n), prop::gameName, name) ||
        name.IsEmpty())
        return;
    out.Append(before);
    out.Append(name);
    out.Append(after);
}

// The list of id on s, else on n when that is empty and n differs from s.
void ListWithFallback(Node* s, Node* n, PropID id, List& out) {
    if (!Node::GetList(s, id, out) || out.IsEmpty()) {
        out.Clear();
        if (n != s) Node::GetList(n, id, out);
    }
}

}  // namespace

bool GameSgfText(Node* node, String8& out) {
    out.Clear();
    if (node == nullptr) return false;
    const int option = Options::GetInt(kOptFileFormat);
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    if (!file.WriteGame(Node::Root(node), option == 0 ? 0 : option + 2, false, true, false,
                        true))
        return false;
    file.Stream().Flush(true);
    out = file.Stream().OutputText();
    return true;
}

void BookBlockText(Node* node, bool libraryTab, String8& out) {
    out.Clear();
    if (node == nullptr) return;
    Node* s = LineStart(node, false);
    const int size = Node::BoardSize(Node::Root(node));
    out.Append("::go\n");
    AppendGameName(node, libraryTab, "gn=", "\n", out);
    out.Append("mv=");
    AppendLineMoves(s, size, out);
}

void PositionElementText(Node* node, bool libraryTab, String8& out) {
    out.Clear();
    if (node == nullptr) return;
    Node* s = LineStart(node, true);
    const int size = Node::BoardSize(Node::Root(node));
    const bool mainLine = Node::IsMainLine(node);
    if (mainLine) {
        out.Append("::go");
        if (size != 19) {
            out.Append(" sz=");
            out.AppendInt(size);
        }
    }
    List points;
    const MarkupKey setup[] = {{"ab", prop::addBlack}, {"aw", prop::addWhite}};
    for (const MarkupKey& k : setup) {
        if (!Node::GetList(s, k.id, points) || points.IsEmpty()) continue;
        out.AppendChar(' ');
        out.Append(k.key);
        out.AppendChar('=');
        AppendPoints(points, size, out);
    }
    int move = 0;
    Node::GetMove(move, s);
    const int colour = Node::IsMove(s) ? (move >> 10) & 3 : Node::ToPlay(s);
    out.Append(colour == 1 ? " pl=b" : " pl=w");
    AppendGameName(node, libraryTab, " gn=", "", out);
    String8 moves;
    if (AppendLineMoves(s, size, moves)) {
        out.Append(" mv=");
        out.Append(moves);
    }
    for (const MarkupKey& k : kMarkupKeys) {
        ListWithFallback(s, node, k.id, points);
        if (points.IsEmpty()) continue;
        out.AppendChar(' ');
        out.Append(k.key);
        out.AppendChar('=');
        AppendPoints(points, size, out);
    }
    const auto* labels = dynamic_cast<const TextListProperty*>(Node::Get(s, prop::label));
    if (labels == nullptr && node != s)
        labels = dynamic_cast<const TextListProperty*>(Node::Get(node, prop::label));
    if (labels == nullptr) return;
    for (int i = 0; i < labels->Count(); ++i) {
        const String8& text = labels->TextAt(i);
        String8 point;
        FormatPoint(labels->KeyAt(i), point, size);
        const bool letter = text.Length() == 1 && textbytes::IsLetter(text[0]);
        out.AppendChar(' ');
        out.Append(letter ? text : point);
        out.AppendChar('=');
        out.Append(letter ? point : text);
    }
}

bool EditCopyASCIICmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return true;
    AsciiDiagramStyle style;
    style.toPlay = tab->Contest().ToPlay();
    style.wiki = Options::GetInt(kOptCopyAsWiki) != 0;
    style.coords = Options::GetInt(kOptShowCoordSystem) != 0;
    String8 text;
    WriteAsciiDiagram(tab->Contest().View(), style, text);
    if (Ui() != nullptr) Ui()->SetClipboardText(text);
    return true;
}

bool EditCopySGFCmd::Perform() {
    Node* node = GamesTab::CurrentNodeOf(Tab());
    String8 text;
    if (m_bookBlock) {
        if (node == nullptr) return true;
        BookBlockText(node, IsLibraryTab(Tab()), text);
    } else if (node != nullptr) {
        (void)GameSgfText(node, text);
    }
    if (Ui() != nullptr) Ui()->SetClipboardText(text);
    return true;
}

bool EditCopyPositionCmd::Perform() {
    Node* node = GamesTab::CurrentNodeOf(Tab());
    if (node == nullptr) return true;
    String8 text;
    PositionElementText(node, IsLibraryTab(Tab()), text);
    if (Ui() != nullptr) Ui()->SetClipboardText(text);
    return true;
}

std::unique_ptr<Command> CreateClipboardCommand(int id, GamesTab* tab) {
    switch (id) {
        case 4900: return std::make_unique<EditCopyPositionCmd>(tab, 0x00);
        case 4903: return std::make_unique<EditCopySGFCmd>(tab, 0x00, true);
        case 4928: return std::make_unique<EditCopySGFCmd>(tab, 0x00, false);
        case 4927: return std::make_unique<EditCopyASCIICmd>(tab, 0x00);
        default: return nullptr;
    }
}
