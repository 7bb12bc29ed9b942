#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ByKind.h"
#include "engine/data/Schema.h"
#include "game/interface/roots/RootProvider.h"
#include "game/interface/roots/TransformSwitchEffect.h"

namespace Kelvadon::Core::UI {

// A root switched on and off, with optional effects played on its transform after activation and before
// deactivation. It counts as shown while the root is active itself; without effects both transitions finish
// within the call.
class TransformRoot : public RootProvider {
public:
    static constexpr const char* DisplayName = "Transform";

    bool IsActive() const override;
    Engine::SceneObject* Root() const override;
    // When invalid: `parent`'s own transform.
    void Reset(Engine::SceneObject& parent) override;
    bool IsValid() const override;

    static void Describe(Engine::Schema<TransformRoot>& schema) {
        schema.Field("_root", &TransformRoot::_root)
            .Field("_activationEffect", &TransformRoot::_activationEffect)
            .Field("_deactivationEffect", &TransformRoot::_deactivationEffect);
    }

protected:
    void ShowOverride(std::function<void()> onComplete) override;
    void HideOverride(std::function<void()> onComplete) override;

private:
    Engine::Ref<Engine::Transform> _root;
    Engine::ByKind<TransformSwitchEffect> _activationEffect;
    Engine::ByKind<TransformSwitchEffect> _deactivationEffect;
};

}  // namespace Kelvadon::Core::UI
