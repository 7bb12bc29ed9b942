#pragma once

#include <cstdint>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/combat/player/tiers/PlayerTierHandler.h"
#include "game/combat/player/tiers/TierConfig.h"
#include "game/services/saving/PlayerData.h"

namespace Kelvadon::Game::UI {

// The button of one robot tier: its icon; a locked marker while the tier lies two or more beyond the last
// unlocked one; a can-unlock marker with the unlock progress when it is the next one; the animator's
// "Pick_Trigger" bool on the selected robot's button. A click asks the robot to switch to the tier, which
// changes nothing unless the tier is unlocked.
class HeroButton : public Engine::Behaviour {
public:
    HeroButton() = default;

    void Init(int index, Player::PlayerFacade& facade, Player::PlayerData& data,
              Player::Tiers::PlayerTierHandler::Settings& tierSettings);
    void UpdateView();
    void OnSelect();

    bool IsInitialized() const { return _playerFacade != nullptr; }
    int Index() const { return _index; }
    // Whether the button's tier is the profile's selected robot.
    bool IsSelected() const;
    const Player::Tiers::TierConfig& TierConfig() const;

    static void Describe(Engine::Schema<HeroButton>& schema) {
        schema.Required("_button", &HeroButton::_button)
            .Required("_animator", &HeroButton::_animator)
            .Required("_unlockProgressText", &HeroButton::_unlockProgressText)
            .Required("_unlockProgressFill", &HeroButton::_unlockProgressFill)
            .Required("_robotIcon", &HeroButton::_robotIcon)
            .Required("_locked", &HeroButton::_locked)
            .Required("_canUnlock", &HeroButton::_canUnlock);
    }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Text> _unlockProgressText;
    Engine::Ref<Engine::Image> _unlockProgressFill;
    Engine::Ref<Engine::Image> _robotIcon;
    Engine::Ref<Engine::SceneObject> _locked;
    Engine::Ref<Engine::SceneObject> _canUnlock;

    int _index = 0;
    Player::PlayerFacade* _playerFacade = nullptr;
    Player::PlayerData* _data = nullptr;
    Player::Tiers::PlayerTierHandler::Settings* _tierSettings = nullptr;
    std::int32_t _selectedBool = 0;
    Engine::Subscription _clickSubscription;
    Engine::Subscription _collectedSubscription;
    Engine::Subscription _selectedSubscription;
};

}  // namespace Kelvadon::Game::UI
