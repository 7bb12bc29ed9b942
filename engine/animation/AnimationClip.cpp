/*
 * Holds a clip's length, looping flag and events, and converts the events from and to designer
 * JSON. Events built in code go through AddEvent, which throws on a bad one; events read from JSON
 * are reported to the ReadContext instead, so one read can list several problems. Both ways leave
 * the list sorted by time. Reading happens in two stages: names and arguments are checked at once,
 * times only in a deferred step when the clip's length is known.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace Detail {
// The argument of an event as designer data writes it; read by the kind of the methods it names.
struct RawEventArgument {
    nlohmann::ordered_json Json;
    // Tells a missing argument from one that was written, whatever its JSON value.
    bool Given = false;
};
}  // namespace Detail

template <>
struct JsonCodec<Detail::RawEventArgument> {
    static nlohmann::ordered_json Write(const Detail::RawEventArgument& value) { return value.Json; }
    // Only keeps the raw JSON: which type it should have depends on FunctionName, so
    // ReadEventArgument interprets it later.
    static void Read(Detail::RawEventArgument& value, const nlohmann::ordered_json& json, ReadContext&) {
        value.Json = json;
        value.Given = true;
    }
};

namespace {

using Detail::RawEventArgument;

std::string Seconds(float value) {
    std::string text = std::to_string(value);
    // Drops the trailing zeros of to_string and then a bare point: 0.500000 becomes "0.5 s" and
    // 2.000000 becomes "2 s".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text + " s";
}

void InsertInTimeOrder(std::vector<AnimationEvent>& events, AnimationEvent event) {
    // upper_bound finds the place behind events of equal time, so they keep the order in which
    // they were added.
    const auto at = std::upper_bound(events.begin(), events.end(), event.Time,
                                     [](float time, const AnimationEvent& e) { return time < e.Time; });
    events.insert(at, std::move(event));
}

// One event as designer data names it.
struct EventFields {
    float Time = 0.0f;
    EventMethodName FunctionName;
    RawEventArgument Argument;

    static void Describe(Schema<EventFields>& schema) {
        schema.Field("Time", &EventFields::Time)
            .Field("FunctionName", &EventFields::FunctionName)
            .Field("Argument", &EventFields::Argument);
    }
};

// An argument read by the kind of the methods named `name`: they must agree on one kind.
MethodArgument ReadEventArgument(const std::string& name, const RawEventArgument& raw, ReadContext& context) {
    // Without type information or a name there is nothing to check the argument against, so the
    // event gets none.
    if (context.Types == nullptr || name.empty()) {
        return {};
    }
    const std::vector<MethodArgumentKind> kinds = context.Types->ArgumentKindsOf(name);
    // Several kinds are reported as a conflict; a name with no kinds at all gets no report from
    // here.
    if (kinds.size() != 1) {
        if (kinds.size() > 1) {
            auto key = context.Key("FunctionName");
            context.Report("the methods named \"" + name + "\" take different arguments");
        }
        return {};
    }
    // The methods of this name share one kind by now, so the first one found stands for them all.
    const ComponentMethod* method = nullptr;
    for (const auto& type : context.Types->ComponentTypes()) {
        if ((method = type->FindMethod(name)) != nullptr) {
            break;
        }
    }
    MethodArgument argument;
    if (kinds.front() == MethodArgumentKind::None) {
        if (raw.Given) {
            auto key = context.Key("Argument");
            context.Report("\"" + name + "\" takes no argument");
        }
    } else if (kinds.front() == MethodArgumentKind::Component) {
        auto key = context.Key("FunctionName");
        // Reported whether or not an argument was given, since no JSON value could supply one.
        context.Report("\"" + name + "\" takes a component, which an animation clip cannot name");
    } else if (!raw.Given) {
        context.Report("expected \"Argument\": \"" + name + "\" takes " + DescribeKind(kinds.front()));
    } else {
        auto key = context.Key("Argument");
        ReadMethodArgument(*method, raw.Json, argument, context);
    }
    return argument;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool looping, std::vector<AnimationEvent> events)
    : _length(length), _looping(looping) {
    _events.Owner = this;
    SetName(std::move(name));
    // No events have been added yet, so this checks the length alone. It has to come before the
    // loop, because AddEvent measures each event against that length.
    if (std::string problem = Problem(); !problem.empty()) {
        throw std::invalid_argument("animation clip '" + Name() + "': " + problem);
    }
    for (AnimationEvent& event : events) {
        AddEvent(std::move(event));
    }
}

// The events are copied but Owner is set to the new clip; a plain member copy would keep pointing
// at `other`, and later time checks would use the wrong length.
AnimationClip::AnimationClip(const AnimationClip& other)
    : Asset(other), _length(other._length), _looping(other._looping), _events{other._events.Items, this} {}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Checked before the insertion, so a rejected event leaves the list as it was.
    if (std::string problem = EventProblem(event); !problem.empty()) {
        throw std::invalid_argument("animation clip '" + Name() + "': " + problem);
    }
    InsertInTimeOrder(_events.Items, std::move(event));
}

std::string AnimationClip::EventProblem(const AnimationEvent& event) const {
    if (event.FunctionName.empty()) {
        return "an event at " + Seconds(event.Time) + " has no function name";
    }
    // Both ends are allowed: in a clip of 2 s, events at 0 and at 2 are valid. The isfinite test
    // is needed for NaN, which would slip through the two comparisons.
    if (!std::isfinite(event.Time) || event.Time < 0.0f || event.Time > _length) {
        return "event '" + event.FunctionName + "' at " + Seconds(event.Time) +
               " lies outside the clip (0 to " + Seconds(_length) + ")";
    }
    return {};
}

std::string AnimationClip::Problem() const {
    // A length of 0 is valid; its events can then only lie at 0.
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
        // The entry is first written with an empty argument, which is then either removed or
        // replaced by the real value in the same place.
        nlohmann::ordered_json entry = JsonCodec<EventFields>::Write({event.Time, {event.FunctionName}, {}});
        if (KindOf(event.Argument) == MethodArgumentKind::None) {
            entry.erase("Argument");
        } else {
            entry["Argument"] = WriteMethodArgument(event.Argument);
        }
        out.push_back(std::move(entry));
    }
    return out;
}

void JsonCodec<Detail::ClipEvents>::Read(Detail::ClipEvents& events, const nlohmann::ordered_json& json,
                                         ReadContext& context) {
    std::vector<EventFields> fields;
    // The context may already hold issues from other fields, so only those added after this point
    // count against the events.
    const std::size_t issuesBefore = context.Issues().size();
    JsonCodec<std::vector<EventFields>>::Read(fields, json, context);
    std::vector<std::pair<float, std::string>> timesInFileOrder;
    std::vector<MethodArgument> arguments(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // An empty name is reported only while this list has raised no issue. Of two nameless
        // events in an otherwise good list, only the first is therefore reported.
        if (fields[i].FunctionName.Name.empty() && context.Issues().size() == issuesBefore) {
            auto element = context.Index(i);
            auto key = context.Key("FunctionName");
            context.Report("expected the name of a method");
        }
        {
            auto element = context.Index(i);
            arguments[i] = ReadEventArgument(fields[i].FunctionName.Name, fields[i].Argument, context);
        }
        // Copied before the names are moved out below, and kept in file order so that the deferred
        // report's index matches the entry in the file rather than its sorted place.
        timesInFileOrder.emplace_back(fields[i].Time, fields[i].FunctionName.Name);
    }
    // The clip's length may come after its events: check the times once the whole asset is read.
    const Detail::ClipEvents* read = &events;
    // Captures the address of `events`, so that object must stay alive and in place until the
    // deferred checks have run. Registered before the early return below, so times are checked
    // even when other problems were found.
    context.Defer([read, times = std::move(timesInFileOrder)](ReadContext& later) {
        const AnimationClip* clip = read->Owner;
        // Events that belong to no clip have no length to be checked against.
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
    // On any new issue the events held before stay untouched, rather than being replaced by a
    // partly read list.
    if (context.Issues().size() != issuesBefore) {
        return;
    }
    // Kept in time order; events at equal times keep the file's order.
    events.Items.clear();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        events.Items.push_back(
            {fields[i].Time, std::move(fields[i].FunctionName.Name), std::move(arguments[i])});
    }
    std::stable_sort(events.Items.begin(), events.Items.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
}

}  // namespace Engine
