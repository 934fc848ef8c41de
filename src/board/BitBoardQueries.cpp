// BitBoard queries about blocks, liberties, atari and simple eye shapes.
#include <algorithm>

#include "board/BitBoard.h"

namespace {

// Appends anchor to a 0-terminated list unless it is already there; returns the new length.
int AddDistinct(int16_t* out, int n, int anchor) {
    for (int i = 0; i < n; ++i) {
        if (out[i] == anchor) return n;
    }
    out[n] = int16_t(anchor);
    out[n + 1] = 0;
    return n + 1;
}

}  // namespace

bool BitBoard::InAtari(int stone) const {
    const int pseudo = numPseudo[block[stone]];
    if (pseudo == 1) return true;
    if (pseudo > 4) return false;
    int liberty = 0;
    bool atari = true;
    ForEachStone(stone, [&](int s) {
        const int n = NumOrth(s, Empty);
        if (n >= 2) atari = false;
        if (n == 1) {
            const int lib = FirstLiberty(s);
            if (liberty != 0 && lib != liberty) atari = false;
            liberty = lib;
        }
    });
    return atari;
}

bool BitBoard::IsSelfAtari(int p, int colour) const {
    if (NumOrth(p, Empty) >= 2) return false;
    const int opponent = Opponent(colour);
    int lib = NumOrth(p, Empty) == 1 ? FirstLiberty(p) : 0;
    bool extra = false;  // a second liberty beyond lib was found
    ForEachOrth(p, colour, [&](int q) {
        ForEachStone(q, [&](int s) {
            ForEachOrth(s, Empty, [&](int h) {
                if (h == p || h == lib) return;
                if (lib != 0) extra = true;
                lib = h;
            });
        });
    });
    if (extra) return false;
    if (NumOrth(p, opponent) == 0) return true;
    bool escapes = false;
    if (NumOrth(p, colour) == 0) {
        ForEachOrth(p, opponent, [&](int q) { escapes = escapes || HasOneLiberty(q); });
        return !escapes;
    }
    bool capture = false;
    ForEachOrth(p, opponent, [&](int q) {
        if (!HasOneLiberty(q)) return;
        if (lib != 0 && lib != q) escapes = true;
        lib = q;
        capture = true;
    });
    if (escapes) return false;
    if (!capture) return true;
    if (NumOrth(lib, opponent) == 0) return true;
    int16_t own[5] = {0};
    AdjacentBlocks(p, colour, own);
    bool gainsMore = false;
    ForEachStone(lib, [&](int s) {
        if (s != lib) gainsMore = gainsMore || TouchesAnyBlock(s, own);
    });
    return !gainsMore;
}

void BitBoard::AdjacentBlocks(int p, int colour, int16_t* out) const {
    out[0] = 0;
    int n = 0;
    ForEachOrth(p, colour, [&](int q) { n = AddDistinct(out, n, block[q]); });
}

int BitBoard::BlockSize(int stone) const {
    int n = 0;
    ForEachStone(stone, [&](int) { ++n; });
    return n;
}

bool BitBoard::AllBlocksHaveLiberty() const {
    for (int colour = Black; colour <= White; ++colour) {
        const PointSet& stones = position[colour];
        const PointSet& enemy = position[Opponent(colour)];
        PointSet unvisited = stones;
        while (!unvisited.IsEmpty()) {
            const int s = unvisited.First();
            if (stones.ConnectedPartEnclosed(s, boardSize, enemy)) return false;
            PointSet part;
            unvisited.ExtractConnected(s, boardSize, part);
        }
    }
    return true;
}

int BitBoard::Liberties(int stone, int16_t* out) const {
    PointSet seen;
    int n = 0;
    ForEachStone(stone, [&](int s) {
        ForEachOrth(s, Empty, [&](int h) {
            if (seen.Contains(h)) return;
            seen.Add(h);
            out[n++] = int16_t(h);
        });
    });
    out[n] = 0;
    return n;
}

bool BitBoard::HasTwoLiberties(int stone) const {
    const int pseudo = numPseudo[block[stone]];
    if (pseudo < 2 || pseudo > 8) return false;
    int16_t libs[kNumPointSlots];
    return Liberties(stone, libs) == 2;
}

bool BitBoard::HasThreeLiberties(int stone) const {
    const int pseudo = numPseudo[block[stone]];
    if (pseudo < 3 || pseudo > 12) return false;
    int16_t libs[kNumPointSlots];
    return Liberties(stone, libs) == 3;
}

int BitBoard::LibertyOtherThan(int stone, int point) const {
    int found = 0;
    ForEachStone(stone, [&](int s) {
        ForEachOrth(s, Empty, [&](int h) {
            if (found == 0 && h != point) found = h;
        });
    });
    return found;
}

int BitBoard::AnyLiberty(int stone) const {
    const int found = LibertyOtherThan(stone, 0);
    return found == 0 ? NullPoint : found;
}

bool BitBoard::IsSingleStone(int p) const {
    return b[p] != Empty && NumOrth(p, b[p]) == 0;
}

