// MirrorPlayer and its factory.
#include "game/MirrorPlayer.h"

#include "board/GoBoard.h"

namespace {
constexpr const char* kMirrorName = "Mirror";
}

MirrorPlayer::MirrorPlayer(const GoBoard& inBoard, GameContest* inContext, int inValue, int inKind,
                           const String8& inName)
    : Player(inBoard, inContext, inValue, inKind, inName) {}

MirrorPlayer::~MirrorPlayer() = default;

void MirrorPlayer::GameStarted() {
    board = std::make_unique<GoBoard>(params);
}

void MirrorPlayer::GameEnded() {
    board.reset();
}

Player* MirrorPlayerFactory::CreatePlayer(GoBoard& inBoard, GameContest* contest, int colour,
                                          int kind, const String8& name, int extra) {
    if (kind != MirrorPlayer::kKind) return nullptr;
    return new MirrorPlayer(inBoard, contest, colour, MirrorPlayer::kKind, name);
}

bool MirrorPlayerFactory::PlayerName(int kind, String8& out) {
    if (kind != MirrorPlayer::kKind) return false;
    out = kMirrorName;
    return true;
}

bool MirrorPlayerFactory::PlayerTypeOfName(const String8& name, int& kind) {
    if (!name.Contains(kMirrorName, false)) return false;
    kind = MirrorPlayer::kKind;
    return true;
}
