/*
 * Turns each one-shot request into a record, or into an error line when there is no clip.
 */
#include "engine/kits/AudioSource.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Engine {

void AudioSource::PlayOneShot(const AudioClip* clip, float volume) {
    Runtime& runtime = GetRuntime();
    if (clip == nullptr) {
        runtime.GetLog().Error("audio source on \"" + GetSceneObject().Name() +
                               "\": one-shot without a clip");
        return;
    }
    // The pitch is copied here, so a later SetPitch leaves this record as it was.
    _oneShots.push_back({Ref<const AudioClip>(clip), clip->Name(), volume, _pitch,
                         runtime.GetTime().FrameCount(), runtime.GetTime().UnscaledTime()});
}

}  // namespace Engine
