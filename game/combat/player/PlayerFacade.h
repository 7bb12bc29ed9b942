#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Injectable.h"
#include "game/combat/damage/DamageHandler.h"
#include "game/combat/player/PlayerCommonSettings.h"

namespace Kelvadon::Game::Player {

// The root component of the player's robot: what the level and the level flow use of it.
class PlayerFacade : public Engine::Behaviour, public Engine::Injectable<PlayerFacade> {
public:
    PlayerFacade() = default;
    PlayerFacade(const PlayerFacade& other) : Behaviour(other) {}

    void Construct(DamageSystem::DamageHandler& damageHandler, const PlayerCommonSettings& commonSettings);

    // The robot's world position.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);

    DamageSystem::DamageHandler& DamageHandler() const;

    // Full health (the common settings' Health), without health events. Called when the level starts.
    void SetInitialState();

private:
    Engine::Ref<DamageSystem::DamageHandler> _damageHandler;
    const PlayerCommonSettings* _commonSettings = nullptr;
};

}  // namespace Kelvadon::Game::Player
