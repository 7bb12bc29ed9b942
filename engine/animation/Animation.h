#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"

namespace Engine {

// The legacy animation component: plays one clip at a time, by default its default clip, with the clip's
// events going to the components of its own object. A clip that does not loop stops playing at its end; a
// looping one plays until stopped. Deactivating the object stops it. Designer fields: "Clip" (the default
// clip) and "Clips" (more clips to play by name), AnimationClip assets.
class Animation final : public Behaviour, private IAnimationStep {
public:
    Animation() = default;
    explicit Animation(const AnimationClip* defaultClip, std::vector<const AnimationClip*> clips = {});

    const AnimationClip* Clip() const { return _clip; }
    void SetClip(const AnimationClip* clip) { _clip = clip; }
    // The clips that can be played by name, besides the default clip.
    const std::vector<const AnimationClip*>& Clips() const { return _clips; }
    void AddClip(const AnimationClip* clip);

    // Plays the default clip from its start; false (and an error line) without one.
    bool Play();
    // Plays the named clip from its start; false (and an error line) when there is none of that name.
    bool Play(std::string_view clipName);
    void Stop();
    bool IsPlaying() const { return _playing != nullptr; }
    bool IsPlaying(std::string_view clipName) const;
    // Seconds the current clip has played (0 when nothing plays).
    double Time() const { return _time; }

    static void Describe(Schema<Animation>& schema) {
        schema.Field("Clip", &Animation::_clip).Field("Clips", &Animation::_clips);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void AnimationStep(float deltaTime) override;
    bool Start(const AnimationClip* clip);

    const AnimationClip* _clip = nullptr;
    std::vector<const AnimationClip*> _clips;
    const AnimationClip* _playing = nullptr;
    double _time = 0.0;
};

}  // namespace Engine
