#include "engine/kits/AudioClip.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : Object(std::move(name)), _length(lengthSeconds) {
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0.0f) {
        throw std::invalid_argument("audio clip \"" + Name() + "\": length must be 0 or more seconds");
    }
}

}  // namespace Engine
