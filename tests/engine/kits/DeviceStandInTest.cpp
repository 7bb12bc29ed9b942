#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/kits/AudioSource.h"
#include "engine/kits/HapticsStandIn.h"

namespace Engine {
namespace {

constexpr float Dt = 1.0f / 60.0f;
using Call = HapticsRecord::CallKind;

TEST(HapticsStandInTest, RecordsImpactsAndCancelsWithTheirFrames) {
    Runtime runtime;
    HapticsStandIn haptics(runtime);
    runtime.Frame(Dt);
    haptics.PlayImpact(HapticImpact::Light);
    haptics.PlayImpact(HapticImpact::Heavy);
    runtime.Frame(Dt);
    haptics.PlayImpact(HapticImpact::Medium);
    haptics.Cancel();

    const auto& r = haptics.Records();
    ASSERT_EQ(r.size(), 4u);
    const HapticImpact impacts[] = {HapticImpact::Light, HapticImpact::Heavy, HapticImpact::Medium};
    const std::int64_t frames[] = {1, 1, 2};
    // Only the first three records are impacts. The fourth is the cancel, checked below for its
    // kind and frame alone.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r[i].Call, Call::Impact);
        EXPECT_EQ(r[i].Impact, impacts[i]);
        EXPECT_EQ(r[i].Frame, frames[i]);
        EXPECT_TRUE(r[i].Played);
    }
    EXPECT_EQ(r[3].Call, Call::Cancel);
    EXPECT_EQ(r[3].Frame, 2);
    EXPECT_STREQ(HapticImpactName(HapticImpact::Heavy), "Heavy");
}

TEST(HapticsStandInTest, ADeviceWithoutHapticsPlaysNothingRatherThanAVibration) {
    Runtime runtime;
    // False stands for a device without haptics. The calls are still listed, and Played is what
    // tells that nothing was felt.
    HapticsStandIn haptics(runtime, false);
    haptics.PlayImpact(HapticImpact::Medium);
    haptics.Cancel();
    ASSERT_EQ(haptics.Records().size(), 2u);
    EXPECT_EQ(haptics.Records()[0].Call, Call::Impact);
    EXPECT_FALSE(haptics.Records()[0].Played);
    EXPECT_EQ(haptics.Records()[1].Call, Call::Cancel);
}

TEST(AudioSourceTest, RecordsOneShotsWithTheirVolumeAtTheCurrentPitch) {
    Runtime runtime;
    SceneObject& camera = runtime.Scenes().CreateScene("Game").CreateObject("Main Camera");
    AudioSource& source = camera.AddComponent<AudioSource>();
    const AudioClip shot("Shot", 0.4f);
    const AudioClip coin("Coin");
    EXPECT_EQ(source.Pitch(), 1.0f);

    runtime.Frame(Dt);
    source.SetPitch(1.25f);
    source.PlayOneShot(&shot, 0.5f);
    // Without a volume the shot plays at 1. It is added as a second record and leaves the first
    // one's volume of 0.5 as it was.
    source.PlayOneShot(&shot);  // over the one already playing
    runtime.Frame(Dt);
    // The pitch is copied into a record when the shot is played, so this change does not reach the
    // two earlier ones. Negative pitch and zero volume are kept as given, neither clamped nor
    // dropped.
    source.SetPitch(-2.0f);
    source.PlayOneShot(&coin, 0.0f);

    const auto& plays = source.OneShots();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].Clip.Get(), &shot);
    EXPECT_EQ(plays[0].ClipName, "Shot");
    EXPECT_EQ(plays[0].Volume, 0.5f);
    EXPECT_EQ(plays[0].Pitch, 1.25f);
    EXPECT_EQ(plays[0].Frame, 1);
    EXPECT_EQ(plays[1].Volume, 1.0f);
    EXPECT_EQ(plays[1].Pitch, 1.25f);
    EXPECT_EQ(plays[2].Clip.Get(), &coin);
    EXPECT_EQ(plays[2].Volume, 0.0f);
    EXPECT_EQ(plays[2].Pitch, -2.0f);
    EXPECT_EQ(plays[2].Frame, 2);
}

TEST(AudioSourceTest, AOneShotWithoutAClipPlaysNothingAndSaysSo) {
    Runtime runtime;
    auto log = std::make_shared<CaptureLogSink>();
    runtime.GetLog().AddSink(log);
    AudioSource& source =
        runtime.Scenes().CreateScene("Game").CreateObject("Main Camera").AddComponent<AudioSource>();
    // A null clip does not throw. The message names the scene object, so the faulty source can be
    // found.
    source.PlayOneShot(nullptr, 1.0f);
    EXPECT_TRUE(source.OneShots().empty());
    EXPECT_EQ(log->Texts(LogLevel::Error),
              std::vector<std::string>{"audio source on \"Main Camera\": one-shot without a clip"});
}

TEST(AudioSourceTest, ACloneIsANewSourceWithoutThePlays) {
    Runtime runtime;
    Scene& scene = runtime.Scenes().CreateScene("Game");
    SceneObject& camera = scene.CreateObject("Camera");
    AudioSource& source = camera.AddComponent<AudioSource>();
    const AudioClip shot("Shot");
    // Pitch and plays are both changed before cloning, so a copied value would differ from that of
    // a new source.
    source.SetPitch(0.5f);
    source.PlayOneShot(&shot);

    SceneObject& clone = Instantiate(camera, scene);
    AudioSource* copy = clone.GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    // The stand-in has no designer fields: a clone is a new source (pitch 1) that has played nothing.
    EXPECT_EQ(copy->Pitch(), 1.0f);
    EXPECT_TRUE(copy->OneShots().empty());
}

}  // namespace
}  // namespace Engine
