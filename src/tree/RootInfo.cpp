// Root game-information record: member numbers, the numeric members in the packed word, the
// cached move count and the last-changed node.
#include <algorithm>
#include <array>
#include <vector>

#include "foundation/Assertion.h"
#include "tree/Node.h"
#include "tree/RootInfoFields.h"

namespace rootfield {

Field PackedField(PropID id) {
    switch (id) {
        case prop::size:
            return {0, 8};
        case prop::handicap:
            return {8, 8};
        case prop::numMoves:
            return {16, 12};
        case prop::game:
            return {28, 4};
        case prop::fileID:
            return {32, 28};
        case prop::format:
            return {60, 4};
        default:
            return {0, 0};
    }
}

int StringSlot(PropID id) {
    // Order of RootNode::stringIndex.
    static constexpr PropID kSlots[RootNode::kNumStringIndices] = {
        prop::date,      prop::copyright,   prop::tags,        prop::event,  prop::round,
        prop::place,     prop::playerBlack, prop::playerWhite, prop::result, prop::rules,
        prop::rankBlack, prop::rankWhite,   prop::encoding,    prop::user,   prop::applic};
    // The slot of every registered number (-1 for none): readers ask for every value.
    static constexpr auto kSlotOf = [] {
        std::array<int8_t, prop::tableSize> slots{};
        for (int8_t& slot : slots) slot = -1;
        for (int i = 0; i < RootNode::kNumStringIndices; ++i) slots[size_t(kSlots[i])] = int8_t(i);
        return slots;
    }();
    return id >= 0 && id < prop::tableSize ? kSlotOf[size_t(id)] : -1;
}

int CutToWidth(int value, int width) {
    const uint32_t mask = width >= 32 ? 0xffffffffu : (1u << width) - 1;
    const uint32_t bits = uint32_t(value) & mask;
    const uint32_t sign = 1u << (width - 1);
    return int32_t((bits ^ sign) - sign);
}

const RootNode* ReadRoot(const Node* n) {
    if (!Node::IsRoot(n)) {
        Node::GetRootNode(n);  // reports the failed check
        return nullptr;
    }
    return Node::GetRootNode(n);
}

RootNode* WriteRoot(Node* n) {
    if (!Node::IsRoot(n)) {
        Node::GetRootNode(n);
        return nullptr;
    }
    return Node::GetRootNode(n);
}

}  // namespace rootfield

using namespace rootfield;

namespace {

constexpr PropID kMemberOrder[RootMemberIterator::kCount] = {
    prop::game,     prop::format,      prop::size,       prop::applic,      prop::encoding,
    prop::gameName, prop::playerWhite, prop::rankWhite,  prop::playerBlack, prop::rankBlack,
    prop::event,    prop::round,       prop::date,       prop::place,       prop::handicap,
    prop::komi,     prop::result,      prop::copyright,  prop::user,        prop::rules,
    prop::tags,     prop::fileID,      prop::fileOffset, prop::numMoves};

constexpr int kMaxMoveCount = 2047;  // the largest count NM's 12 bits hold

int PackedValue(const RootNode* r, Field f) {
    return CutToWidth(int(uint32_t(r->gameInfo >> f.shift)), f.width);
}

void SetPacked(RootNode* r, Field f, int value) {
    const uint64_t mask = ((uint64_t(1) << f.width) - 1) << f.shift;
    r->gameInfo = (r->gameInfo & ~mask) | ((uint64_t(uint32_t(value)) << f.shift) & mask);
}

}  // namespace

PropID RootMemberIterator::Id() const {
    return m_index >= 0 && m_index < kCount ? kMemberOrder[m_index] : prop::none;
}

bool RootNode::IsMember(PropID id) {
    if (id >= prop::firstTag) return true;
    switch (id) {
        case prop::nameRankB:
        case prop::nameRankW:
        case prop::winner:
        case prop::loser:
        case prop::score:
        case prop::player1:
        case prop::player2:
            return true;
        default:
            break;
    }
    // Readers ask for every property of a root.
    static constexpr auto kIsMember = [] {
        std::array<bool, prop::tableSize> members{};
        for (PropID m : kMemberOrder) members[size_t(m)] = true;
        return members;
    }();
    return id >= 0 && id < prop::tableSize && kIsMember[size_t(id)];
}

bool RootNode::IsNumericMember(PropID id) {
    return PackedField(id).width != 0 || id == prop::komi || id == prop::fileOffset;
}

bool RootNode::IsStringMember(PropID id) {
    return StringSlot(id) >= 0;
}

int RootNode::GetInt(const Node* root, PropID id) {
    const RootNode* r = ReadRoot(root);
    if (r == nullptr) return 0;
    if (id == prop::komi) return r->komi;
    if (id == prop::fileOffset) return CutToWidth(r->fileOffset, 28);
    const Field f = PackedField(id);
    if (f.width == 0) return 0;
    if (id == prop::numMoves && PackedValue(r, f) == -1) {
        Node::UpdateMoveCount(const_cast<Node*>(root));
    }
    return PackedValue(r, f);
}

