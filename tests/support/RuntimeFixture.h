#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace TestSupport {

// A fresh runtime per test with a captured log and one empty scene, driven frame by frame.
class RuntimeFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    RuntimeFixture() : log(std::make_shared<Engine::CaptureLogSink>()) {
        runtime.GetLog().AddSink(log);
        scene = &runtime.Scenes().CreateScene("Test");
    }

    // Ends the runtime while the test's own members still exist, so destroyed calls can reach them.
    void TearDown() override { runtime.Shutdown(); }

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(dt);
        }
    }

    Engine::Runtime runtime;
    std::shared_ptr<Engine::CaptureLogSink> log;
    Engine::Scene* scene = nullptr;
};

}  // namespace TestSupport
