// Where each game-information member of a root record lives: the bit field of the packed
// word, the string-store slot, or the record's own fields. Shared by the root-record sources.
#pragma once

#include "tree/Node.h"

namespace rootfield {

// A signed bit field of the packed game-information word.
struct Field {
    int shift;  // lowest bit
    int width;  // bits
};

// The packed field of FF, SZ, HA, NM, GM, FI; width 0 for other numbers.
Field PackedField(PropID id);
// Slot 0..14 of a text member in RootNode::stringIndex; -1 for other numbers.
int StringSlot(PropID id);
// value cut to width bits and sign-extended back.
int CutToWidth(int value, int width);
// The checked root record of n for reading; null (after the failed check) when n is no root.
const RootNode* ReadRoot(const Node* n);
// The same for writing.
RootNode* WriteRoot(Node* n);

}  // namespace rootfield

// Whether id of n lives in the root record: n is a root and id one of its members.
inline bool IsRootMemberAt(const Node* n, PropID id) {
    return Node::IsRoot(n) && RootNode::IsMember(id);
}

// Sets tag's value inside tagText: replaced where the tag occurs (removed for a blank value),
// else appended after one blank as the tag's name and the value. Whether tagText changed.
bool WithTag(String8& tagText, PropID tag, const String8& value);
