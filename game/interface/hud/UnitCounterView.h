#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/di/Injectable.h"
#include "engine/ui/Text.h"
#include "game/foundation/registries/UnitRegistry.h"

namespace Kelvadon::Game::UI {

// The counter of the units still lying in the level: its text follows every change of the registry's count.
class UnitCounterView : public Engine::Behaviour, public Engine::Injectable<UnitCounterView> {
public:
    UnitCounterView() = default;

    void Construct(Units::UnitRegistry& registry);
    // Writes the registry's count into the text (Count in decimal).
    void UpdateView();
    void OnCountChanged();

    static void Describe(Engine::Schema<UnitCounterView>& schema) {
        schema.Required("_counterText", &UnitCounterView::_counterText);
    }

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Text> _counterText;
    Units::UnitRegistry* _registry = nullptr;
    Engine::Subscription _subscription;
};

}  // namespace Kelvadon::Game::UI
