#pragma once

#include "engine/async/Task.h"
#include "engine/di/Deps.h"
#include "game/interface/popups/IPopupService.h"
#include "game/services/saving/PlayerData.h"

namespace Kelvadon::Core::App {

// The end-user-agreement gate of the start-up: passes at once when the agreement was accepted on an earlier
// run; otherwise shows the agreement popup, waits until it closes, records an acceptance in the profile and
// ends the application when consent is still missing. A popup that cannot be shown is logged and counts as
// consent missing.
class LicenseService {
public:
    using Inject = Engine::Deps<Game::Player::PlayerData&, Popups::IPopupService&>;
    LicenseService(Game::Player::PlayerData& playerData, Popups::IPopupService& popupService);

    Engine::Task<> VerificationAsync();

private:
    bool DoLicenceAccept() const { return _playerData.LicenseAccept; }
    void SetDoLicenceAccept(bool accepted) { _playerData.LicenseAccept = accepted; }

    Game::Player::PlayerData& _playerData;
    Popups::IPopupService& _popupService;
    bool _popupClosed = false;
};

}  // namespace Kelvadon::Core::App
