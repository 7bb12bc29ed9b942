#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Behaviour.h"

namespace Engine {

// The legacy animation component: plays one clip at a time, by default its default clip, with the clip's
// events going to the components of its own object. A clip that does not loop stops playing at its end; a
// looping one plays until stopped. Deactivating the object stops it.
class Animation final : public Behaviour, private IAnimationStep {
public:
    Animation() = default;
    explicit Animation(std::shared_ptr<const AnimationClip> defaultClip,
                       std::vector<std::shared_ptr<const AnimationClip>> clips = {});
    Animation(const Animation& other);

    const std::shared_ptr<const AnimationClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AnimationClip> clip) { _clip = std::move(clip); }
    // The clips that can be played by name; the default clip counts among them.
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return _clips; }
    void AddClip(std::shared_ptr<const AnimationClip> clip);

    // Plays the default clip from its start; false (and an error line) without one.
    bool Play();
    // Plays the named clip from its start; false (and an error line) when there is none of that name.
    bool Play(std::string_view clipName);
    void Stop();
    bool IsPlaying() const { return _playing != nullptr; }
    bool IsPlaying(std::string_view clipName) const;
    // Seconds the current clip has played (0 when nothing plays).
    double Time() const { return _time; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void AnimationStep(float deltaTime) override;
    bool Start(std::shared_ptr<const AnimationClip> clip);

    std::shared_ptr<const AnimationClip> _clip;
    std::vector<std::shared_ptr<const AnimationClip>> _clips;
    std::shared_ptr<const AnimationClip> _playing;
    double _time = 0.0;
};

}  // namespace Engine
