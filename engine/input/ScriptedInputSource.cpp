/*
 * Plays a timeline into a running program. At the start of each frame it goes through the entries
 * not yet applied and carries out those that are due, by setting input state, changing the
 * application's state or clicking an interface object. Each entry is applied at most once, and a
 * tap that finds no usable target is logged and not tried again.
 */
#include "engine/input/ScriptedInputSource.h"

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

namespace {
constexpr double TimeTolerance = 1e-4;
}

// The entry count is taken from _timeline, not from the moved-from parameter, so _timeline must be
// declared before _applied and _remaining in the class.
ScriptedInputSource::ScriptedInputSource(Runtime& runtime, InputTimeline timeline)
    : _runtime(runtime),
      _timeline(std::move(timeline)),
      _applied(_timeline.Entries.size(), false),
      _remaining(_timeline.Entries.size()) {
    InputState::Of(_runtime);  // the state's frame-start hook exists before entries are applied
    _hook = _runtime.AddHook(
        FramePhase::BeginFrame, [this] { BeginFrame(); }, HookOrder);
}

ScriptedInputSource::~ScriptedInputSource() {
    // The hook's callback holds this pointer and must not outlive the object.
    _runtime.RemoveHook(_hook);
}

bool ScriptedInputSource::IsDue(const InputTimelineEntry& entry) const {
    const Time& time = _runtime.GetTime();
    if (entry.Trigger == InputTimelineEntry::TriggerKind::Frame) {
        // At or after, not equal: an entry for frame 3 in a source made at frame 10 still applies,
        // at the next frame start.
        return time.FrameCount() >= entry.Frame;
    }
    // Frame times are summed in single precision; a tenth of a millisecond, far below any frame's length,
    // keeps an entry at 0.1 s from slipping a frame after five frames of 0.02 s.
    return time.UnscaledTime() >= entry.Time - TimeTolerance;
}

void ScriptedInputSource::BeginFrame() {
    // Entries need not be sorted: one for frame 5 listed after one for frame 10 still goes first.
    // Those due in the same frame apply in file order. The loop ends early once nothing remains.
    for (std::size_t i = 0; i < _timeline.Entries.size() && _remaining > 0; ++i) {
        if (_applied[i] || !IsDue(_timeline.Entries[i])) {
            continue;
        }
        // Marked before Apply, so an entry whose action throws is not repeated in the next frame.
        _applied[i] = true;
        --_remaining;
        Apply(_timeline.Entries[i]);
    }
}

void ScriptedInputSource::Apply(const InputTimelineEntry& entry) {
    Application& app = _runtime.App();
    switch (entry.Action) {
        case InputAction::Joystick:
            InputState::Of(_runtime).SetJoystickDirection(entry.Direction);
            break;
        case InputAction::Tap:
            ApplyTap(entry);
            break;
        case InputAction::Key:
            // The key counts as down for this frame and is released by InputState's own hook at
            // the next frame start.
            InputState::Of(_runtime).PressKey(entry.Key);
            break;
        case InputAction::Pause:
            app.SetPaused(true);
            break;
        case InputAction::Resume:
            app.SetPaused(false);
            break;
        case InputAction::Defocus:
            app.SetFocused(false);
            break;
        case InputAction::Refocus:
            app.SetFocused(true);
            break;
        case InputAction::Quit:
            app.Quit();
            break;
    }
}

// Splits at the first slash: "Main/Canvas/Play" looks up scene "Main", then "Canvas/Play" inside
// it. Gives null when the scene or the object is not found.
SceneObject* ScriptedInputSource::FindTarget(const std::string& path) const {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) {
        return nullptr;
    }
    Scene* scene = _runtime.Scenes().GetSceneByName(std::string_view(path).substr(0, slash));
    return scene != nullptr ? scene->Find(std::string_view(path).substr(slash + 1)) : nullptr;
}

// Problems go to the log and do not throw, so the rest of the timeline goes on.
void ScriptedInputSource::ApplyTap(const InputTimelineEntry& entry) {
    const std::string where = "input timeline \"" + _timeline.Source + "\": entries[" +
                              std::to_string(entry.Index) + "]: tap on \"" + entry.Target + "\": ";
    // Looked up only now, at the moment of the tap, so the target may belong to a scene loaded
    // after the timeline was read.
    SceneObject* target = FindTarget(entry.Target);
    if (target == nullptr) {
        _runtime.GetLog().Error(where + "no such object in the loaded scenes");
        return;
    }
    if (!target->ActiveInHierarchy()) {
        _runtime.GetLog().Error(where + "the object is inactive");
        return;
    }
    if (!EventSystem::Of(_runtime).Click(*target)) {
        _runtime.GetLog().Warning(where +
                                  "nothing took the tap (no pointer handler on the object or above it, or a "
                                  "canvas group lets pointer events pass)");
    }
}

ScriptedInputSource& LoadScriptedInput(Runtime& runtime, const std::filesystem::path& file) {
    // Read before the service is set, so a bad file throws without touching the runtime's
    // services.
    InputTimeline timeline = ReadInputTimelineFile(file);
    return runtime.Services().Set<ScriptedInputSource>(
        std::make_unique<ScriptedInputSource>(runtime, std::move(timeline)));
}

}  // namespace Engine
