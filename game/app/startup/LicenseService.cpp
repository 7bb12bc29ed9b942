/*
 * Holds the start-up until the agreement has been answered. The popup's callback sets
 * _popupClosed, which ends the wait, and records an acceptance in the player data; the decision to
 * quit is then read from the player data.
 */
#include "game/app/startup/LicenseService.h"

#include <exception>

#include "engine/async/Wait.h"
#include "engine/core/Runtime.h"
#include "game/interface/popups/concrete/EulaPopup.h"

namespace Kelvadon::Core::App {

LicenseService::LicenseService(Game::Player::PlayerData& playerData, Popups::IPopupService& popupService)
    : _playerData(playerData), _popupService(popupService) {}

Engine::Task<> LicenseService::VerificationAsync() {
    if (DoLicenceAccept()) {
        co_return;
    }
    Engine::Runtime& runtime = Engine::Runtime::RequireCurrent();
    try {
        _popupService.ShowPopup<Popups::Concrete::EulaPopup>(
            nullptr,
            [this](std::optional<bool> result) {
                // A close without a result counts as a refusal. The callback captures this, so the
                // service must outlive the popup.
                _popupClosed = true;
                if (result.value_or(false)) {
                    SetDoLicenceAccept(true);
                }
            },
            Popups::CanvasSortOrder::OnTop);
    } catch (const std::exception& error) {
        // Nothing would ever close a popup that was never shown: without it there is no consent.
        runtime.GetLog().Error(std::string("The end-user agreement cannot be shown: ") + error.what());
        _popupClosed = true;
    }
    const auto closed = [this] { return _popupClosed; };
    // Skips the wait when the popup could not be shown or its callback has already run.
    if (!closed()) {
        co_await Engine::WaitUntil(closed);
    }
    if (!DoLicenceAccept()) {
        runtime.App().Quit();
    }
}

}  // namespace Kelvadon::Core::App
