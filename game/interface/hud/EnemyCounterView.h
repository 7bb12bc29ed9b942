#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/di/Injectable.h"
#include "engine/ui/Text.h"
#include "game/combat/enemy/EnemyRegistry.h"

namespace Kelvadon::Game::UI {

// The counter of the hostiles alive (enemy robots and turrets): its text follows every change of the
// registry's count.
class EnemyCounterView : public Engine::Behaviour, public Engine::Injectable<EnemyCounterView> {
public:
    EnemyCounterView() = default;

    void Construct(Enemy::EnemyRegistry& registry);
    // Writes the registry's count into the text ("{0}" applied to Count).
    void UpdateView();
    void OnCountChanged();

    static void Describe(Engine::Schema<EnemyCounterView>& schema) {
        schema.Required("_counterText", &EnemyCounterView::_counterText);
    }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Text> _counterText;
    Enemy::EnemyRegistry* _registry = nullptr;
    Engine::Subscription _subscription;
};

}  // namespace Kelvadon::Game::UI
