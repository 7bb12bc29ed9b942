#pragma once

#include <glm/vec2.hpp>

#include "engine/data/Schema.h"
#include "engine/kits/AudioClip.h"

namespace Kelvadon::Core::AudioService {

// One sound effect as designers set it: the clip, its volume (0 to 1) and the range (minimum, maximum;
// each within -3 to 3) from which each play draws its pitch.
struct AudioClipSettings {
    Engine::AudioClip* Clip = nullptr;
    float Volume = 1.0f;
    glm::vec2 Pitch{1.0f, 1.0f};

    static void Describe(Engine::Schema<AudioClipSettings>& schema);
    // Refuses a volume outside 0..1 and a pitch bound outside -3..3 (std::invalid_argument).
    void Validate() const;
};

}  // namespace Kelvadon::Core::AudioService
