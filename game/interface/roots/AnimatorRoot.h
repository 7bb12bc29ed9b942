#pragma once

#include <cstdint>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "game/interface/roots/IActionLifetimeRouter.h"
#include "game/interface/roots/RootProvider.h"

namespace Kelvadon::Core::UI {

// A root shown and hidden by animator triggers, with a router that tells when each transition ends. The
// root is the sub-root when set, else the animator's object; it counts as shown while active in the
// hierarchy. Show activates the root first; hide deactivates it only when the router reports completion.
class AnimatorRoot : public RootProvider {
public:
    static constexpr const char* DisplayName = "Animator";

    bool IsActive() const override;
    Engine::SceneObject* Root() const override;
    // When invalid: the first animator and the first router on `parent` or its descendants, inactive ones
    // included.
    void Reset(Engine::SceneObject& parent) override;
    bool IsValid() const override;

    static void Describe(Engine::Schema<AnimatorRoot>& schema) {
        schema.Field("_animator", &AnimatorRoot::_animator)
            .Field("_actionRouter", &AnimatorRoot::_actionRouter)
            .Field("_subRoot", &AnimatorRoot::_subRoot)
            .Field("_showTriggerHash", &AnimatorRoot::_showTriggerHash)
            .Field("_hideTriggerHash", &AnimatorRoot::_hideTriggerHash);
    }

protected:
    void ShowOverride(std::function<void()> onComplete) override;
    void HideOverride(std::function<void()> onComplete) override;

private:
    IActionLifetimeRouter& RequireRouter() const;
    std::function<void()> FireTrigger(std::int32_t hash) const;

    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<IActionLifetimeRouter> _actionRouter;
    Engine::Ref<Engine::SceneObject> _subRoot;
    std::int32_t _showTriggerHash = 0;
    std::int32_t _hideTriggerHash = 0;
};

}  // namespace Kelvadon::Core::UI
