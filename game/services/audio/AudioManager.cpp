/*
 * Checks designer sound settings and plays them on a camera's audio source. The source is looked
 * up once, while the manager is being built, and later plays reuse it.
 */
#include "game/services/audio/AudioManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ObjectCodecs.h"
#include "game/services/audio/AudioClipSettings.h"

namespace Kelvadon::Core::AudioService {

void AudioClipSettings::Describe(Engine::Schema<AudioClipSettings>& schema) {
    schema.Field("Clip", &AudioClipSettings::Clip)
        .Field("Volume", &AudioClipSettings::Volume)
        .Field("Pitch", &AudioClipSettings::Pitch);
}

void AudioClipSettings::Validate() const {
    // Written as a negated in-range test so that NaN, which fails both comparisons, is refused
    // too; 0 and 1 themselves pass.
    if (!(Volume >= 0.0f && Volume <= 1.0f)) {
        throw std::invalid_argument("Volume: expected 0 to 1, found " + std::to_string(Volume));
    }
    for (const float bound : {Pitch.x, Pitch.y}) {
        if (!(bound >= -3.0f && bound <= 3.0f)) {
            throw std::invalid_argument("Pitch: expected bounds within -3 to 3, found " +
                                        std::to_string(bound));
        }
    }
}

namespace {
Engine::AudioSource* SourceOf(Engine::Camera& camera) {
    auto* source = camera.GetSceneObject().GetComponent<Engine::AudioSource>();
    // Throwing here, inside the constructor's initialiser, means no manager exists without a
    // source, so playing needs no null test.
    if (source == nullptr) {
        throw std::invalid_argument("camera \"" + camera.GetSceneObject().Name() + "\" has no AudioSource");
    }
    return source;
}
}  // namespace

AudioManager::AudioManager(Engine::Camera& camera) : _source(SourceOf(camera)) {}

void AudioManager::Play(const AudioClipSettings& clip) {
    // The pitch is set on the source first because the one-shot call takes only the clip and its
    // volume.
    _source->SetPitch(_source->GetRuntime().GetRandom().Range(clip.Pitch.x, clip.Pitch.y));
    _source->PlayOneShot(clip.Clip, clip.Volume);
}

}  // namespace Kelvadon::Core::AudioService
