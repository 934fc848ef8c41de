// Location texts of nodes in a tab's files: "file:2 game:15 node:0+12#2+3" names the second file
// of the group, its fifteenth game, and the node reached from the root by twelve first-child
// steps, the second child there, then three first-child steps.
#include <climits>

#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tree/Node.h"

namespace {

// Reads a positive decimal number at pos; false for no digit, 0 or a value past the int range.
bool ReadPositive(const String8& text, int& pos, int& value) {
    const int start = pos;
    int64_t number = 0;
    while (pos < text.Length() && text[pos] >= '0' && text[pos] <= '9') {
        number = number * 10 + (text[pos] - '0');
        if (number > INT_MAX) return false;
        ++pos;
    }
    value = int(number);
    return pos > start && value > 0;
}

// Reads blanks, then word, then ':'.
bool ReadLabel(const String8& text, int& pos, const char* word) {
    text.SkipWhiteSpace(pos);
    return text.MatchText(pos, word) && text.MatchChar(pos, ':');
}

// Walks a path text from root: "0", then "+n" (n first-child steps) and "#k" (the k-th child)
// steps. Null unless the whole text is such a path and every step exists.
Node* WalkPath(Node* root, const String8& path) {
    if (path.IsEmpty() || path[0] != '0') return nullptr;
    Node* node = root;
    int pos = 1;
    while (pos < path.Length()) {
        const char marker = path[pos++];
        int count = 0;
        if ((marker != '+' && marker != '#') || !ReadPositive(path, pos, count)) return nullptr;
        if (marker == '+') {
            for (int i = 0; i < count && node != nullptr; ++i) node = Node::FirstChild(node);
        } else {
            node = count <= Node::NumChildren(node) ? Node::NthChild(node, count) : nullptr;
        }
        if (node == nullptr) return nullptr;
    }
    return node;
}

}  // namespace

void FileGroup::MakeLocation(Node* node, String8& out) const {
    out.Clear();
    const int fileIndex = FileIndexOfNode(node);
    const int row = m_files.RowOf(fileIndex);
    const FileInfo* file = m_store->GetFile(fileIndex);
    if (row == -1 || file == nullptr) return;
    Node* root = Node::Root(node);
    int game = -1;
    for (int i = 0; i < file->GameCount(); ++i)
        if (file->games[size_t(i)] == root) game = i;
    if (game == -1) return;
    String8 path;
    Node::PathText(node, path);
    out << "file:";
    out.AppendInt(row + 1);
    out << " game:";
    out.AppendInt(game + 1);
    out << " node:" << path;
}

Node* FileGroup::GoToLocation(const String8& text) const {
    int pos = 0;
    int row = 0;
    int game = 0;
    if (!ReadLabel(text, pos, "file") || !ReadPositive(text, pos, row) || row > Count())
        return nullptr;
    if (!ReadLabel(text, pos, "game") || !ReadPositive(text, pos, game)) return nullptr;
    const FileInfo* file = FileOfRow(row - 1);
    if (file == nullptr || game > file->GameCount()) return nullptr;
    if (!ReadLabel(text, pos, "node")) return nullptr;
    String8 path;
    (void)text.RestFrom(pos, path);
    Node* root = file->games[size_t(game - 1)];
    if (Node::MovesNotLoaded(root) && !Node::LoadMoves(root, false)) return nullptr;
    return WalkPath(root, path);
}
