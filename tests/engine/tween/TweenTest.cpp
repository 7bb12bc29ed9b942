/*
 * Checks tweens running in a live runtime: completion, killing, loops, rotation, punches, update
 * phases, awaiting and failing callbacks. Tests start a tween through the manager or a helper for
 * transforms and renderers, adjust it through the returned handle, then advance frames and read
 * the animated value. Most choose a linear ease so that the expected value is simply start plus
 * distance times elapsed share. The manager belongs to the fixture's runtime and drops tweens once
 * they complete, are killed or lose their target.
 */
#include "engine/tween/TweenManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Renderer.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/TransformTweens.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

class TweenTest : public TestSupport::RuntimeFixture {
protected:
    TweenManager& Tweens() { return TweenManager::Of(runtime); }

    // Both lambdas hold a reference to value, so the variable must outlive the tween or the frames
    // that run it. The getter supplies the start, which is why no start value is passed.
    TweenHandle FloatTween(float& value, float end, float duration) {
        return Tweens().To([&value] { return value; }, [&value](const float& v) { value = v; }, end,
                           duration);
    }

    // Turns the forward axis and measures it on the ground plane. The result lies between -180 and
    // 180, so a heading of 300 degrees reads as -60.
    static float AngleAboutY(const glm::quat& q) {
        const glm::vec3 forward = q * glm::vec3(0.0f, 0.0f, 1.0f);
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
};

TEST_F(TweenTest, ATweenCompletesOnItsEndValueAndRunsItsCallbacksOnce) {
    float value = 2.0f;
    std::vector<std::string> calls;
    TweenHandle tween = FloatTween(value, 12.0f, 0.5f)
                            .SetEase(Ease::Linear)
                            .OnComplete([&] { calls.push_back("first " + std::to_string(value)); })
                            .OnComplete([&] { calls.push_back("second"); });
    Frames(1, 0.1f);
    // One fifth of the way from 2 to 12: 2 + 10 * 0.2 = 4.
    EXPECT_FLOAT_EQ(value, 4.0f);
    Frames(3, 0.1f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(calls.empty());
    Frames(1, 0.1f);
    EXPECT_EQ(value, 12.0f) << "exactly the end value";
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
    // The text shows 12, so the end value is written before the callbacks run, and they run in the
    // order they were added.
    EXPECT_THAT(calls, ElementsAre("first 12.000000", "second"));
    Frames(5, 0.1f);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    float value = 0.0f;
    FloatTween(value, 1.0f, 1.0f);
    Frames(2, 0.25f);
    // Halfway in time, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear tween would show 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, KillingStopsWhereTheTweenIsWithoutCompletingUnlessAskedTo) {
    float a = 0.0f;
    float b = 0.0f;
    int completions = 0;
    TweenHandle first = FloatTween(a, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    TweenHandle second = FloatTween(b, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(2, 0.25f);
    // Both tweens stand at 5 here. A plain Kill leaves the value there, while Kill(true) jumps to
    // the end value and runs the completion callback.
    first.Kill();
    second.Kill(true);
    EXPECT_FLOAT_EQ(a, 5.0f);
    EXPECT_EQ(b, 10.0f);
    EXPECT_EQ(completions, 1);
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(a, 5.0f) << "a killed tween never moves again";
    EXPECT_FALSE(first.IsComplete());
    EXPECT_TRUE(second.IsComplete());
    // The first tween has already ended, so asking for completion now neither moves the value nor
    // calls back.
    first.Kill(true);
    EXPECT_EQ(completions, 1) << "an ended tween cannot be completed afterwards";
}

TEST_F(TweenTest, AnEndlessLoopRestartsFromTheStartValueAndNeverCompletes) {
    float value = 0.0f;
    bool completed = false;
    FloatTween(value, 8.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { completed = true; });
    std::vector<float> seen;
    for (int i = 0; i < 9; ++i) {
        Frames(1, 0.25f);
        seen.push_back(value);
    }
    // The fourth frame lands exactly on the loop's end and already shows the next loop's start, so
    // 8 is not seen.
    EXPECT_THAT(seen, ElementsAre(2.0f, 4.0f, 6.0f, 0.0f, 2.0f, 4.0f, 6.0f, 0.0f, 2.0f));
    EXPECT_FALSE(completed);

    float counted = 0.0f;
    bool countedDone = false;
    // Two loops of 0.5 s take one second. After 0.75 s the second loop is halfway at 0.5, and the
    // last loop finishes on the end value instead of wrapping to the start.
    FloatTween(counted, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { countedDone = true; });
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(counted, 0.5f) << "in its second loop";
    EXPECT_FALSE(countedDone);
    Frames(1, 0.25f);
    EXPECT_TRUE(countedDone);
    EXPECT_EQ(counted, 1.0f);
}

TEST_F(TweenTest, AFullAngleTurnOf360DegreesIsOneWholeTurnWhileTheShortWayIsNone) {
    SceneObject& wheel = scene->CreateObject("Wheel");
    SceneObject& still = scene->CreateObject("Still");
    TweenLocalRotation(wheel.GetTransform(), {0.0f, 360.0f, 0.0f}, 4.0f, RotateMode::FullAngle)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
    TweenLocalRotation(still.GetTransform(), {0.0f, 360.0f, 0.0f}, 4.0f).SetEase(Ease::Linear);
    // 360 degrees in 4 s is 90 per second, and each pass below runs one second. -90 is the same
    // heading as 270, and the last entry is already in the second loop.
    const float expected[] = {90.0f, 180.0f, -90.0f, 0.0f, 90.0f};
    for (float angle : expected) {
        Frames(3, 1.0f / 3.0f);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared: 1 means equal.
        EXPECT_NEAR(
            std::abs(glm::dot(wheel.GetTransform().LocalRotation(), EulerToQuat({0.0f, angle, 0.0f}))), 1.0f,
            1e-5f)
            << "expected " << angle << ", at " << AngleAboutY(wheel.GetTransform().LocalRotation());
        // A w of 1 or -1 is no rotation at all: the shortest way from 0 to 360 degrees is to stay
        // put.
        EXPECT_NEAR(std::abs(still.GetTransform().LocalRotation().w), 1.0f, 1e-5f);
    }
}

TEST_F(TweenTest, TheShortWayTurnsAtMostHalfATurn) {
    SceneObject& turret = scene->CreateObject("Turret");
    turret.GetTransform().SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
    // From 10 to 300 is 290 degrees forwards or 70 backwards. The tween takes the 70, so halfway
    // it stands at 10 - 35 = -25.
    TweenLocalRotation(turret.GetTransform(), {0.0f, 300.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Frames(2, 0.25f);
    EXPECT_NEAR(AngleAboutY(turret.GetTransform().LocalRotation()), -25.0f, 1e-3f)
        << "halfway through 70 degrees back";
    Frames(2, 0.25f);
    EXPECT_NEAR(AngleAboutY(turret.GetTransform().LocalRotation()), -60.0f, 1e-3f);
}

TEST_F(TweenTest, APunchPushesTheScaleOutAndEndsExactlyOnTheStartScale) {
    SceneObject& button = scene->CreateObject("Button");
    Transform& t = button.GetTransform();
    t.SetLocalScale({2.0f, 2.0f, 2.0f});
    TweenHandle punch = PunchScale(t, {0.5f, 0.5f, 0.0f}, 0.2f, 0, 1.0f);
    float largest = 0.0f;
    // Eleven frames of 0.02 s run just past the 0.2 s duration, so the end is certainly reached.
    for (int i = 0; i < 11; ++i) {
        Frames(1, 0.02f);
        largest = std::max(largest, t.LocalScale().x);
        // The punch has no strength on z, so that axis must not move even slightly.
        EXPECT_EQ(t.LocalScale().z, 2.0f);
        EXPECT_GE(t.LocalScale().x, 2.0f) << "without vibrato it only swings out";
    }
    // More than 0.2 of the 0.5 strength, in line with the peak share above 0.4 expected of a punch
    // without vibrato.
    EXPECT_GT(largest, 2.2f);
    EXPECT_TRUE(punch.IsComplete());
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f, 2.0f, 2.0f));

    // Punched again halfway through another punch, after resetting and killing: it never accumulates.
    PunchScale(t, {0.5f, 0.5f, 0.0f}, 0.2f, 10, 1.0f);
    Frames(5, 0.02f);
    // Stopping a punch midway leaves the scale displaced, and a new punch would swing around that.
    // Resetting the scale puts the start right, and no frame runs before the kill, so the old
    // punch cannot overwrite it.
    t.SetLocalScale({2.0f, 2.0f, 2.0f});
    // The finished first punch is no longer counted, so just the interrupted one is killed.
    EXPECT_EQ(KillTweens(t), 1);
    PunchScale(t, {0.5f, 0.5f, 0.0f}, 0.2f, 10, 1.0f);
    Frames(15, 0.02f);
    EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f, 2.0f, 2.0f));
}

TEST_F(TweenTest, KillingTheTweensOfATargetLeavesOthersRunning) {
    SceneObject& a = scene->CreateObject("A");
    SceneObject& b = scene->CreateObject("B");
    TweenHandle move = TweenLocalPosition(a.GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    TweenHandle scale = TweenScale(a.GetTransform(), 3.0f, 1.0f);
    TweenHandle other = TweenLocalPosition(b.GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    Frames(1, 0.1f);
    EXPECT_TRUE(Tweens().IsTweening(&a.GetTransform()));
    // Counts the tweens it ended on that target: the move and the scale. The tween on B has
    // another transform as target and keeps running.
    EXPECT_EQ(KillTweens(a.GetTransform()), 2);
    EXPECT_FALSE(Tweens().IsTweening(&a.GetTransform()));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(KillTweens(a.GetTransform()), 0);
}

TEST_F(TweenTest, UpdatePhasesUseTheirOwnClock) {
    // Stops game time, so that a tween on the real clock is the one that can advance.
    runtime.GetTime().SetTimeScale(0.0f);
    float normal = 0.0f;
    float realtime = 0.0f;
    FloatTween(normal, 1.0f, 1.0f).SetEase(Ease::Linear);
    FloatTween(realtime, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::RealTime);
    Frames(1, 0.25f);
    EXPECT_EQ(normal, 0.0f) << "game time stands still";
    EXPECT_FLOAT_EQ(realtime, 0.25f);

    runtime.GetTime().SetTimeScale(1.0f);
    float fixed = 0.0f;
    float late = 0.0f;
    FloatTween(fixed, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Fixed);
    FloatTween(late, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Late);
    Frames(1, 0.05f);
    // The frame of 0.05 s holds two whole steps of 0.02 s; the remaining 0.01 s is not enough for
    // a third. The late tween gets the full frame time.
    EXPECT_FLOAT_EQ(fixed, 0.04f) << "two fixed steps of 0.02 s";
    EXPECT_FLOAT_EQ(late, 0.05f);
}

TEST_F(TweenTest, LateTweensMoveAfterTheLateUpdatesAndNormalOnesBefore) {
    // Samples the value during the late update, which shows on which side of that phase a tween
    // has written. Value is dereferenced unchecked, so it must be set before the first frame.
    struct Reader : Behaviour {
        float* Value = nullptr;
        std::vector<float> SeenInLateUpdate;
        void OnLateUpdate() override { SeenInLateUpdate.push_back(*Value); }
    };
    float normal = 0.0f;
    float late = 0.0f;
    SceneObject& object = scene->CreateObject("Reader");
    Reader& readNormal = object.AddComponent<Reader>();
    readNormal.Value = &normal;
    Reader& readLate = object.AddComponent<Reader>();
    readLate.Value = &late;
    FloatTween(normal, 1.0f, 1.0f).SetEase(Ease::Linear);
    FloatTween(late, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Late);
    Frames(2, 0.25f);
    EXPECT_THAT(readNormal.SeenInLateUpdate, ElementsAre(0.25f, 0.5f));
    // One frame behind the normal tween: the late update reads the value before the late tween has
    // moved it in that frame.
    EXPECT_THAT(readLate.SeenInLateUpdate, ElementsAre(0.0f, 0.25f));
}

TEST_F(TweenTest, ATweenEndsQuietlyWhenItsObjectIsDestroyed) {
    SceneObject& popup = scene->CreateObject("Popup");
    bool completed = false;
    TweenHandle tween = TweenLocalPosition(popup.GetTransform(), {0.0f, 5.0f, 0.0f}, 1.0f).OnComplete([&] {
        completed = true;
    });
    Frames(1, 0.1f);
    Destroy(popup);
    // Two seconds, twice the tween's duration, so a tween that outlived its object would have
    // completed by now.
    Frames(20, 0.1f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, ColourAndValueTweensAndAMaterialColourById) {
    Color color = Color::Black();
    // Alpha is animated like the other channels: Black starts at alpha 1 and the target has 0,
    // giving 0.5 halfway.
    Tweens()
        .To([&] { return color; }, [&](const Color& c) { color = c; }, Color(1.0f, 0.5f, 0.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    std::vector<float> values;
    // Takes its start as an argument instead of reading it through a getter, and hands the value
    // to the callback once per frame.
    Tweens().Value(10.0f, 20.0f, 1.0f, [&](float v) { values.push_back(v); }).SetEase(Ease::Linear);

    SceneObject& gun = scene->CreateObject("Gun");
    MeshRenderer& renderer = gun.AddComponent<MeshRenderer>();
    const std::int32_t baseColor = Material::PropertyToId("_BaseColor");
    renderer.GetMaterial().SetColor(baseColor, Color::Red());
    TweenColor(renderer, baseColor, Color::Black(), 1.0f).SetEase(Ease::Linear);

    Frames(2, 0.25f);
    EXPECT_EQ(color, Color(0.5f, 0.25f, 0.0f, 0.5f));
    Frames(2, 0.25f);
    EXPECT_EQ(color, Color(1.0f, 0.5f, 0.0f, 0.0f));
    // Four frames give four calls. The start value of 10 is not reported by itself.
    EXPECT_THAT(values, ElementsAre(12.5f, 15.0f, 17.5f, 20.0f));
    EXPECT_EQ(renderer.GetMaterial().GetColor(baseColor), Color::Black());
}

// The handle is taken by value and so lives in the coroutine, but steps is a reference and must
// outlive the task. If the wait is cancelled, the line after co_await does not run.
Task<void> AwaitTween(TweenHandle tween, std::vector<std::string>& steps) {
    steps.push_back("waiting");
    co_await tween.AwaitCompletion();
    steps.push_back("done");
}

TEST_F(TweenTest, CompletionCanBeAwaitedAndAKilledTweenCancelsTheWait) {
    float value = 0.0f;
    std::vector<std::string> steps;
    Task<void> waiting = AwaitTween(FloatTween(value, 1.0f, 0.3f), steps);
    Frames(3, 0.1f);
    EXPECT_THAT(steps, ElementsAre("waiting")) << "the tween completes in the third frame";
    // The tween ends in the third frame, but the waiting coroutine resumes in the frame after it.
    Frames(1, 0.1f);
    EXPECT_THAT(steps, ElementsAre("waiting", "done"));
    EXPECT_TRUE(waiting.IsCompleted());

    std::vector<std::string> killedSteps;
    TweenHandle killed = FloatTween(value, 0.0f, 1.0f);
    Task<void> cancelled = AwaitTween(killed, killedSteps);
    // Killing without completing cancels the awaiting task: "done" is not added and no error is
    // logged.
    killed.Kill();
    Frames(1, 0.1f);
    EXPECT_THAT(killedSteps, ElementsAre("waiting"));
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST_F(TweenTest, AFailingCompletionCallbackIsLoggedAndTheOthersStillRun) {
    float value = 0.0f;
    bool second = false;
    // The first callback throws. The exception is caught and logged with its message, so it
    // neither escapes the frame nor keeps the second callback from running.
    FloatTween(value, 1.0f, 0.1f)
        .OnComplete([] { throw std::runtime_error("popup is gone"); })
        .OnComplete([&] { second = true; });
    Frames(1, 0.1f);
    EXPECT_TRUE(second);
    EXPECT_THAT(log->Texts(LogLevel::Error), ElementsAre("tween completion callback failed: popup is gone"));
}

}  // namespace
}  // namespace Engine
