#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/kits/AudioClip.h"
#include "engine/kits/AudioSource.h"
#include "engine/kits/HapticsStandIn.h"
#include "engine/kits/IHaptics.h"
#include "game/services/audio/AudioClipSettings.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/audio/HapticVibrationService.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using namespace ServicesTest;
using Kelvadon::Core::AudioService::AudioClipSettings;
using Kelvadon::Core::AudioService::AudioManager;
using Kelvadon::Core::VibrationService::HapticVibrationService;
using Kelvadon::Core::VibrationService::VibrationPreset;
using Kelvadon::Core::VibrationService::VibrationServiceBase;

class AudioAndHapticsTest : public ServicesFixture {
protected:
    // The audio source goes on the same object as the camera, which is where the manager looks for
    // it; passing false builds the case it must refuse.
    Engine::Camera& MakeCamera(bool withSource) {
        Engine::SceneObject& object = runtime->Scenes().CreateScene("Game").CreateObject("Main Camera");
        if (withSource) {
            object.AddComponent<Engine::AudioSource>();
        }
        return object.AddComponent<Engine::Camera>();
    }
};

TEST_F(AudioAndHapticsTest, PlaysOneShotsWithTheirVolumeAndAPitchFromTheirRange) {
    AudioManager audio(MakeCamera(true));
    Engine::AudioClip& beep = Assets().LoadAsset<Engine::AudioClip>("beep");
    EXPECT_EQ(beep.Length(), 0.25f);
    // The fields are clip, volume and pitch range. Equal ends, as here, leave one possible pitch.
    AudioClipSettings fixed{&beep, 0.5f, {1.0f, 1.0f}};
    AudioClipSettings ranged{&beep, 1.0f, {0.8f, 1.2f}};
    audio.Play(fixed);
    for (int i = 0; i < 50; ++i) {
        audio.Play(ranged);
    }
    const std::vector<Engine::AudioOneShot>& plays = audio.Source().OneShots();
    ASSERT_EQ(plays.size(), 51u);
    EXPECT_EQ(plays[0].Pitch, 1.0f);
    EXPECT_EQ(plays[0].Volume, 0.5f);
    EXPECT_EQ(plays[0].ClipName, "Beep");
    // Starting above and below the range makes the first ranged play replace both values. The loop
    // begins at 1 to skip the fixed play.
    float lowest = 2.0f;
    float highest = 0.0f;
    for (std::size_t i = 1; i < plays.size(); ++i) {
        lowest = std::min(lowest, plays[i].Pitch);
        highest = std::max(highest, plays[i].Pitch);
    }
    EXPECT_GE(lowest, 0.8f);
    EXPECT_LE(highest, 1.2f);
    // Fifty draws from a range would practically never all be equal, so this fails only if the
    // pitch is not drawn.
    EXPECT_LT(lowest, highest);  // drawn, not fixed
}

TEST_F(AudioAndHapticsTest, ACameraWithoutAnAudioSourceIsRefused) {
    EXPECT_THROW(AudioManager(MakeCamera(false)), std::invalid_argument);
}

TEST_F(AudioAndHapticsTest, ClipSettingsRefuseValuesOutsideTheirRanges) {
    // Both ends of the pitch range, -3 and 3, are allowed, and a null clip passes. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_NO_THROW((AudioClipSettings{nullptr, 1.0f, {-3.0f, 3.0f}}.Validate()));
    EXPECT_THROW((AudioClipSettings{nullptr, 1.5f, {1.0f, 1.0f}}.Validate()), std::invalid_argument);
    EXPECT_THROW((AudioClipSettings{nullptr, 1.0f, {1.0f, 3.5f}}.Validate()), std::invalid_argument);
}

TEST_F(AudioAndHapticsTest, VibrationFollowsTheSwitchInItsSettings) {
    Engine::HapticsStandIn haptics(*runtime);
    VibrationServiceBase::Settings settings;
    HapticVibrationService vibration(settings, haptics);
    EXPECT_FALSE(vibration.Enabled());
    for (VibrationPreset preset : {VibrationPreset::Light, VibrationPreset::Medium, VibrationPreset::Hard}) {
        vibration.Vibrate(preset);
    }
    // While the switch is off, a request is dropped before it reaches the haptics, so nothing is
    // recorded.
    EXPECT_TRUE(haptics.Records().empty());
    vibration.CancelVibration();  // cancels whether or not vibration is on
    ASSERT_EQ(haptics.Records().size(), 1u);
    EXPECT_EQ(haptics.Records()[0].Call, Engine::HapticsRecord::CallKind::Cancel);

    vibration.SetEnabled(true);
    // The service writes the switch into the caller's settings object, so the two cannot disagree.
    EXPECT_TRUE(settings.HasVibration);
    struct Case {
        VibrationPreset preset;
        Engine::HapticImpact impact;
    };
    // Hard maps to Heavy, and a value outside the named presets, such as 7, falls back to Medium.
    const std::vector<Case> cases = {{VibrationPreset::Light, Engine::HapticImpact::Light},
                                     {VibrationPreset::Medium, Engine::HapticImpact::Medium},
                                     {VibrationPreset::Hard, Engine::HapticImpact::Heavy},
                                     {static_cast<VibrationPreset>(7), Engine::HapticImpact::Medium}};
    for (const Case& c : cases) {
        vibration.Vibrate(c.preset);
        ASSERT_EQ(haptics.Records().back().Call, Engine::HapticsRecord::CallKind::Impact);
        EXPECT_EQ(haptics.Records().back().Impact, c.impact);
        EXPECT_TRUE(haptics.Records().back().Played);
    }
    // The cancel from before plus one impact for each of the four rows.
    EXPECT_EQ(haptics.Records().size(), 5u);
}

}  // namespace
