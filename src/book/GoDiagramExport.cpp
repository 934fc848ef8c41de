// GoDiagram: the two forms in which a diagram leaves the book: a one-line game tree written as
// SGF text, and an SVG picture of the printed diagram.
#include <algorithm>
#include <memory>
#include <string>

#include "board/ViewData.h"
#include "book/GoDiagram.h"
#include "book/PendingChangeHook.h"
#include "foundation/FileStream.h"
#include "foundation/Options.h"
#include "foundation/XMLFileWriter.h"
#include "game/GameFile.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/TextProperty.h"

namespace {

// One unit of the SVG picture: the distance between two lines and a stone's diameter.
constexpr int kUnit = 24;
constexpr int kHalfUnit = kUnit / 2;

// The figure property: flags and a one-line caption.
Property* FigureProperty(int flags, const String8& caption) {
    Property* p = Property::Create(prop::figure, 0);
    if (p == nullptr) return nullptr;
    String8 value;
    value.AppendInt(flags);
    value.AppendChar(':');
    value.Append(caption);
    (void)p->ReadValue(value, 4, 19, String8::kEncodingUTF8);
    return p;
}

// The shown area of content inside the board; the whole board when that is empty.
PointRect ShownInside(const ViewData& content) {
    const PointRect board = PointRect::WholeBoard(content.boardSize);
    PointRect shown = content.shownRect;
    if (shown.IsEmpty() || !board.Encloses(shown)) {
        PointRect clipped = PointRect::FromSides(
            std::max<int>(shown.m_left, 1), std::min<int>(shown.m_right, content.boardSize),
            std::max<int>(shown.m_top, 1), std::min<int>(shown.m_bottom, content.boardSize));
        shown = clipped.IsEmpty() ? board : clipped;
    }
    return shown;
}

void AddAttr(XMLFileWriter& xml, const char* name, const char* value) {
    xml.AddAttribute(String8(name), String8(value));
}

void AddAttr(XMLFileWriter& xml, const char* name, int value) {
    xml.AddAttributeInt(String8(name), value);
}

void WriteLine(XMLFileWriter& xml, int x1, int y1, int x2, int y2) {
    xml.StartElement(String8("line"));
    AddAttr(xml, "x1", x1);
    AddAttr(xml, "y1", y1);
    AddAttr(xml, "x2", x2);
    AddAttr(xml, "y2", y2);
    AddAttr(xml, "stroke", "black");
    AddAttr(xml, "stroke-width", "1");
    xml.EndElement();
}

void StartCircle(XMLFileWriter& xml, int x, int y) {
    xml.StartElement(String8("circle"));
    AddAttr(xml, "cx", x);
    AddAttr(xml, "cy", y);
    AddAttr(xml, "r", kHalfUnit);
}

}  // namespace

Node* GoDiagram::ToGameTree(int id) const {
    Node* root = Node::NewRoot();
    Node::SetInt(root, prop::size, BoardSize());
    Node::SetInt(root, prop::player, SideToPlay());
    if (!Setup()[Black].IsEmpty()) Node::SetPointSet(root, prop::addBlack, Setup()[Black]);
    if (!Setup()[White].IsEmpty()) Node::SetPointSet(root, prop::addWhite, Setup()[White]);
    for (int i = 0; i < kDiagramMarkListCount; ++i) {
        if (!Extra().marks[size_t(i)].IsEmpty())
            Node::SetList(root, kDiagramMarkProperties[i], Extra().marks[size_t(i)]);
    }

    // Only letter labels travel: the label texts belong to the book's own markup.
    TextListProperty* labels = nullptr;
    PointSet::BoardMask(BoardSize()).ForEach([&](int p) {
        const char letter = LetterAt(p);
        if (letter == 0) return;
        if (labels == nullptr)
            labels = dynamic_cast<TextListProperty*>(Property::Create(prop::label, 0));
        if (labels != nullptr) labels->SetText(p, String8(std::string(1, letter).c_str()));
    });

    const PointRect& area = m_shownArea;
    if (!area.IsEmpty() && (area.Width() != BoardSize() || area.Height() != BoardSize())) {
        PointSet shown;
        area.ToPointSet(shown);
        shown &= PointSet::BoardMask(BoardSize());
        Node::SetPointSet(root, prop::view, shown);
    }
    if (id > 0) {
        String8 name("DIA_");
        name.AppendIntPadded(id, 4);
        Node::SetText(root, prop::gameName, name);
    }
    String8 caption = CaptionText(LanguageSet(LanguageSet::Bit(kLanguageEnglish)));
    caption.ReplaceChar('\n', ' ');
    if (Property* fg = FigureProperty(Options::GetInt(kOptDiagramFlags), caption))
        Node::Add(root, fg);
    if (FirstMoveNumber() != 1) Node::SetInt(root, prop::mvNumber, FirstMoveNumber());
    if (labels != nullptr) Node::Add(root, labels);

    Node* last = root;
    for (const int move : Moves()) {
        last = Node::AddFirstChild(last, false);
        Node::SetMove(last, move, true);
    }
    ClearPendingChange();
    return root;
}

