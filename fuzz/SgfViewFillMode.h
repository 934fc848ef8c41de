// The view-fill mode of the game-file fuzz target: every game read from the input is shown
// node by node in a game record, with figures, move numbers, labels, variation letters,
// comments, guess marks and old markup on. Options and the internal guess lists (which no file
// holds) come from the input bytes too; each node's comment is also taken raw and as shown, and
// some nodes are rendered as figures into another view, which must leave the record where it
// was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/GoBoard.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "game/GameFile.h"
#include "game/GameRecord.h"
#include "game/GamesArray.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace viewfill {

// Nodes shown per input: enough for whole games, few enough to keep the executions fast.
constexpr int kMaxNodes = 400;

// Input bytes taken one by one, cycling; 0 for an empty input.
class ByteSource {
  public:
    ByteSource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    uint8_t Next() { return m_size == 0 ? 0 : m_data[m_at++ % m_size]; }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

inline void SetOptions(ByteSource& bytes) {
    const uint8_t a = bytes.Next(), b = bytes.Next(), c = bytes.Next();
    Options::SetInt(kOptSkipUnknownProps, a & 1);
    Options::SetInt(kOptCommentCleanupBRow, (a >> 1) & 1);
    Options::SetInt(kOptMarkNotNumber, (a >> 2) & 1);
    Options::SetInt(kOptStartBranchesAt1, (a >> 3) & 1);
    Options::SetInt(kOptShowTerritory, (a >> 4) & 1);
    Options::SetInt(kOptResizePartialBoard, (a >> 5) & 1);
    Options::SetInt(kOptShowZeroLibBlocks, (a >> 6) & 1);
    Options::SetInt(kOptCommentTypography, (a >> 7) & 1);
    Options::SetInt(kOptGuessNearRadius, b % 10);  // 0 and 6..9 are outside the ring tables
    Options::SetInt(kOptPrintNumbers, (b >> 4) % 3);
    Options::SetInt(kOptMoveNumbersToShow, c % 5);
    Options::SetInt(kOptDiagramFlags, int(c) << 7 | b);
    Options::SetInt(kOptShowProperties, 1);
    Options::SetInt(kOptShowMarks, 1);
    Options::SetInt(kOptShowLabels, 1);
    Options::SetInt(kOptCommentCleanup, 1);
    Options::SetInt(kOptCommentTranslate, 1);
}

// Adds guess lists to node from the input: up to three points per list.
inline void AddGuesses(Node* node, ByteSource& bytes) {
    const uint8_t which = bytes.Next();
    if ((which & 0x1F) == 0) return;
    static constexpr PropID kLists[] = {prop::guessWrong, prop::guessNear, prop::guessSoon,
                                        prop::guessHint};
    for (int i = 0; i < 4; ++i) {
        if (!(which & (1 << i))) continue;
        List points;
        for (int k = bytes.Next() % 4; k > 0; --k) points.Append(1 + bytes.Next() * 3 % 379);
        Node::SetList(node, kLists[i], points);
    }
    if (which & 0x10) Node::Add(node, Property::Create(prop::guessDone, 0));
}

// Shows every node of every game of text (the input after its mode byte).
inline void Run(const uint8_t* data, size_t size) {
    static const bool started = [] {
        InitTextModule(9, String8(), String8(), String8());
        return true;
    }();
    (void)started;
    ByteSource bytes(data, size);
    SetOptions(bytes);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<Node*> roots;
    {
        GameFile file(text.c_str());
        bool oldMarkup = false;
        file.ReadGames(roots, oldMarkup);
    }
    if (roots.empty()) return;
    GoBoard board{GoBoardParam()};
    GamesArray games(true);
    GameRecord record(&board, &games);
    List list;
    for (Node* root : roots) list.Append(reinterpret_cast<int64_t>(root));
    record.LoadGames(list, false);  // the games array owns the trees now
    record.SetLabelEditing((bytes.Next() & 3) == 0);
    record.SetMarkupStyleWord(bytes.Next() & 7);
    int visited = 0;
    for (Node* root : roots) {
        for (Node* n = root; n != nullptr && visited < kMaxNodes; n = Node::NextInSubtree(n, root), ++visited) {
            AddGuesses(n, bytes);
            record.GoTo(n, true, -1);
            if (record.CurrentNode() != n) std::abort();
            String8 comment;
            bool changed = false;
            (void)record.StoreCommentText(comment, changed, false, true);
            (void)record.StoreCommentText(comment, changed, true, false);
            // The raw text stored back changes nothing (a root's text is split at the game-
            // comment line and trimmed, so there it may).
            (void)record.StoreCommentText(comment, changed, true, false);
            if (changed && !Node::IsRoot(n)) std::abort();
            if (bytes.Next() % 8 == 0) {
                ViewData target(19);
                record.RenderNodeView(n, true, bytes.Next() << 8 | bytes.Next(), target);
                if (record.CurrentNode() != n) std::abort();
                record.ForgetCommentNode();
            }
        }
    }
    record.GoTo(nullptr, false, -1);
}

}  // namespace viewfill
