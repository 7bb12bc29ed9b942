#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/data/ByKind.h"
#include "engine/data/Schema.h"
#include "game/interface/roots/IRootProvider.h"
#include "game/interface/roots/RootProvider.h"

namespace Kelvadon::Core::UI {

// A panel's show/hide component over a root provider the designer picks by kind (a new component fades a
// canvas group, (0, 1) in 0.2 s). Each time it is enabled it repairs what it can find of a missing reference
// on its own object, then shows its root.
class RootBehavior : public Engine::Behaviour, public IRootProvider {
public:
    RootBehavior();
    RootBehavior(const RootBehavior& other) = default;

    bool IsActive() const override;
    // TryShow / TryHide of the root: nothing happens (and onComplete never runs) when it is already in
    // that state.
    void Show(std::function<void()> onComplete) override;
    void Hide(std::function<void()> onComplete) override;
    void HideInstantly() override;

    // For controls and animation events.
    void Show();
    void Hide();
    void ShowInstantly();

    // Replaces the provider (no transition, no repair). An empty one throws NullReferenceError "Root is
    // null!" and keeps the current provider.
    void ChangeType(Engine::ByKind<RootProvider> newRoot);
    // The editor's reset: lets the provider fill its references from this component's object.
    void Reset();

    RootProvider* Root() const { return _root.Get(); }

    static void Describe(Engine::Schema<RootBehavior>& schema) {
        schema.Field("_root", &RootBehavior::_root);
    }

protected:
    void OnEnabled() override;

private:
    RootProvider& RequireProvider() const;

    Engine::ByKind<RootProvider> _root;
};

}  // namespace Kelvadon::Core::UI
