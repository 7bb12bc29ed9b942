/*
 * Builds a clip from code and rejects a bad length in the constructor.
 */
#include "engine/kits/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

AudioClip::AudioClip(std::string name, float lengthSeconds) : _length(lengthSeconds) {
    SetName(std::move(name));
    Validate();
}

void AudioClip::Validate() const {
    // NaN would pass the sign test alone, hence the isfinite check.
    if (!std::isfinite(_length) || _length < 0.0f) {
        throw std::invalid_argument("audio clip \"" + Name() + "\": Length must be 0 or more seconds");
    }
}

}  // namespace Engine
