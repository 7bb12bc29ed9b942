/*
 * Steps registered objects once per frame from two runtime hooks and passes clip events to methods
 * on a scene object. Each stage has its own list of raw pointers, so a step must be removed before
 * it is destroyed. A step may cause Add or Remove while its own list is being walked, so that list
 * is not shortened during the run: removal leaves a null slot, which Run skips and clears
 * afterwards.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace Engine {

namespace {
// After the default-order Tick hooks (container ticks), so that what they set counts in the same frame.
constexpr int kTickOrder = 100;
}  // namespace

AnimationSystem::AnimationSystem(Runtime& runtime) : _runtime(runtime) {
    _tick = runtime.AddHook(
        FramePhase::Tick,
        [this] {
            const float dt = _runtime.GetTime().DeltaTime();
            // Animation runs first, so a step that it adds to the particle list is still reached
            // by the next call in the same frame.
            Run(ListOf(Stage::Animation), dt);
            Run(ListOf(Stage::Particles), dt);
        },
        kTickOrder);
    _lateTick = runtime.AddHook(
        FramePhase::LateTick, [this] { Run(ListOf(Stage::Trails), _runtime.GetTime().DeltaTime()); },
        kTickOrder);
}

// Both hooks capture this, so they must not outlive the system.
AnimationSystem::~AnimationSystem() {
    _runtime.RemoveHook(_tick);
    _runtime.RemoveHook(_lateTick);
}

AnimationSystem& AnimationSystem::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<AnimationSystem>(runtime);
}

void AnimationSystem::Add(IAnimationStep& step, Stage stage) {
    std::vector<IAnimationStep*>& steps = ListOf(stage).Steps;
    if (std::find(steps.begin(), steps.end(), &step) == steps.end()) {
        steps.push_back(&step);
    }
}

void AnimationSystem::Remove(IAnimationStep& step) {
    for (StepList& list : _lists) {
        auto it = std::find(list.Steps.begin(), list.Steps.end(), &step);
        if (it == list.Steps.end()) {
            continue;
        }
        // Erasing during a run would shift later steps under the index in Run: with A, B, C,
        // removing A during its own step would put B at 0 while the loop moves on to 1, skipping
        // B.
        if (list.Running) {
            *it = nullptr;  // compacted when the run ends
            list.HasGaps = true;
        } else {
            list.Steps.erase(it);
        }
    }
}

void AnimationSystem::Run(StepList& list, float deltaTime) {
    list.Running = true;
    // Steps added during the run (an event that activates an object) start in the next frame.
    const std::size_t count = list.Steps.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (IAnimationStep* step = list.Steps[i]) {
            step->AnimationStep(deltaTime);
        }
    }
    list.Running = false;
    if (list.HasGaps) {
        std::erase(list.Steps, nullptr);
        list.HasGaps = false;
    }
}

void AnimationSystem::DispatchEvent(SceneObject& target, const AnimationEvent& event) {
    const int received =
        TypeRegistry::Of(_runtime).DispatchToMethods(target, event.FunctionName, event.Argument);
    if (received == 0) {
        _runtime.GetLog().Error("animation event '" + event.FunctionName + "' on '" + target.Name() +
                                "' has no receiver");
    }
}

}  // namespace Engine
