/*
 * Reads a scripted list of input actions from JSON and turns it into typed entries, each with a
 * frame or time trigger and an action. Reading is layered: the file function loads text, the text
 * function parses it to JSON, and the document function checks the top level and has Reader
 * convert entry by entry. The first problem found ends the reading with an InputTimelineError that
 * names the source and, where known, the place, so no partial timeline is returned.
 */
#include "engine/input/InputTimeline.h"

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string_view>

#include "engine/data/DataIssue.h"
#include "engine/data/Json.h"
#include "engine/data/ReadContext.h"
#include "engine/data/TextFile.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;

struct ActionInfo {
    InputAction Action;
    const char* Name;
    const char* Field;  // the action's own field, or nullptr
};

// This table drives the name lookup, the check for unknown fields and the list in error messages.
// The count must match the rows: a surplus element would have a null Name, which the loops below
// read. A new action with a field of its own also needs a case in ReadEntry.
constexpr std::array<ActionInfo, 8> Actions = {{
    {InputAction::Joystick, "joystick", "direction"},
    {InputAction::Tap, "tap", "target"},
    {InputAction::Key, "key", "key"},
    {InputAction::Pause, "pause", nullptr},
    {InputAction::Resume, "resume", nullptr},
    {InputAction::Defocus, "defocus", nullptr},
    {InputAction::Refocus, "refocus", nullptr},
    {InputAction::Quit, "quit", nullptr},
}};

std::string ActionList() {
    std::string list;
    for (const ActionInfo& info : Actions) {
        list += list.empty() ? "" : ", ";
        list += info.Name;
    }
    return list;
}

// Builds the messages of one file.
class Reader {
public:
    explicit Reader(const std::string& source) : _source(source) {}

    // Gives messages such as: input timeline "a.json": entries[2].time: expected a number. An
    // empty `where` leaves the place out. Being noreturn, it lets the callers go on as if the
    // checked condition holds, and lets ReadAction end without a return.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        std::string message = "input timeline \"" + _source + "\": ";
        if (!where.empty()) {
            message += where + ": ";
        }
        throw InputTimelineError(message + what);
    }

    InputTimelineEntry ReadEntry(const Json& value, std::size_t index) const {
        const std::string where = "entries[" + std::to_string(index) + "]";
        if (!value.is_object()) {
            Fail(where, "expected an object, got " + ShortJsonText(value));
        }
        InputTimelineEntry entry;
        entry.Index = index;
        ReadTrigger(value, where, entry);
        const ActionInfo& info = ReadAction(value, where);
        entry.Action = info.Action;

        // This runs after the action is known, because the action decides which extra field is
        // allowed. A "tap" entry with a "key" field fails at entries[0].key with the hint that
        // "target" is expected, before the missing "target" itself is noticed.
        for (const auto& [key, field] : value.items()) {
            const bool known = key == "frame" || key == "time" || key == "action" ||
                               (info.Field != nullptr && key == info.Field);
            if (!known) {
                Fail(where + "." + ShortenText(key),
                     std::string("not a field of a \"") + info.Name + "\" entry" +
                         (info.Field != nullptr ? std::string(" (expected \"") + info.Field + "\")" : ""));
            }
        }
        if (info.Field == nullptr) {
            return entry;
        }
        const std::string fieldWhere = where + "." + info.Field;
        const auto field = value.find(info.Field);
        if (field == value.end()) {
            Fail(fieldWhere, std::string("missing; a \"") + info.Name + "\" entry needs it");
        }
        switch (info.Action) {
            case InputAction::Joystick:
                entry.Direction = ReadDirection(*field, fieldWhere);
                break;
            case InputAction::Tap:
                entry.Target = ReadTarget(*field, fieldWhere);
                break;
            case InputAction::Key:
                entry.Key = ReadKey(*field, fieldWhere);
                break;
            // Actions without a field have returned above.
            default:
                break;
        }
        return entry;
    }

