/*
 * Switches a button between its normal and disabled state and checks that the disablers below it
 * change colours, shadow and sprite while the button itself stops or resumes taking clicks. The
 * button disabler gathers its elements when it is created and passes each state on to them; a
 * disabler added later has to be switched directly. Looks() packs the four visible results into
 * one string, so a single comparison covers them together.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/NullReferenceError.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/interface/disablers/ButtonDisabler.h"
#include "game/interface/disablers/ImageColorDisabler.h"
#include "game/interface/disablers/ImageSpriteDisabler.h"
#include "game/interface/disablers/TextColorDisabler.h"
#include "tests/game/interface/InterfaceFixture.h"

namespace Kelvadon::Utils::UI::ElementDisabler {
namespace {

class ElementDisablersTest : public InterfaceTest::InterfaceFixture {
protected:
    ElementDisablersTest() : button(Spawn("test-disabled-button")), disabler(At<ButtonDisabler>(button, "")) {
        button.GetComponent<Engine::Button>()->OnClick().SubscribeForever([this] { ++clicks; });
    }

    // The four looks as text: image colour, label colour, shadow colour with its opacity, icon sprite.
    std::string Looks() {
        // The opacity is cut to a whole number, so anything below 1 reads as 0.
        const Engine::Color shadow = At<Engine::Shadow>(button, "Label").EffectColor();
        const Engine::Sprite* sprite = At<Engine::Image>(button, "Icon").Sprite();
        // Sprites are told apart by address, which relies on the database returning the same
        // object for each load of an id.
        return At<Engine::Image>(button, "").Color().ToHexRgb() + " " +
               At<Engine::Text>(button, "Label").Color().ToHexRgb() + " " + shadow.ToHexRgb() + "/" +
               std::to_string(static_cast<int>(shadow.a)) + " " +
               (sprite == nullptr                    ? "none"
                : sprite == &Sprite("test-gem-icon") ? "normal"
                                                     : "grey");
    }

    const Engine::Sprite& Sprite(const char* id) { return database.LoadAsset<Engine::Sprite>(id); }

    // Declared before `disabler`, which is looked up on it during construction.
    Engine::SceneObject& button;
    ButtonDisabler& disabler;
    int clicks = 0;
};

TEST_F(ElementDisablersTest, EachElementShowsItsNormalAndDisabledLookAndTheButtonStopsTakingClicks) {
    EXPECT_EQ(disabler.Elements().size(), 4u) << "the disabler under the inactive icon is found too";
    EXPECT_EQ(Looks(), "FFFFFF FFFFFF 000000/0 none") << "nothing is written before a state is set";

    disabler.DisableState();
    EXPECT_EQ(Looks(), "808080 AAAAAA 000000/0 grey");
    EXPECT_FALSE(button.GetComponent<Engine::Button>()->Interactable());
    // Press reports whether the click was taken; the unchanged count below confirms that the
    // handler did not run.
    EXPECT_FALSE(button.GetComponent<Engine::Button>()->Press());
    EXPECT_EQ(clicks, 0);

    disabler.NormalState();
    // The image turns 3D7BD9, not the FFFFFF it started with: the normal look is a value of its
    // own, not a memory of the earlier colour.
    EXPECT_EQ(Looks(), "3D7BD9 FFFFFF 000000/1 normal");
    EXPECT_TRUE(button.GetComponent<Engine::Button>()->Press());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ElementDisablersTest, EverySetWritesTheLooksAgainAndLaterDisablersAreNotSwitched) {
    disabler.DisableState();
    // Overwrites the colour from outside while the state stays disabled. The second DisableState
    // must write it again, so skipping calls that don't change the state would break this.
    At<Engine::Image>(button, "").SetColor(Engine::Color::Red());
    disabler.DisableState();
    EXPECT_EQ(Looks(), "808080 AAAAAA 000000/0 grey");
    EXPECT_TRUE(disabler.IsDisable());
    EXPECT_FALSE(button.GetComponent<Engine::Button>()->Interactable());

    // Added after the button disabler was created: it works on its own, but the button does not switch it.
    Engine::SceneObject& badge = button.CreateChild("Badge");
    auto& badgeImage = badge.AddComponent<Engine::Image>();
    auto& late = badge.AddComponent<ImageColorDisabler>();
    disabler.NormalState();
    // White is what the image had before, so the button's switch did not reach the late disabler.
    EXPECT_EQ(badgeImage.Color(), Engine::Color::White());
    late.SetIsDisable(true);
    EXPECT_EQ(badgeImage.Color(), Engine::Color()) << "its looks were never set: both are the empty colour";
}

TEST_F(ElementDisablersTest, ADisablerWithoutItsElementNamesItsObject) {
    Engine::SceneObject& bare = scene->CreateObject("Bare");
    // Adding the component without a Text raises nothing here; the error comes from the first
    // switch, which is why just that call is inside the try.
    auto& text = bare.AddComponent<TextColorDisabler>();
    try {
        text.SetIsDisable(true);
        FAIL() << "no error";
    } catch (const Engine::NullReferenceError& error) {
        EXPECT_STREQ(error.what(), "TextColorDisabler on \"Bare\" needs a Text on its own object");
    }
}

}  // namespace
}  // namespace Kelvadon::Utils::UI::ElementDisabler
