// FlowGoData: construction, copying, move numbers, SGF in and out, and finding a base.
#include "book/FlowGoData.h"

#include <memory>
#include <vector>

#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/GoData.h"
#include "foundation/FileStream.h"
#include "game/GameFile.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/TextProperty.h"

namespace {

// The game-information properties a root gives, in the order they are copied.
constexpr PropID kGameInfoIds[] = {
    prop::gameName, prop::playerBlack, prop::rankBlack, prop::playerWhite, prop::rankWhite,
    prop::komi,     prop::handicap,    prop::result,    prop::time,        prop::date,
    prop::place,    prop::event,       prop::round,     prop::user,        prop::analysis,
    prop::copyright, prop::source,
};

// The last node of the main line below root.
Node* MainLineEnd(Node* root) {
    Node* last = root;
    for (Node* next = Node::FirstChild(last); next != nullptr; next = Node::FirstChild(last))
        last = next;
    return last;
}

}  // namespace

FlowGoData::FlowGoData() : FlowGoData(bookelem::go, nullptr) {}

FlowGoData::FlowGoData(GoData* useGame) : FlowGoData(bookelem::go, useGame) {}

FlowGoData::FlowGoData(int elementType, GoData* useGame) : Flow(elementType), game(useGame) {
    if (game == nullptr && elementType == bookelem::go) {
        game = new GoData();
        ownsGame = true;
    }
}

FlowGoData::FlowGoData(FlowGoData* baseFlow, int atMove, GoData* useGame)
    : FlowGoData(useGame) {
    base = baseFlow;
    at = atMove;
}

FlowGoData::FlowGoData(FlowGoData* baseFlow, int atMove, const List& points)
    : FlowGoData(baseFlow, atMove, static_cast<GoData*>(nullptr)) {
    if (base != nullptr && base->game != nullptr)
        game->FromPosition(*base->game, at, PointSet(), PointSet(), points, 0);
}

FlowGoData::FlowGoData(FlowGoData* baseFlow, int atMove, int toMove)
    : FlowGoData(baseFlow, atMove, static_cast<GoData*>(nullptr)) {
    to = toMove;
    if (base != nullptr && base->game != nullptr)
        game->SubRange(*base->game, at, PointSet(), PointSet(), to);
}

FlowGoData::FlowGoData(Node* first, Node* last) : FlowGoData() {
    game->FromNodes(first, last);
    if (first != nullptr && Node::IsRoot(first)) CopyGameInfo(first);
}

FlowGoData::FlowGoData(const FlowGoData& other)
    : Flow(other),
      ownsGame(other.ownsGame),
      at(other.at),
      base(other.base),
      baseId(other.baseId),
      to(other.to),
      mn(other.mn),
      m_added(other.m_added != nullptr ? std::make_unique<AddedStones>(*other.m_added) : nullptr) {
    game = other.ownsGame && other.game != nullptr ? new GoData(*other.game) : other.game;
}

const FlowGoData::AddedStones& FlowGoData::Added() const {
    static const AddedStones kNone;
    return m_added != nullptr ? *m_added : kNone;
}

void FlowGoData::SetAdded(const List& black, const List& white, const List& empty) {
    if (black.IsEmpty() && white.IsEmpty() && empty.IsEmpty()) {
        m_added.reset();
        return;
    }
    m_added = std::make_unique<AddedStones>(AddedStones{black, white, empty});
}

FlowGoData::~FlowGoData() {
    if (ownsGame) delete game;
}

Flow* FlowGoData::Clone() const {
    return new FlowGoData(*this);
}

int FlowGoData::FirstMoveNumber() const {
    return 1;
}

int FlowGoData::BaseFirstMove() const {
    if (base == nullptr || base->game == nullptr) return 1;
    return base->game->FirstMoveNumber();
}

int FlowGoData::AtMove() const {
    // "at=0" starts where the base starts, as no "at" does.
    if (at == 0) return BaseFirstMove();
    if (at != kEnd) return at;
    if (base == nullptr || base->game == nullptr) return 0;
    return BaseFirstMove() + base->game->MoveCount();
}

int FlowGoData::ToMove() const {
    if (to != kEnd) return to;
    if (base == nullptr || base->game == nullptr) return 0;
    return BaseFirstMove() + base->game->MoveCount() - 1;
}

