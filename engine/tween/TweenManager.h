#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/async/BlockPool.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenKinds.h"

namespace Engine {

// The tweens of one runtime (one manager per runtime, in its service slots). Tweens advance in the order
// they were started: Normal ones in the Tick phase by scaled time, then RealTime ones by unscaled time;
// Late ones in the LateTick phase; Fixed ones in every fixed step. A tween started during a frame first
// advances in the next run of its phase, by that run's whole delta. Every tween starts from the value
// its getter gives when it is made, with the default ease (kDefaultEase), Normal update and one loop.
class TweenManager {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Of(Runtime& runtime);

    // A float, vector or colour from its current value to `end` over `duration` seconds.
    template <Tweenable T, class Getter, class Setter>
    requires std::convertible_to<std::invoke_result_t<Getter&>, T> && std::invocable<Setter&, const T&>
        TweenHandle To(Getter&& getter, Setter&& setter, const T& end, float duration) {
        const T start = getter();
        return Add(Make<PropertyTween<T>>(start, std::function<void(const T&)>(std::forward<Setter>(setter)),
                                          end, duration));
    }

    // A value from `from` to `to`, handed to `onUpdate` at every advance.
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate);

    // A rotation to `end`, the short way round.
    TweenHandle ToRotation(const std::function<glm::quat()>& getter,
                           std::function<void(const glm::quat&)> setter, const glm::quat& end,
                           float duration);
    // A rotation through the Euler angles from its current ones to `endDegrees`, each axis the whole way
    // (360 degrees is one full turn).
    TweenHandle ToEulerAngles(const std::function<glm::quat()>& getter,
                              std::function<void(const glm::quat&)> setter, const glm::vec3& endDegrees,
                              float duration);
    // A punch of a vector: out along `punch`, swinging back (`vibrato` swings per second, `elasticity`
    // 0..1 of each swing back), ending on the start value.
    TweenHandle Punch(const std::function<glm::vec3()>& getter, std::function<void(const glm::vec3&)> setter,
                      const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

    // Kills every active tween whose target is `target`; returns how many.
    int KillTweensOf(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

private:
    // Tweens live in blocks of the runtime's BlockPool: a component that starts a tween again and again
    // (a colour back to its default at each switch) reuses the memory of the one before once warm.
    template <class Kind, class... Args>
    std::shared_ptr<Kind> Make(Args&&... args) {
        return std::allocate_shared<Kind>(BlockAllocator<Kind>(*_blocks), std::forward<Args>(args)...);
    }
    TweenHandle Add(std::shared_ptr<Tween> tween);
    void Step(TweenUpdate update, float deltaTime);

    Runtime& _runtime;
    BlockPool* _blocks;
    std::vector<std::shared_ptr<Tween>> _tweens;
    HookToken _hooks[3];
};

}  // namespace Engine
