#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/data/Asset.h"
#include "engine/data/DesignerEvent.h"
#include "engine/data/MethodArgument.h"
#include "engine/data/Schema.h"

namespace Engine {

class AnimationClip;

// A named call placed on a clip's timeline: when playback passes `Time` (seconds from the clip's start),
// the method `FunctionName` is called on the components of the playing object.
struct AnimationEvent {
    AnimationEvent() = default;
    AnimationEvent(float time, std::string functionName, MethodArgument argument = {})
        : Time(time), FunctionName(std::move(functionName)), Argument(std::move(argument)) {}

    float Time = 0.0f;
    std::string FunctionName;
    // What the event passes to the methods of that name that take an argument of its kind (none: to the
    // methods without an argument).
    MethodArgument Argument;

    friend bool operator==(const AnimationEvent&, const AnimationEvent&) = default;
};

namespace Detail {
// The events of a clip as its designer field: read in any order, kept in time order, each checked against
// the clip it belongs to once the whole asset is read.
struct ClipEvents {
    std::vector<AnimationEvent> Items;
    const AnimationClip* Owner = nullptr;
};
}  // namespace Detail

// A designer asset: a clip as far as the game sees it, with a name (the asset's), a length in seconds,
// whether it loops, and its events. Designer fields: "Length", "IsLooping", "Events" ([{"Time",
// "FunctionName", "Argument"}], each function a method some component type offers; "Argument" as the methods
// of that name take it: true, 3, 0.5, "text" or an asset's identifier, left out for methods without one).
class AnimationClip final : public Asset {
public:
    AnimationClip() { _events.Owner = this; }
    // Throws std::invalid_argument naming the clip when the length is negative or not finite, or an event
    // lies outside [0, length] or has no function name.
    AnimationClip(std::string name, float length, bool looping = false,
                  std::vector<AnimationEvent> events = {});
    AnimationClip(const AnimationClip& other);

    float Length() const { return _length; }
    bool IsLooping() const { return _looping; }
    // In time order (events at equal times keep the order they were given in).
    const std::vector<AnimationEvent>& Events() const { return _events.Items; }
    void AddEvent(AnimationEvent event);

    // What is wrong with the clip's length or an event (the first problem), or empty.
    std::string Problem() const;

    // Calls `fn(event)` for every event that playback passes when it moves from `from` to `to` seconds
    // after the clip started (0 <= from <= to): an event at time e is passed when from <= e < to; a looping
    // clip of positive length passes its events once per repetition (e, e + length, e + 2 length ...),
    // a clip that does not loop passes each event at most once, also when playback runs beyond its end.
    template <class Fn>
    void ForEachEventPassed(double from, double to, Fn&& fn) const;

    static void Describe(Schema<AnimationClip>& schema) {
        schema.Field("Length", &AnimationClip::_length)
            .Field("IsLooping", &AnimationClip::_looping)
            .Field("Events", &AnimationClip::_events);
    }

private:
    std::string EventProblem(const AnimationEvent& event) const;

    float _length = 0.0f;
    bool _looping = false;
    Detail::ClipEvents _events;
};

template <>
struct JsonCodec<Detail::ClipEvents> {
    static nlohmann::ordered_json Write(const Detail::ClipEvents& events);
    static void Read(Detail::ClipEvents& events, const nlohmann::ordered_json& json, ReadContext& context);
};

template <class Fn>
void AnimationClip::ForEachEventPassed(double from, double to, Fn&& fn) const {
    const std::vector<AnimationEvent>& events = _events.Items;
    if (!(to > from) || events.empty()) {
        return;
    }
    if (!_looping || _length <= 0.0f) {
        for (const AnimationEvent& event : events) {
            if (from <= event.Time && event.Time < to) {
                fn(event);
            }
        }
        return;
    }
    // Repetition by repetition, so that events come in playback order.
    const double length = _length;
    for (double start = std::floor(from / length) * length; start < to; start += length) {
        for (const AnimationEvent& event : events) {
            const double at = start + event.Time;
            if (from <= at && at < to) {
                fn(event);
            }
        }
    }
}

}  // namespace Engine