private:
    void ReadTrigger(const Json& value, const std::string& where, InputTimelineEntry& entry) const {
        const auto frame = value.find("frame");
        const auto time = value.find("time");
        // An entry has exactly one trigger: both together fail here, and neither falls through to
        // the failure at the end.
        if (frame != value.end() && time != value.end()) {
            Fail(where, "has both \"frame\" and \"time\"; give one of them");
        }
        if (frame != value.end()) {
            const bool whole = (frame->is_number_unsigned() &&
                                frame->get<std::uint64_t>() <=
                                    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) ||
                               (frame->is_number_integer() && *frame >= 0);
            if (!whole) {
                Fail(where + ".frame", "expected a whole number of 0 or more, got " + ShortJsonText(*frame));
            }
            entry.Trigger = InputTimelineEntry::TriggerKind::Frame;
            entry.Frame = frame->get<std::int64_t>();
            return;
        }
        if (time != value.end()) {
            // The order matters: get<double>() throws the JSON library's own exception on a value
            // that is not a number, so the type is tested first. Whole numbers pass too, 2 being
            // read as 2.0.
            const bool valid =
                time->is_number() && std::isfinite(time->get<double>()) && time->get<double>() >= 0.0;
            if (!valid) {
                Fail(where + ".time",
                     "expected a number of seconds of 0 or more, got " + ShortJsonText(*time));
            }
            entry.Trigger = InputTimelineEntry::TriggerKind::Time;
            entry.Time = time->get<double>();
            return;
        }
        Fail(where, "needs \"frame\" or \"time\" to say when it applies");
    }

    // The reference points into the constant table, so it stays valid after the call. Names are
    // compared exactly: "Tap" is not "tap".
    const ActionInfo& ReadAction(const Json& value, const std::string& where) const {
        const auto action = value.find("action");
        if (action == value.end()) {
            Fail(where + ".action", "missing; expected one of " + ActionList());
        }
        // Tested before get_ref, which would otherwise throw the JSON library's exception instead
        // of an InputTimelineError.
        if (!action->is_string()) {
            Fail(where + ".action", "expected a string, got " + ShortJsonText(*action));
        }
        const std::string& name = action->get_ref<const std::string&>();
        for (const ActionInfo& info : Actions) {
            if (name == info.Name) {
                return info;
            }
        }
        Fail(where + ".action",
             "unknown action \"" + ShortenText(name) + "\"; expected one of " + ActionList());
    }

    glm::vec2 ReadDirection(const Json& value, const std::string& where) const {
        const bool valid = value.is_array() && value.size() == 2 && value[0].is_number() &&
                           value[1].is_number() && std::isfinite(value[0].get<double>()) &&
                           std::isfinite(value[1].get<double>());
        if (!valid) {
            Fail(where, "expected an array of two numbers [x, y], got " + ShortJsonText(value));
        }
        // The joystick shortens a long direction to length 1; one beyond the float range, such as
        // [1e200, 1e200], is shortened here first, in double precision, since it has no float form.
        const double x = value[0].get<double>();
        const double y = value[1].get<double>();
        constexpr double kFloatMax = std::numeric_limits<float>::max();
        // Converting a double beyond the float range to float is undefined, so this test precedes
        // the casts. One large component is enough: [1e39, 0] has length 1e39 and becomes (1, 0),
        // while [3, 4] passes unshortened.
        if (std::abs(x) > kFloatMax || std::abs(y) > kFloatMax) {
            const double length = std::hypot(x, y);
            return {static_cast<float>(x / length), static_cast<float>(y / length)};
        }
        return {static_cast<float>(x), static_cast<float>(y)};
    }

    // Checks only the form of the path, not whether the scene or object exists. For "Level/Enemy"
    // the first pass ends at the slash at 5 and moves the start to 6; the second finds no slash,
    // ends at 11 and leaves two segments. "Level" alone leaves one and is refused.
    std::string ReadTarget(const Json& value, const std::string& where) const {
        if (!value.is_string()) {
            Fail(where, "expected a path string \"Scene/Object/Child\", got " + ShortJsonText(value));
        }
        const std::string& path = value.get_ref<const std::string&>();
        std::size_t segments = 0;
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = path.find('/', start);
            const std::size_t end = slash == std::string::npos ? path.size() : slash;
            // An empty segment shows as end == start. This catches an empty path, a leading slash,
            // a doubled slash, and a trailing one: in "Level/" the last segment starts and ends at
            // 6.
            if (end == start) {
                Fail(where,
                     "path \"" + ShortenText(path) + "\" has an empty name; expected \"Scene/Object/Child\"");
            }
            ++segments;
            if (slash == std::string::npos) {
                break;
            }
            start = slash + 1;
        }
        if (segments < 2) {
            Fail(where, "path \"" + ShortenText(path) +
                            "\" names no object; expected a scene name, then object names");
        }
        return path;
    }

    KeyCode ReadKey(const Json& value, const std::string& where) const {
        if (!value.is_string()) {
            Fail(where, "expected a key name such as \"Space\", got " + ShortJsonText(value));
        }
        const std::string& name = value.get_ref<const std::string&>();
        const auto key = KeyCodeFromName(name);
        if (!key) {
            Fail(where,
                 "unknown key \"" + ShortenText(name) + "\" (names are listed in engine/input/KeyCode.h)");
        }
        return *key;
    }

    // Held by reference, so the source string must outlive the reader.
    const std::string& _source;
};

}  // namespace