void GoDiagram::GetSGFText(String8& out, int id) const {
    out.Clear();
    Node* root = ToGameTree(id);
    {
        GameFile file(String8("STRING"), FileStream::kWrite, false);
        if (file.WriteGame(root, 4, false, true, false, true)) {
            file.Stream().Flush(true);
            out = file.Stream().OutputText();
        }
    }
    Node::DeleteTree(root);
}

void GoDiagram::WriteSVG(String8& out) const {
    out.Clear();
    auto content = std::make_unique<ViewData>(BoardSize());
    FillViewData(*content, m_languages, -1, nullptr);
    XMLFileWriter xml(String8("STRING"), false, true);
    if (!xml.Stream().IsOpen() || xml.HasError()) return;

    const PointRect shown = ShownInside(*content);
    const auto x = [&](int column) { return (column - shown.m_left) * kUnit + kHalfUnit; };
    const auto y = [&](int row) { return (row - shown.m_top) * kUnit + kHalfUnit; };

    xml.StartElement(String8("svg"));
    AddAttr(xml, "version", "1.1");
    AddAttr(xml, "xmlns", "http://www.w3.org/2000/svg");
    AddAttr(xml, "xmlns:xlink", "http://www.w3.org/1999/xlink");
    AddAttr(xml, "width", shown.Width() * kUnit);
    AddAttr(xml, "height", shown.Height() * kUnit);
    for (int c = shown.m_left; c <= shown.m_right; ++c)
        WriteLine(xml, x(c), y(shown.m_top), x(c), y(shown.m_bottom));
    for (int r = shown.m_top; r <= shown.m_bottom; ++r)
        WriteLine(xml, x(shown.m_left), y(r), x(shown.m_right), y(r));

    String8 label;
    PointSet::BoardMask(BoardSize()).ForEach([&](int p) {
        if (!shown.Contains(p)) return;
        const int cx = x(PointColumn(p));
        const int cy = y(PointRow(p));
        const uint64_t flags = content->flags[p];
        const bool black = (flags & FlagBlack) != 0;
        if (black || (flags & FlagWhite) != 0) {
            StartCircle(xml, cx, cy);
            if (black) {
                AddAttr(xml, "fill", "black");
            } else {
                AddAttr(xml, "stroke", "black");
                AddAttr(xml, "stroke-width", "1");
                AddAttr(xml, "fill", "white");
            }
            xml.EndElement();
        }
        if (!content->LabelTextAt(p, label)) return;
        if ((flags & FlagEmpty) != 0) {  // hides the lines under the label
            StartCircle(xml, cx, cy);
            AddAttr(xml, "fill", "white");
            xml.EndElement();
        }
        xml.StartElement(String8("text"));
        AddAttr(xml, "x", cx);
        AddAttr(xml, "y", cy);
        AddAttr(xml, "fill", black ? "white" : "black");
        AddAttr(xml, "text-anchor", "middle");
        AddAttr(xml, "alignment-baseline", "central");
        AddAttr(xml, "font-weight", "550");
        xml.WriteText(label);
        xml.EndElement();
    });
    xml.EndElement();
    out = xml.OutputText();
}
