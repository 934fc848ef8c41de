// The sounds of the core's sound kinds and the sink that plays them. Kinds 9 and above play
// kind 0 (the error sound).
#pragma once

#include <cstdint>

struct SoundSpec {
    const char* name;  // the sound resource, without its ".wav"
    float volume;      // 0..1
};

// Number of sound kinds with a sound of their own.
constexpr uint32_t kSoundKinds = 9;

// The sound of kind (kinds of kSoundKinds or more as kind 0).
SoundSpec SoundForKind(uint32_t kind);

// Plays named sounds; the desktop layer gives the real one, tests record.
class SoundSink {
  public:
    virtual ~SoundSink() = default;
    // Starts the sound from its beginning (again, when it still plays); returns at once.
    virtual void Play(const SoundSpec& sound) = 0;
};
