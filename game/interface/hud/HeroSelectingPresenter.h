#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Injectable.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/combat/player/tiers/PlayerTierHandler.h"
#include "game/interface/hud/HeroButton.h"
#include "game/services/saving/PlayerData.h"

namespace Kelvadon::Game::UI {

// The panel of robot buttons. When it starts, the buttons active beneath it (its own object first, then
// depth first in hierarchy order) show the tiers 1, 2, 3... in that order; tier 0 is the starting robot and
// has no button.
class HeroSelectingPresenter : public Engine::Behaviour, public Engine::Injectable<HeroSelectingPresenter> {
public:
    HeroSelectingPresenter() = default;

    void Construct(Player::Tiers::PlayerTierHandler::Settings& tierSettings,
                   Player::PlayerFacade& playerFacade, Player::PlayerData& data);

    const std::vector<Engine::Ref<HeroButton>>& HeroButtons() const { return _heroButtons; }

protected:
    void OnStart() override;

private:
    std::vector<Engine::Ref<HeroButton>> _heroButtons;
    Player::Tiers::PlayerTierHandler::Settings* _tierSettings = nullptr;
    Player::PlayerFacade* _playerFacade = nullptr;
    Player::PlayerData* _data = nullptr;
};

}  // namespace Kelvadon::Game::UI