void RootNode::SetInt(Node* root, PropID id, int value) {
    RootNode* r = WriteRoot(root);
    if (r == nullptr) return;
    if (id == prop::komi) {
        r->komi = value;
        r->komiGiven = true;
    } else if (id == prop::fileOffset) {
        r->fileOffset = CutToWidth(value, 28);
    } else if (const Field f = PackedField(id); f.width != 0) {
        if (id == prop::numMoves && value > kMaxMoveCount) value = kMaxMoveCount;
        if (id == prop::numMoves && value < -1) value = -1;
        SetPacked(r, f, value);
    }
}

void RootNode::DeleteMember(Node* root, PropID id) {
    RootNode* r = WriteRoot(root);
    if (r == nullptr) return;
    if (id == prop::score) id = prop::result;
    switch (id) {
        case prop::format:
            SetInt(root, id, 0);
            return;
        case prop::size:
            SetInt(root, id, 19);
            return;
        case prop::game:
            SetInt(root, id, 1);
            return;
        case prop::fileID:
        case prop::numMoves:
            SetInt(root, id, -1);
            return;
        case prop::handicap:
        case prop::fileOffset:
            SetInt(root, id, 0);
            return;
        case prop::komi:
            r->komi = 0;
            r->komiGiven = false;
            return;
        case prop::gameName:
            r->gameName.Reset();
            r->gameNameShownOnly = false;
            return;
        default:
            break;
    }
    if (const int slot = StringSlot(id); slot >= 0) r->stringIndex[slot] = 0;
}

int RootNode::StringIndex(const Node* root, PropID id) {
    const RootNode* r = ReadRoot(root);
    const int slot = StringSlot(id);
    return r != nullptr && slot >= 0 ? r->stringIndex[slot] : 0;
}

void RootNode::SetStringIndex(Node* root, PropID id, int index) {
    RootNode* r = WriteRoot(root);
    const int slot = StringSlot(id);
    if (r != nullptr && slot >= 0) r->stringIndex[slot] = index;
}

void RootNode::SetLastChanged(Node* root, Node* n) {
    RootNode* r = WriteRoot(root);
    if (r != nullptr) r->lastChanged = n;
}

Node* RootNode::LastChangedNode(const Node* root) {
    const RootNode* r = ReadRoot(root);
    return r != nullptr ? r->lastChanged : nullptr;
}

bool Node::MovesNotLoaded(const Node* n) {
    const Node* root = Root(const_cast<Node*>(n));
    return IsRoot(root) && RootNode::GetInt(root, prop::fileOffset) > 0;
}

int Node::MainLineLength(const Node* n) {
    // From the root down n's own line, then on along the first children below n.
    std::vector<const Node*> above;
    for (const Node* up = Parent(n); up != nullptr; up = Parent(up)) above.push_back(up);
    LineMoveCount count;
    for (auto it = above.rbegin(); it != above.rend(); ++it) count.Add(Point(*it));
    for (const Node* at = n; at != nullptr; at = FirstChild(at)) count.Add(Point(at));
    return count.Count();
}

void Node::UpdateMoveCount(Node* n) {
    Node* root = Root(n);
    if (!IsRoot(root) || MovesNotLoaded(root)) return;
    UpdateMoveCount(root, MainLineLength(root));
}

void Node::UpdateMoveCount(Node* n, int length) {
    Node* root = Root(n);
    if (!IsRoot(root) || MovesNotLoaded(root)) return;
    const RootNode* r = GetRootNode(root);
    const int stored = PackedValue(r, PackedField(prop::numMoves));
    if (stored != -1 && stored == std::min(length, kMaxMoveCount)) return;
    RootNode::SetInt(root, prop::numMoves, length);
    MarkChanged(root);
}

void Node::AddToMoveCount(Node* n, int delta) {
    Node* root = Root(n);
    if (!IsRoot(root)) return;
    const RootNode* r = GetRootNode(root);
    const int stored = PackedValue(r, PackedField(prop::numMoves));
    RootNode::SetInt(root, prop::numMoves,
                     stored == -1 ? MainLineLength(root) : std::max(0, stored + delta));
    MarkChanged(root);
}

void Node::MarkChanged(Node* n) {
    Node* root = Root(n);
    if (!IsRoot(root)) return;
    RootNode* r = GetRootNode(root);
    if (r->lastChanged == nullptr) {
        r->lastChanged = n;
    } else if (r->lastChanged != n) {
        Node* common = CommonAncestor(r->lastChanged, n);
        r->lastChanged = common != nullptr ? common : root;
    }
}

Node* Node::LastChanged(Node* n) {
    Node* root = Root(n);
    return IsRoot(root) ? GetRootNode(root)->lastChanged : nullptr;
}

void Node::ClearLastChanged(Node* n) {
    Node* root = Root(n);
    if (IsRoot(root)) GetRootNode(root)->lastChanged = nullptr;
}
