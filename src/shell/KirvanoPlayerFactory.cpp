#include "shell/KirvanoPlayerFactory.h"

#include "foundation/Options.h"

namespace {

KirvanoPlayerFactory::EngineMaker& Maker() {
    static KirvanoPlayerFactory::EngineMaker maker;
    return maker;
}

}  // namespace

void KirvanoPlayerFactory::SetEngineMaker(EngineMaker maker) { Maker() = std::move(maker); }

Player* KirvanoPlayerFactory::CreatePlayer(GoBoard& board, GameContest* contest, int colour,
                                           int kind, const String8& name, int extra) {
    if (kind == kMirror) {
        return MirrorPlayerFactory::CreatePlayer(board, contest, colour, kind, name, extra);
    }
    if ((kind == kOwnPlayer || kind == kGtpEngine) && Maker()) {
        return Maker()(board, contest, colour, kind, name);
    }
    return nullptr;
}

bool KirvanoPlayerFactory::PlayerName(int kind, String8& out) {
    switch (kind) {
        case kOwnPlayer:
            out = "Kirvano Viewer";
            return true;
        case kGtpEngine:
            out = "Leela GTP";
            return true;
        default:
            return MirrorPlayerFactory::PlayerName(kind, out);
    }
}

bool KirvanoPlayerFactory::PlayerTypeOfName(const String8& name, int& kind) {
    if (MirrorPlayerFactory::PlayerTypeOfName(name, kind)) return true;
    if (name.ContainsNoCase("Kirvano") || name.ContainsNoCase("Ostavel")) {
        kind = kOwnPlayer;
        return true;
    }
    if (!name.IsEmpty() && Options::FindEngineByName(name) >= 0) {
        kind = kGtpEngine;
        return true;
    }
    return false;
}