InputTimeline ParseInputTimeline(const nlohmann::ordered_json& document, const std::string& source) {
    const Reader reader(source);
    if (!document.is_object()) {
        reader.Fail("",
                    "expected an object with an \"entries\" array, got " + std::string(document.type_name()));
    }
    // Unknown fields are looked for before "entries" is, so a misspelt {"entry": []} is reported
    // by the name written there and not as a missing "entries".
    for (const auto& [key, value] : document.items()) {
        if (key != "entries") {
            reader.Fail(ShortenText(key), "unknown field (a timeline holds only \"entries\")");
        }
    }
    const auto entries = document.find("entries");
    if (entries == document.end()) {
        reader.Fail("entries", "missing");
    }
    if (!entries->is_array()) {
        reader.Fail("entries", "expected an array, got " + std::string(entries->type_name()));
    }
    InputTimeline timeline;
    timeline.Source = source;
    timeline.Entries.reserve(entries->size());
    // Entries keep the order of the document and are not sorted by trigger; the index passed on is
    // the place that messages name. An empty array gives a timeline without entries.
    for (std::size_t i = 0; i < entries->size(); ++i) {
        timeline.Entries.push_back(reader.ReadEntry((*entries)[i], i));
    }
    return timeline;
}

InputTimeline ParseInputTimelineText(std::string_view text, const std::string& source) {
    nlohmann::ordered_json document;
    try {
        document = ParseJson(text, source);
    } catch (const DataError& error) {
        // Only the first issue is reported. A path "$.entries[2]" becomes "entries[2]"; a bare "$"
        // is too short to cut and becomes empty, which makes Fail leave the place out.
        const DataIssue& issue = error.Issues().front();
        // The timeline's own messages name places without the leading "$.".
        std::string where = issue.Path.size() > 2 ? issue.Path.substr(2) : std::string();
        Reader(source).Fail(where, issue.Message);
    }
    return ParseInputTimeline(document, source);
}

InputTimeline ReadInputTimelineFile(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::string text;
    try {
        text = ReadTextFile(file, source);
    } catch (const DataError& error) {
        Reader(source).Fail("", error.Issues().front().Message);
    }
    // Parsing stands outside the try block, so its errors, which already name the source, are not
    // caught and prefixed a second time.
    return ParseInputTimelineText(text, source);
}

}  // namespace Engine
