// KirvanoPlayerFactory: the players of the desktop program. Kind 19 is the mirror player; kinds
// 1 (the program's own player) and 3 (a GTP engine) are made by the engine-player maker once
// one is installed (until then they give no player); every other kind gives none.
#pragma once

#include <functional>

#include "game/MirrorPlayer.h"

class KirvanoPlayerFactory : public MirrorPlayerFactory {
  public:
    static constexpr int kOwnPlayer = 1;
    static constexpr int kGtpEngine = 3;
    static constexpr int kMirror = 19;

    // Makes the player of kind 1 or 3; null when it cannot.
    using EngineMaker = std::function<Player*(GoBoard& board, GameContest* contest, int colour,
                                              int kind, const String8& name)>;
    // Installs the maker of kinds 1 and 3 for every factory (empty removes it). Main thread.
    static void SetEngineMaker(EngineMaker maker);

    Player* CreatePlayer(GoBoard& board, GameContest* contest, int colour, int kind,
                         const String8& name, int extra) override;
    // 1 "Kirvano Viewer", 3 "Leela GTP", 19 "Mirror"; false for any other kind.
    bool PlayerName(int kind, String8& out) override;
    // 19 for a name holding "Mirror", else 1 for one holding "Kirvano" or "Ostavel" (ASCII
    // case ignored); else 3 when a GTP engine record (options GTPEngine0 to 9) has exactly that
    // name; false otherwise.
    bool PlayerTypeOfName(const String8& name, int& kind) override;
};
