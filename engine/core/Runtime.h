#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/BehaviourList.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/ServiceSlots.h"
#include "engine/core/Time.h"

namespace Engine {

class Object;
class Behaviour;

struct RuntimeOptions {
    std::uint32_t Seed = 0x5EED1234u;
    // Empty: Application::DefaultPersistentDataPath().
    std::filesystem::path DataDir;
    bool ConsoleLog = false;
};

struct HookToken {
    FramePhase Phase = FramePhase::BeginFrame;
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
};

// One engine instance: time, random numbers, the log, scenes, the application and the per-runtime state of
// engine modules. Every run and every test makes its own; nothing is process-global.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The most recently constructed runtime of this thread that is still alive.
    static Runtime* Current();
    static Runtime& RequireCurrent();
    // Whether the runtime is still alive on this thread.
    static bool Exists(const Runtime* runtime);

    Time& GetTime() { return _time; }
    Random& GetRandom() { return _random; }
    Log& GetLog() { return _log; }
    SceneManager& Scenes() { return *_scenes; }
    Application& App() { return *_application; }
    Screen& GetScreen() { return _screen; }
    ServiceSlots& Services() { return _services; }
    // The behaviours frames walk, kept up to date by the structural changes.
    BehaviourList& Behaviours() { return *_behaviours; }

    // Runs `fn` in the phase; hooks of a phase run by ascending order, then in the order they were added.
    // Hooks added or removed while a phase runs take effect the next time it runs.
    HookToken AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveHook(HookToken token);

    // Runs one frame of `unscaledDeltaSeconds` (see FramePhase for the order).
    void Frame(float unscaledDeltaSeconds);

    // Destroys a scene object (with its children) or a component at the end of the frame in which the
    // delay has run out.
    void Destroy(Object& object, float delaySeconds = 0.0f);

    // Visits every behaviour that is active and enabled, over the loaded scenes in load order, depth first.
    void ForEachActiveBehaviour(const std::function<void(Behaviour&)>& visit);

    // Unloads every scene (with their disabled and destroyed calls) and drops the module state. Idempotent.
    void Shutdown();

private:
    struct Hook {
        std::uint64_t Id;
        int Order;
        std::shared_ptr<std::function<void()>> Fn;
    };
    struct PendingDestroy {
        Ref<Object> Target;
        double DueTime;
    };

    void RunHooks(FramePhase phase);
    void RunPendingStarts();
    void ProcessDestructions();
    void DestroyNow(Object& object);

    Time _time;
    Random _random;
    Log _log;
    Screen _screen;
    ServiceSlots _services;
    std::unique_ptr<Application> _application;
    std::unique_ptr<SceneManager> _scenes;
    // After the scenes in declaration order, so it goes after them.
    std::unique_ptr<BehaviourList> _behaviours;
    std::vector<std::shared_ptr<const std::vector<Hook>>> _hooks;
    std::uint64_t _lastHookId = 0;
    std::vector<PendingDestroy> _pendingDestroy;
    bool _shutDown = false;
};

}  // namespace Engine
