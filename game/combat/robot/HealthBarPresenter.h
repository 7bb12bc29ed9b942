#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/Schema.h"
#include "engine/ui/Text.h"
#include "game/combat/damage/DamageHandler.h"

namespace Kelvadon::Game::UI {

// The world-space health bar over a model: the health as text, the fill's local x scale as the share of
// health, and each loss as a damage popup through the bound handler.
class HealthBarPresenter : public Engine::Behaviour {
public:
    HealthBarPresenter() = default;

    // Leaves the previous handler, binds this one, listens to its HealthChanged and shows its values.
    // Binding the same handler again leaves one subscription.
    void Init(DamageSystem::DamageHandler& damageHandler);
    // Stops listening; the handler stays bound.
    void UnSubscribe();
    // Text = health; fill scale = (health / maximum health, 1, 1).
    void UpdateView();

    DamageSystem::DamageHandler* DamageHandler() const { return _damageHandler.Handler.Get(); }

    static void Describe(Engine::Schema<HealthBarPresenter>& schema) {
        schema.Field("_healthText", &HealthBarPresenter::_healthText)
            .Field("_fill", &HealthBarPresenter::_fill);
    }

protected:
    void OnDestroyed() override;

private:
    void OnHealthChanged(int delta);

    Engine::Ref<Engine::Text> _healthText;
    Engine::Ref<Engine::Transform> _fill;
    // The bound handler and the subscription to it; a copy of the bar is bound to nothing, so that it
    // never removes the original's subscription.
    struct Binding {
        Engine::Ref<DamageSystem::DamageHandler> Handler;
        Engine::Subscription Subscription;

        Binding() = default;
        Binding(const Binding&) {}
        Binding& operator=(const Binding&) = delete;
    };

    Binding _damageHandler;
};

}  // namespace Kelvadon::Game::UI