bool BitBoard::TouchesBlock(int p, int stone) const {
    const int anchor = block[stone];
    bool touches = false;
    ForEachOrth(p, 3, [&](int q) { touches = touches || block[q] == anchor; });
    return touches;
}

bool BitBoard::TouchesAnyBlock(int p, const int16_t* stones) const {
    for (; *stones != 0; ++stones) {
        if (TouchesBlock(p, *stones)) return true;
    }
    return false;
}

int BitBoard::MergedSizeUpTo(int p, int colour, int limit) const {
    int16_t anchors[5];
    AdjacentBlocks(p, colour, anchors);
    int size = 1;
    for (const int16_t* a = anchors; *a != 0 && size <= limit; ++a) size += BlockSize(*a);
    return size;
}

void BitBoard::BlockToSet(int stone, PointSet& set) const {
    ForEachStone(stone, [&](int s) { set.Add(s); });
}

int BitBoard::AdjacentOpponentBlocks(int stone, int16_t* out) const {
    const int opponent = Opponent(b[stone]);
    out[0] = 0;
    int n = 0;
    ForEachStone(stone, [&](int s) {
        ForEachOrth(s, opponent, [&](int q) { n = AddDistinct(out, n, block[q]); });
    });
    return n;
}

int BitBoard::AdjacentBlocksInAtari(int stone, int16_t* out) const {
    const int all = AdjacentOpponentBlocks(stone, out);
    int n = 0;
    for (int i = 0; i < all; ++i) {
        if (InAtari(out[i])) out[n++] = out[i];
    }
    out[n] = 0;
    return n;
}

int BitBoard::EdgeBonus(int p) const {
    const int info = tables->pointInfo[p];
    if ((info & 15) != 1) return 0;
    return ((info >> 4) & 15) == 1 ? 5 : 3;
}

namespace {

// Counts the diagonal neighbours of kind c of a point from its neighbour word.
int NumDiag(uint32_t word, int c) {
    return kBitCount[(word >> (8 * c + 4)) & 15];
}

}  // namespace

bool BitBoard::IsEye(int p, int colour) const {
    const int opponent = Opponent(colour);
    if (NumOrth(p, Empty) != 0 || NumOrth(p, opponent) != 0) return false;
    return NumDiag(nbBits[p], opponent) <= (EdgeBonus(p) != 0 ? 0 : 1);
}

bool BitBoard::IsLooseEye(int p, int colour) const {
    const int opponent = Opponent(colour);
    if (NumOrth(p, Empty) != 0 || NumOrth(p, opponent) != 0) return false;
    return NumDiag(nbBits[p], opponent) <= (EdgeBonus(p) != 0 ? 1 : 2);
}

bool BitBoard::EyeOwner(int p, int& colour) const {
    const bool black = NumOrth(p, Black) != 0;
    const bool white = NumOrth(p, White) != 0;
    if (black == white || NumOrth(p, Empty) > 2) return false;
    const int owner = black ? Black : White;
    if (NumDiag(nbBits[p], Opponent(owner)) > (EdgeBonus(p) != 0 ? 0 : 1)) return false;
    colour = owner;
    return true;
}

bool BitBoard::TwoPointEye(int p, int& out) const {
    int owner = 0;
    int otherOwner = 0;
    if (NumOrth(p, Empty) != 1 || !EyeOwner(p, owner)) return false;
    const int e = FirstLiberty(p);
    if (NumOrth(e, Empty) != 1 || !EyeOwner(e, otherOwner) || otherOwner != owner) return false;
    out = e;
    return true;
}

bool BitBoard::ExtensionPoint(int p, int colour, int& out) const {
    if (NumOrth(p, colour) != 0) {
        int16_t anchors[5];
        AdjacentBlocks(p, colour, anchors);
        for (const int16_t* a = anchors; *a != 0; ++a) {
            if (!HasTwoLiberties(*a)) continue;
            const int other = LibertyOtherThan(*a, p);
            if (other == 0 || IsSelfAtari(other, colour)) continue;
            out = other;
            return true;
        }
        return false;
    }
    if (NumOrth(p, Empty) != 1) return false;
    const int e = FirstLiberty(p);
    if (NumOrth(e, Empty) < 2) return false;
    out = e;
    return true;
}

bool BitBoard::FillPoint(int p, int colour, int& out) const {
    if (NumOrth(p, Empty) != 1) return false;
    const bool edge = EdgeBonus(p) != 0;
    const int orth = NumOrth(p, colour);
    const int all = orth + NumDiag(nbBits[p], colour);
    if (orth != (edge ? 2 : 3) || all < (edge ? 3 : 5)) return false;
    const int l = FirstLiberty(p);
    const int lOrth = NumOrth(l, colour);
    const int lAll = lOrth + NumDiag(nbBits[l], colour);
    if (lAll + EdgeBonus(l) >= all + EdgeBonus(p) || lOrth > orth || IsSelfAtari(l, colour)) {
        return false;
    }
    out = l;
    return true;
}
