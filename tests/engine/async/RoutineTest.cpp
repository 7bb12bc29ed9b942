/*
 * Checks when routines owned by a behaviour run, wait and end. StartRoutine runs the body up to
 * its first wait, and later frames resume it according to what it awaits. A routine's life is tied
 * to its owner's object: deactivating or destroying the object ends it, while disabling just the
 * behaviour does not. Most tests prove this by logging steps or counting ticks and then running
 * more frames than the routine needs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using RoutineTest = TestSupport::RuntimeFixture;

class Owner : public Engine::Behaviour {};

// Takes pointers because the routine outlives this call: the coroutine keeps copies of its
// arguments, so the vector and the runtime must exist for as long as it may still resume.
Engine::Routine Steps(std::vector<std::string>* steps, Engine::Runtime* runtime) {
    steps->push_back("start@" + std::to_string(runtime->GetTime().FrameCount()));
    co_await Engine::NextFrame();
    steps->push_back("next@" + std::to_string(runtime->GetTime().FrameCount()));
    co_await Engine::WaitForSeconds(0.1f);
    steps->push_back("seconds@" + std::to_string(runtime->GetTime().FrameCount()));
    co_await Engine::WaitForEndOfFrame();
    steps->push_back("end-of-frame@" + std::to_string(runtime->GetTime().FrameCount()));
}

TEST_F(RoutineTest, RunsItsStepsInFrameOrder) {
    auto& o = scene->CreateObject("O");
    auto& owner = o.AddComponent<Owner>();
    std::vector<std::string> steps;
    auto handle = owner.StartRoutine(Steps(&steps, &runtime));
    EXPECT_TRUE(handle.IsRunning());
    Frames(8, 0.02f);
    // The wait begins in frame 1, and five frames of 0.02 s make up 0.1 s, hence frame 6. The end
    // of that same frame comes later within it, so the number does not change.
    EXPECT_EQ(steps, (std::vector<std::string>{"start@0", "next@1", "seconds@6", "end-of-frame@6"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ARoutineWhoseOwnerIsDeactivatedNeverResumes) {
    auto& o = scene->CreateObject("O");
    auto& owner = o.AddComponent<Owner>();
    std::vector<std::string> steps;
    auto handle = owner.StartRoutine(Steps(&steps, &runtime));
    o.SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // Activating the object again does not bring the routine back; ten frames would be ample for
    // its next step.
    o.SetActive(true);
    Frames(10, 0.02f);
    EXPECT_EQ(steps, std::vector<std::string>{"start@0"});

    // Disabling only the behaviour keeps its routines.
    auto kept = owner.StartRoutine(Steps(&steps, &runtime));
    owner.SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(kept.IsRunning());
    // Ten frames have passed by now, so this second run starts in frame 10 and resumes in 11.
    EXPECT_EQ(steps.back(), "next@11");
}

TEST_F(RoutineTest, StopByHandleOrAllAndStopFromInside) {
    auto& o = scene->CreateObject("O");
    auto& owner = o.AddComponent<Owner>();
    int ticks = 0;
    // The lambda is kept in a variable because its coroutines reach the captured counter through
    // the closure, which must outlive them.
    auto counter = [&]() -> Engine::Routine {
        while (true) {
            ++ticks;
            co_await Engine::NextFrame();
        }
    };
    auto a = owner.StartRoutine(counter());
    auto b = owner.StartRoutine(counter());
    Frames(2);
    // Both routines tick once on starting and once in each of two frames: 2 + 4 = 6. With one
    // stopped, the next frame adds just 1.
    EXPECT_EQ(ticks, 6);
    a.Stop();
    Frames(1);
    EXPECT_EQ(ticks, 7);
    owner.StopAllRoutines();
    Frames(1);
    EXPECT_EQ(ticks, 7);
    EXPECT_FALSE(b.IsRunning());

    bool ranAfterDeactivation = false;
    // The owner is deactivated while its own routine is executing. The flag lies behind a second
    // wait and would be set in the second frame if the routine survived, so three frames suffice.
    auto selfStopping = [&]() -> Engine::Routine {
        co_await Engine::NextFrame();
        o.SetActive(false);
        co_await Engine::NextFrame();
        ranAfterDeactivation = true;
    };
    owner.StartRoutine(selfStopping());
    Frames(3);
    EXPECT_FALSE(ranAfterDeactivation);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObjectAndDestroyStopsIt) {
    auto& o = scene->CreateObject("O");
    auto& owner = o.AddComponent<Owner>();
    o.SetActive(false);
    // The null pointer is never used: the body does not run until StartRoutine accepts it, and
    // here that call throws first.
    EXPECT_THROW(owner.StartRoutine(Steps(nullptr, &runtime)), std::logic_error);
    o.SetActive(true);
    std::vector<std::string> steps;
    auto handle = owner.StartRoutine(Steps(&steps, &runtime));
    Engine::Destroy(o);
    // Destroy only schedules the removal, so the routine is still running until a frame has
    // passed.
    EXPECT_TRUE(handle.IsRunning());
    Frames(3);
    EXPECT_FALSE(handle.IsRunning());
    // The destruction takes effect at the end of the first frame, after that frame's routine step.
    EXPECT_EQ(steps, (std::vector<std::string>{"start@0", "next@1"}));
}

}  // namespace
