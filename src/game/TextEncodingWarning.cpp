#include "game/TextEncodingWarning.h"

#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "tree/Node.h"

bool TextEncodingWarning(const Node* root, String8& out) {
    out.Clear();
    if (root == nullptr || !Node::TreeHasInvalidText(root)) return false;
    out = Translate(kStrWarningTextsNotUtf8);
    return true;
}
