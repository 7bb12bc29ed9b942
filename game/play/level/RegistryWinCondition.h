#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/di/Deps.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "game/play/level/ILevelWinCondition.h"

namespace Kelvadon::Game::Level::WinConditions {

// A win condition met when a registry of live objects becomes empty. The count is tested only when it
// changes, so a level whose registry is empty from the start and stays so is never won, and an addition
// never meets the condition. It is met once: the count may return to zero later in the attempt (units keep
// spawning, a hostile registers after the others died), and the level must not be cleared a second time.
template <class TRegistry>
class RegistryWinCondition : public ILevelWinCondition,
                             public Engine::IInitializable,
                             public Engine::IDisposable {
public:
    using Implements = Engine::Interfaces<ILevelWinCondition>;

    explicit RegistryWinCondition(TRegistry& registry) : _registry(registry) {}

    Engine::Event<>& WinConditionMet() override { return _winConditionMet; }
    bool IsMet() const { return _met; }

    void Initialize() override {
        if (!_subscription) {
            _subscription = _registry.CountChanged.Subscribe([this] { OnCountChanged(); });
        }
    }

    void Dispose() override { _subscription.Reset(); }

private:
    void OnCountChanged() {
        if (_met || _registry.Count() > 0) {
            return;
        }
        _met = true;
        _winConditionMet.Raise();
    }

    TRegistry& _registry;
    Engine::Event<> _winConditionMet;
    Engine::Subscription _subscription;
    bool _met = false;
};

}  // namespace Kelvadon::Game::Level::WinConditions
