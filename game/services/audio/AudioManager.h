#pragma once

#include "engine/core/Camera.h"
#include "engine/kits/AudioSource.h"
#include "game/services/audio/IAudioService.h"

namespace Kelvadon::Core::AudioService {

// Plays one-shot sound effects on the audio source of a camera, each with its own volume and a pitch drawn
// from its range with the shared random generator. Not bound by the composition.
class AudioManager final : public IAudioService {
public:
    // The camera's object must carry an AudioSource (std::invalid_argument otherwise).
    explicit AudioManager(Engine::Camera& camera);

    void Play(const AudioClipSettings& clip) override;

    Engine::AudioSource& Source() const { return *_source; }

private:
    Engine::AudioSource* _source;
};

}  // namespace Kelvadon::Core::AudioService
