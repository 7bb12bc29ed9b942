/*
 * Holds a runtime's tweens in one list and advances them from three frame hooks, each passing the
 * delta time that suits its update kind. The factory methods read the start value through the
 * getter at once and hand the new tween to Add. Ended tweens stay in the list until the next Step
 * removes them, so lookups and counts test IsActive.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace Engine {

TweenManager::TweenManager(Runtime& runtime) : _runtime(runtime), _blocks(&BlockPool::Of(runtime)) {
    _hooks[0] = runtime.AddHook(FramePhase::FixedTick,
                                [this] { Step(TweenUpdate::Fixed, _runtime.GetTime().FixedDeltaTime()); });
    _hooks[1] = runtime.AddHook(FramePhase::Tick, [this] {
        Step(TweenUpdate::Normal, _runtime.GetTime().DeltaTime());
        // Runs second and takes the list's size afresh, so a RealTime tween started by a callback
        // of the Normal step already advances in this tick.
        Step(TweenUpdate::RealTime, _runtime.GetTime().UnscaledDeltaTime());
    });
    _hooks[2] = runtime.AddHook(FramePhase::LateTick,
                                [this] { Step(TweenUpdate::Late, _runtime.GetTime().DeltaTime()); });
}

// The hooks capture this, so they must not outlive the manager.
TweenManager::~TweenManager() {
    for (HookToken& hook : _hooks) {
        _runtime.RemoveHook(hook);
    }
}

TweenManager& TweenManager::Of(Runtime& runtime) {
    return runtime.Services().GetOrCreate<TweenManager>(runtime);
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    tween->_owner = &_runtime;
    _tweens.push_back(tween);
    return TweenHandle(std::move(tween));
}

TweenHandle TweenManager::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    return Add(Make<PropertyTween<float>>(
        from, [onUpdate = std::move(onUpdate)](const float& value) { onUpdate(value); }, to, duration));
}

TweenHandle TweenManager::ToRotation(const std::function<glm::quat()>& getter,
                                     std::function<void(const glm::quat&)> setter, const glm::quat& end,
                                     float duration) {
    return Add(Make<RotationTween>(getter(), std::move(setter), end, duration));
}

TweenHandle TweenManager::ToEulerAngles(const std::function<glm::quat()>& getter,
                                        std::function<void(const glm::quat&)> setter,
                                        const glm::vec3& endDegrees, float duration) {
    return Add(Make<EulerRotationTween>(getter(), std::move(setter), endDegrees, duration));
}

TweenHandle TweenManager::Punch(const std::function<glm::vec3()>& getter,
                                std::function<void(const glm::vec3&)> setter, const glm::vec3& punch,
                                float duration, int vibrato, float elasticity) {
    return Add(Make<PunchTween>(getter(), std::move(setter), punch, duration, vibrato, elasticity));
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    // Null is the target of every tween that was not given one; without this test a null argument
    // would kill them all.
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    // By index and on copies: completion callbacks may start or kill tweens.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        const std::shared_ptr<Tween> tween = _tweens[i];
        if (tween->IsActive() && tween->Target() == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

bool TweenManager::IsTweening(const void* target) const {
    return target != nullptr && std::any_of(_tweens.begin(), _tweens.end(), [target](const auto& t) {
               return t->IsActive() && t->Target() == target;
           });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->IsActive(); }));
}

void TweenManager::Step(TweenUpdate update, float deltaTime) {
    // Tweens started by callbacks during this run are appended and wait for the next run.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copy keeps the tween alive and reachable while its callbacks run, since a tween they
        // add can reallocate the list.
        const std::shared_ptr<Tween> tween = _tweens[i];
        if (tween->Update() == update) {
            tween->Advance(deltaTime);
        }
    }
    // Removal waits until the loop is over so that indices stay valid. It drops ended tweens of
    // every update kind, including those killed through a handle since the last step.
    std::erase_if(_tweens, [](const auto& t) { return !t->IsActive(); });
}

}  // namespace Engine
