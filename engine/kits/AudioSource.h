#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/kits/AudioClip.h"

namespace Engine {

// One one-shot play of an audio source: the clip, its volume, the source's pitch at that moment, and when.
struct AudioOneShot {
    Ref<const AudioClip> Clip;
    std::string ClipName;
    float Volume = 1.0f;
    float Pitch = 1.0f;
    std::int64_t Frame = 0;
    double Time = 0.0;  // unscaled seconds since start
};

// A component that plays sounds. There is no sound device: every one-shot is recorded in OneShots(), with
// the volume it was given and the pitch the source had. One-shots play over whatever the source already
// plays, so each call adds a record.
class AudioSource final : public Component {
public:
    AudioSource() = default;

    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }

    // Plays `clip` once at `volume` (a scale of the clip's loudness, 0 to 1) at the current pitch. Without a
    // clip nothing plays and an error line names the source's object.
    void PlayOneShot(const AudioClip* clip, float volume = 1.0f);

    const std::vector<AudioOneShot>& OneShots() const { return _oneShots; }

    // Designer fields (component "AudioSource"): "Pitch".
    static void Describe(Schema<AudioSource>& schema) { schema.Field("Pitch", &AudioSource::_pitch); }

private:
    float _pitch = 1.0f;
    std::vector<AudioOneShot> _oneShots;
};

}  // namespace Engine
