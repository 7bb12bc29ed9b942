#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

std::string Seconds(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text + " s";
}

void InsertInTimeOrder(std::vector<AnimationEvent>& events, AnimationEvent event) {
    const auto at = std::upper_bound(events.begin(), events.end(), event.Time,
                                     [](float time, const AnimationEvent& e) { return time < e.Time; });
    events.insert(at, std::move(event));
}

// One event as designer data names it.
struct EventFields {
    float Time = 0.0f;
    EventMethodName FunctionName;

    static void Describe(Schema<EventFields>& schema) {
        schema.Field("Time", &EventFields::Time).Field("FunctionName", &EventFields::FunctionName);
    }
};

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool looping, std::vector<AnimationEvent> events)
    : _length(length), _looping(looping) {
    _events.Owner = this;
    SetName(std::move(name));
    if (std::string problem = Problem(); !problem.empty()) {
        throw std::invalid_argument("animation clip '" + Name() + "': " + problem);
    }
    for (AnimationEvent& event : events) {
        AddEvent(std::move(event));
    }
}

AnimationClip::AnimationClip(const AnimationClip& other)
    : Asset(other), _length(other._length), _looping(other._looping), _events{other._events.Items, this} {}

void AnimationClip::AddEvent(AnimationEvent event) {
    if (std::string problem = EventProblem(event); !problem.empty()) {
        throw std::invalid_argument("animation clip '" + Name() + "': " + problem);
    }
    InsertInTimeOrder(_events.Items, std::move(event));
}

std::string AnimationClip::EventProblem(const AnimationEvent& event) const {
    if (event.FunctionName.empty()) {
        return "an event at " + Seconds(event.Time) + " has no function name";
    }
    if (!std::isfinite(event.Time) || event.Time < 0.0f || event.Time > _length) {
        return "event '" + event.FunctionName + "' at " + Seconds(event.Time) +
               " lies outside the clip (0 to " + Seconds(_length) + ")";
    }
    return {};
}

std::string AnimationClip::Problem() const {
    if (!std::isfinite(_length) || _length < 0.0f) {
        return "length must be a finite number of seconds >= 0, got " + std::to_string(_length);
    }
    for (const AnimationEvent& event : _events.Items) {
        if (std::string problem = EventProblem(event); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

nlohmann::ordered_json JsonCodec<Detail::ClipEvents>::Write(const Detail::ClipEvents& events) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const AnimationEvent& event : events.Items) {
        out.push_back(JsonCodec<EventFields>::Write({event.Time, {event.FunctionName}}));
    }
    return out;
}

void JsonCodec<Detail::ClipEvents>::Read(Detail::ClipEvents& events, const nlohmann::ordered_json& json,
                                         ReadContext& context) {
    std::vector<EventFields> fields;
    const std::size_t issuesBefore = context.Issues().size();
    JsonCodec<std::vector<EventFields>>::Read(fields, json, context);
    std::vector<std::pair<float, std::string>> timesInFileOrder;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].FunctionName.Name.empty() && context.Issues().size() == issuesBefore) {
            auto element = context.Index(i);
            auto key = context.Key("FunctionName");
            context.Report("expected the name of a method");
        }
        timesInFileOrder.emplace_back(fields[i].Time, fields[i].FunctionName.Name);
    }
    // The clip's length may come after its events: check the times once the whole asset is read.
    const Detail::ClipEvents* read = &events;
    context.Defer([read, times = std::move(timesInFileOrder)](ReadContext& later) {
        const AnimationClip* clip = read->Owner;
        if (clip == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < times.size(); ++i) {
            const float time = times[i].first;
            if (!std::isfinite(time) || time < 0.0f || time > clip->Length()) {
                auto element = later.Index(i);
                auto key = later.Key("Time");
                later.Report("expected a time within the clip, 0 to " + Seconds(clip->Length()) + "; '" +
                             times[i].second + "' is at " + Seconds(time));
            }
        }
    });
    if (context.Issues().size() != issuesBefore) {
        return;
    }
    // Kept in time order; events at equal times keep the file's order.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const EventFields& a, const EventFields& b) { return a.Time < b.Time; });
    events.Items.clear();
    for (EventFields& f : fields) {
        events.Items.push_back({f.Time, std::move(f.FunctionName.Name)});
    }
}

}  // namespace Engine
