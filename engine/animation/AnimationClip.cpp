#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

AnimationClip::AnimationClip(std::string name, float length, bool looping, std::vector<AnimationEvent> events)
    : _name(std::move(name)), _length(length), _looping(looping) {
    if (!std::isfinite(length) || length < 0.0f) {
        throw std::invalid_argument("animation clip '" + _name +
                                    "': length must be a finite number of seconds >= 0, got " +
                                    std::to_string(length));
    }
    for (AnimationEvent& event : events) {
        AddEvent(std::move(event));
    }
}

void AnimationClip::AddEvent(AnimationEvent event) {
    CheckEvent(event);
    const auto at = std::upper_bound(_events.begin(), _events.end(), event.Time,
                                     [](float time, const AnimationEvent& e) { return time < e.Time; });
    _events.insert(at, std::move(event));
}

void AnimationClip::CheckEvent(const AnimationEvent& event) const {
    if (event.FunctionName.empty()) {
        throw std::invalid_argument("animation clip '" + _name + "': an event at " +
                                    std::to_string(event.Time) + " s has no function name");
    }
    if (!std::isfinite(event.Time) || event.Time < 0.0f || event.Time > _length) {
        throw std::invalid_argument("animation clip '" + _name + "': event '" + event.FunctionName + "' at " +
                                    std::to_string(event.Time) + " s lies outside the clip (0 to " +
                                    std::to_string(_length) + " s)");
    }
}

}  // namespace Engine
