#pragma once

#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Runtime.h"

namespace Engine {

class Behaviour;
class SceneObject;

// Something the animation system moves on in every frame while it is active and enabled.
class IAnimationStep {
public:
    virtual void AnimationStep(float deltaTime) = 0;

protected:
    ~IAnimationStep() = default;
};

// The per-runtime driver of animators, legacy animations, particle systems and trails. In every frame,
// in the Tick phase (after the behaviours' updates, so parameters set there count in the same frame):
// animators and legacy animations, then particle systems, each in the order they became active, by the
// scaled frame time. In the LateTick phase (after every late update has moved objects): trails.
class AnimationSystem {
public:
    enum class Stage { Animation, Particles, Trails };

    explicit AnimationSystem(Runtime& runtime);
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem& Of(Runtime& runtime);

    void Add(IAnimationStep& step, Stage stage);
    void Remove(IAnimationStep& step);

    // Delivers an event raised on `target` to every method of its name on the components of `target`, as
    // their types registered them (TypeRegistry); an event that reaches no method is reported as an error
    // line naming the method and the object.
    void DispatchEvent(SceneObject& target, const AnimationEvent& event);

private:
    struct StepList {
        std::vector<IAnimationStep*> Steps;
        bool Running = false;
        bool HasGaps = false;
    };

    void Run(StepList& list, float deltaTime);
    StepList& ListOf(Stage stage) { return _lists[static_cast<int>(stage)]; }

    Runtime& _runtime;
    StepList _lists[3];
    HookToken _tick;
    HookToken _lateTick;
};

}  // namespace Engine
