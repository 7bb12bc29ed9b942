#pragma once

#include <string>

#include "engine/data/Asset.h"
#include "engine/data/Schema.h"

namespace Engine {

// A sound asset (designer asset "AudioClip", field "Length" in seconds). There is no sound device: a clip is
// known by its name and length, and what plays it records the play instead of mixing samples.
class AudioClip final : public Asset {
public:
    AudioClip() = default;
    explicit AudioClip(std::string name, float lengthSeconds = 0.0f);

    float Length() const { return _length; }

    // A length must be finite and 0 or more seconds; throws std::invalid_argument naming the clip.
    void Validate() const;

    static void Describe(Schema<AudioClip>& schema) { schema.Field("Length", &AudioClip::_length); }

private:
    float _length = 0.0f;
};

}  // namespace Engine
