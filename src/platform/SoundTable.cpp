#include "platform/SoundTable.h"

SoundSpec SoundForKind(uint32_t kind) {
    static const SoundSpec kSounds[kSoundKinds] = {
        {"sound_error", 0.6f},    {"play_stone_1", 0.8f},   {"play_stone_2", 0.75f},
        {"play_stone_2", 0.4f},   {"play_pass_move", 1.0f}, {"play_stone_1", 0.8f},
        {"stones_in_bowl", 1.0f}, {"captured_stone", 0.55f}, {"play_stone_1", 1.0f}};
    return kSounds[kind < kSoundKinds ? kind : 0];
}
