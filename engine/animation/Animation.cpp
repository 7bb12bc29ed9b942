/*
 * Plays one clip at a time by moving a clock forward and sending out the events the clock passes.
 * Play picks a clip and Start resets the clock; while enabled, the component is registered with
 * the AnimationSystem, and AnimationStep does the advancing. Event handlers may call Play or Stop
 * in the middle of a step, so the step compares the playing clip and time with its own copies
 * before it goes on.
 */
#include "engine/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Engine {

Animation::Animation(const AnimationClip* defaultClip, std::vector<const AnimationClip*> clips)
    : _clip(defaultClip) {
    for (const AnimationClip* clip : clips) {
        AddClip(clip);
    }
}

// Copies the clips but not the playback: the copy starts with nothing playing and its time at 0.
Animation::Animation(const Animation& other)
    : Behaviour(other), IAnimationStep(), _clip(other._clip), _clips(other._clips) {}

void Animation::AddClip(const AnimationClip* clip) {
    // Null clips and clips already in the list are ignored.
    if (clip && std::find(_clips.begin(), _clips.end(), clip) == _clips.end()) {
        _clips.push_back(clip);
    }
}

bool Animation::Play() {
    if (!_clip) {
        if (IsAttached()) {
            GetRuntime().GetLog().Error("animation on '" + GetSceneObject().Name() +
                                        "' has no default clip to play");
        }
        return false;
    }
    return Start(_clip);
}

bool Animation::Play(std::string_view clipName) {
    // The default clip wins over a clip of the same name in the list.
    if (_clip && _clip->Name() == clipName) {
        return Start(_clip);
    }
    for (const AnimationClip* clip : _clips) {
        if (clip != nullptr && clip->Name() == clipName) {
            return Start(clip);
        }
    }
    if (IsAttached()) {
        GetRuntime().GetLog().Error("animation on '" + GetSceneObject().Name() + "' has no clip '" +
                                    std::string(clipName) + "'");
    }
    return false;
}

bool Animation::Start(const AnimationClip* clip) {
    // Playing the clip that already plays restarts it from 0.
    _playing = clip;
    _time = 0.0;
    return true;
}

void Animation::Stop() {
    _playing = nullptr;
    _time = 0.0;
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return _playing && _playing->Name() == clipName;
}

void Animation::OnEnabled() {
    AnimationSystem::Of(GetRuntime()).Add(*this, AnimationSystem::Stage::Animation);
}

void Animation::OnDisabled() {
    Stop();
    if (auto* system = GetRuntime().Services().Find<AnimationSystem>()) {
        system->Remove(*this);
    }
}

void Animation::AnimationStep(float deltaTime) {
    if (!_playing || !IsActiveAndEnabled()) {
        return;
    }
    const AnimationClip* clip = _playing;
    const double from = _time;
    // A negative step counts as zero, which keeps from <= to as ForEachEventPassed requires.
    const double to = from + std::max(0.0f, deltaTime);
    // Set before any event goes out, so that a handler which restarts the same clip shows up as
    // _time no longer being equal to `to`.
    _time = to;
    AnimationSystem& system = AnimationSystem::Of(GetRuntime());
    Ref<SceneObject> self(GetSceneObject());
    // A clip that ends in this step also passes the events placed exactly on its end.
    const bool ends = !clip->IsLooping() && to >= clip->Length();
    // Events are passed up to but not including the end of the range. When a clip of length 1 is
    // stepped to exactly 1.0, the range is widened to the next double above 1.0, or an event at
    // 1.0 would be lost when the clip stops.
    const double passTo =
        ends ? std::max(to, std::nextafter(static_cast<double>(clip->Length()), HUGE_VAL)) : to;
    clip->ForEachEventPassed(from, passTo, [&](const AnimationEvent& event) {
        // Stop passing events once one of them has stopped this clip or played another.
        if (SceneObject* object = self.Get(); object != nullptr && _playing == clip && _time == to) {
            system.DispatchEvent(*object, event);
        }
    });
    // A handler may have started another playback, which this must not stop.
    if (ends && _playing == clip && _time == to) {
        Stop();
    }
}

}  // namespace Engine
