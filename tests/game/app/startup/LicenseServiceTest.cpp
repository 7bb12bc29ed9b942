/*
 * Tests the gate that asks for the licence agreement before the game goes on. It looks at the
 * profile first and turns to the popup service only when the agreement has not been accepted. The
 * popup settings are left empty, so any attempt to open a popup fails, which serves both tests:
 * one must never try, the other must cope with the failure.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/Content.h"
#include "engine/loop/GameComposition.h"
#include "game/GameTypes.h"

#include "game/app/startup/LicenseService.h"
#include "game/interface/popups/PopupService.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Core::App::LicenseService;

class LicenseServiceTest : public TestSupport::RuntimeFixture {
protected:
    LicenseServiceTest() {
        Engine::InstallContent(runtime,
                               std::filesystem::path(ROBOT_SOURCE_DIR) / "tests/game/app/fixtures/flow",
                               Engine::AllTypesOf(Kelvadon::GameDefinition()));
    }

    Kelvadon::Game::Player::PlayerData profile;
    Kelvadon::Core::Popups::PopupService::Settings settings;  // no popup templates at all
};

TEST_F(LicenseServiceTest, AnAgreementAcceptedEarlierPassesAtOnceWithoutAPopup) {
    Kelvadon::Core::Popups::PopupService popups(settings);
    LicenseService gate(profile, popups);
    // Set after the gate has been built, so the gate has to read the profile when it is asked and
    // not in its constructor.
    profile.LicenseAccept = true;
    auto task = gate.VerificationAsync();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(runtime.App().IsQuitRequested());
    EXPECT_EQ(runtime.Scenes().SceneCount(), 1) << "no popup scene is loaded for it";
}

TEST_F(LicenseServiceTest, AnAgreementPopupThatCannotBeShownIsLoggedAndCountsAsRefused) {
    Kelvadon::Core::Popups::PopupService popups(settings);
    LicenseService gate(profile, popups);
    auto task = gate.VerificationAsync();
    Frames(1);
    ASSERT_TRUE(task.IsCompleted()) << "the gate does not wait for a popup that never opens";
    // The popup error is turned into a log line and a quit request. The caller sees a normally
    // finished task and needs no error handling of its own.
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_TRUE(
        log->Contains("The end-user agreement cannot be shown: Popup With Type "
                      "Kelvadon.Core.Popups.Concrete.EulaPopup not exist in config"));
    EXPECT_TRUE(runtime.App().IsQuitRequested());
    // The failure leaves the stored answer unchanged, so the next start asks again.
    EXPECT_FALSE(profile.LicenseAccept);
}

}  // namespace