void FlowGoData::CopyGameInfo(Node* node) {
    if (node == nullptr || !Node::IsRoot(node)) return;
    for (PropID id : kGameInfoIds) {
        String8 text;
        if (!Node::GetText(node, id, text) || text.IsEmpty()) continue;
        Property* p = Property::Create(id, 0);
        if (p == nullptr) continue;
        if (p->ReadValue(text, 4, 19, String8::kEncodingUTF8)) {
            gameInfo.RemoveId(id, nullptr);
            gameInfo.Add(p);
        } else {
            delete p;
        }
    }
}

bool FlowGoData::ReadSGF(const String8& text) {
    if (text.IsEmpty()) return false;
    std::vector<Node*> roots;
    bool oldMarkup = false;
    {
        GameFile file(text.Text());
        (void)file.ReadGames(roots, oldMarkup);
    }
    if (roots.empty()) return false;
    if (game == nullptr) {
        game = new GoData();
        ownsGame = true;
    }
    game->FromNodes(roots.front(), MainLineEnd(roots.front()));
    gameInfo.DeleteAll();
    CopyGameInfo(roots.front());
    for (Node* root : roots) Node::DeleteTree(root);
    return true;
}

void FlowGoData::WriteSGF(String8& out) const {
    out.Clear();
    if (game == nullptr) return;
    Node* root = Node::NewRoot();
    Node::SetInt(root, prop::size, game->BoardSize());
    Node::SetInt(root, prop::player, game->SideToPlay());
    if (!game->Setup()[Black].IsEmpty()) Node::SetPointSet(root, prop::addBlack, game->Setup()[Black]);
    if (!game->Setup()[White].IsEmpty()) Node::SetPointSet(root, prop::addWhite, game->Setup()[White]);
    for (PropertyIterator it(gameInfo); it; ++it) {
        String8 value;
        if ((*it)->WriteValue(value, 4, game->BoardSize(), String8::kEncodingUTF8))
            Node::SetFromText(root, (*it)->ID(), game->BoardSize(), value);
    }
    // CP names where the game data stands: the book's id, "+" and the flow's place in it.
    const Flow* top = this;
    while (top->parent != nullptr) top = top->parent;
    String8 place;
    if (FindFlowPositionText(*top, *this, place)) {
        String8 copyright = top->element.id;
        copyright << '+' << place;
        Node::SetText(root, prop::copyright, copyright);
    }
    Node* last = root;
    for (const int move : game->Moves()) {
        last = Node::AddFirstChild(last, false);
        Node::SetMove(last, move, true);
    }
    {
        GameFile file(String8("STRING"), FileStream::kWrite, false);
        if (file.WriteGame(root, 4, false, true, false, true)) {
            file.Stream().Flush(true);
            out = file.Stream().OutputText();
        }
    }
    Node::DeleteTree(root);
}

void FlowGoData::AssignBaseId(FlowBook* book) {
    if (base == nullptr) return;
    if (base->element.id.IsEmpty() && book != nullptr) {
        base->element.id = "d";
        base->element.id.Edit().AppendInt(book->diagramIdCounter++);
    }
    baseId = base->element.id;
}

bool FlowGoData::IsLarge() const {
    if (element.type != bookelem::go || game == nullptr || game->BoardSize() != 19) return false;
    return game->Setup().Count() + game->MoveCount() > 20;
}

bool FlowGoData::AttachBase(FlowGoData* candidate) {
    if (candidate == nullptr || candidate == this || candidate->game == nullptr || game == nullptr)
        return false;
    int first = 0;
    int last = 0;
    if (!game->FindInGame(*candidate->game, first, last)) return false;
    base = candidate;
    baseId = candidate->element.id;
    // Move numbers as the base shows them.
    const int shift = candidate->game->FirstMoveNumber() - 1;
    at = first + shift;
    to = last > 0 ? last + shift : 0;
    return true;
}

bool FindFlowPositionText(const Flow& root, const Flow& flow, String8& out) {
    out.Clear();
    if (&flow == &root) {
        out = root.element.id;
        return true;
    }
    for (ListOf<Flow>::Iterator it(root.Children()); it; ++it) {
        const auto* chapter = dynamic_cast<const FlowChapter*>(*it);
        if (chapter == nullptr) continue;
        int position = 0;
        String8 id;
        if (!chapter->AnchorOf(&flow, id, position)) continue;
        out = id;
        if (position > 0) {
            out << ':';
            out.AppendInt(position);
        }
        return true;
    }
    return false;
}
