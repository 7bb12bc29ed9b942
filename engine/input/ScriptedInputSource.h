#pragma once

#include <filesystem>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/InputState.h"
#include "engine/input/InputTimeline.h"

namespace Engine {

class SceneObject;

// Plays an input timeline into a runtime: at the start of each frame it applies every entry that has become
// due, in file order, to the runtime's InputState and Application. See engine/input/README.md.
class ScriptedInputSource {
public:
    // Order of the BeginFrame hook that applies entries: after InputState has cleared last frame's keys.
    static constexpr int HookOrder = -1000;
    static_assert(HookOrder > InputState::FrameStartHookOrder);

    ScriptedInputSource(Runtime& runtime, InputTimeline timeline);
    ~ScriptedInputSource();
    ScriptedInputSource(const ScriptedInputSource&) = delete;
    ScriptedInputSource& operator=(const ScriptedInputSource&) = delete;

    const InputTimeline& Timeline() const { return _timeline; }
    // Whether every entry has been applied.
    bool Finished() const { return _remaining == 0; }

private:
    void BeginFrame();
    bool IsDue(const InputTimelineEntry& entry) const;
    void Apply(const InputTimelineEntry& entry);
    void ApplyTap(const InputTimelineEntry& entry);
    SceneObject* FindTarget(const std::string& path) const;

    Runtime& _runtime;
    InputTimeline _timeline;
    std::vector<bool> _applied;
    std::size_t _remaining;
    HookToken _hook;
};

// Reads a timeline file and attaches it to the runtime as its ScriptedInputSource service, replacing a
// timeline attached before. Throws InputTimelineError (naming file, entry and field) for a bad file, in
// which case nothing is attached.
ScriptedInputSource& LoadScriptedInput(Runtime& runtime, const std::filesystem::path& file);

}  // namespace Engine
