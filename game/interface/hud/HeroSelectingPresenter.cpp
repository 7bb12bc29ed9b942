/*
 * Collects the buttons under the panel and initialises each with its tier number and the objects
 * stored by Construct, which must run before OnStart because the pointers are dereferenced there.
 */
#include "game/interface/hud/HeroSelectingPresenter.h"

namespace Kelvadon::Game::UI {

void HeroSelectingPresenter::Construct(Player::Tiers::PlayerTierHandler::Settings& tierSettings,
                                       Player::PlayerFacade& playerFacade, Player::PlayerData& data) {
    _tierSettings = &tierSettings;
    _playerFacade = &playerFacade;
    _data = &data;
}

void HeroSelectingPresenter::OnStart() {
    // Clearing first keeps a repeated start from listing buttons twice.
    _heroButtons.clear();
    for (HeroButton* button : GetSceneObject().GetComponentsInChildren<HeroButton>(false)) {
        _heroButtons.emplace_back(button);
    }
    for (std::size_t i = 0; i < _heroButtons.size(); ++i) {
        _heroButtons[i]->Init(static_cast<int>(i) + 1, *_playerFacade, *_data, *_tierSettings);
    }
}

}  // namespace Kelvadon::Game::UI
