#pragma once

#include <cmath>
#include <string>
#include <vector>

namespace Engine {

// A named call placed on a clip's timeline: when playback passes `Time` (seconds from the clip's start),
// the method `FunctionName` is called on the components of the playing object.
struct AnimationEvent {
    float Time = 0.0f;
    std::string FunctionName;

    friend bool operator==(const AnimationEvent&, const AnimationEvent&) = default;
};

// A clip as far as the game sees it: a name, a length in seconds, whether it loops, and its events.
class AnimationClip {
public:
    AnimationClip() = default;
    // Throws std::invalid_argument naming the clip when the length is negative or not finite, or an event
    // lies outside [0, length] or has no function name.
    AnimationClip(std::string name, float length, bool looping = false,
                  std::vector<AnimationEvent> events = {});

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool IsLooping() const { return _looping; }
    // In time order (events at equal times keep the order they were given in).
    const std::vector<AnimationEvent>& Events() const { return _events; }
    void AddEvent(AnimationEvent event);

    // Calls `fn(event)` for every event that playback passes when it moves from `from` to `to` seconds
    // after the clip started (0 <= from <= to): an event at time e is passed when from <= e < to; a looping
    // clip of positive length passes its events once per repetition (e, e + length, e + 2 length ...),
    // a clip that does not loop passes each event at most once, also when playback runs beyond its end.
    template <class Fn>
    void ForEachEventPassed(double from, double to, Fn&& fn) const;

private:
    void CheckEvent(const AnimationEvent& event) const;

    std::string _name;
    float _length = 0.0f;
    bool _looping = false;
    std::vector<AnimationEvent> _events;
};

template <class Fn>
void AnimationClip::ForEachEventPassed(double from, double to, Fn&& fn) const {
    if (!(to > from) || _events.empty()) {
        return;
    }
    if (!_looping || _length <= 0.0f) {
        for (const AnimationEvent& event : _events) {
            if (from <= event.Time && event.Time < to) {
                fn(event);
            }
        }
        return;
    }
    // Repetition by repetition, so that events come in playback order.
    const double length = _length;
    for (double start = std::floor(from / length) * length; start < to; start += length) {
        for (const AnimationEvent& event : _events) {
            const double at = start + event.Time;
            if (from <= at && at < to) {
                fn(event);
            }
        }
    }
}

}  // namespace Engine
