// A colour tween that a component starts again and again (a weapon cooling down after each overheat) reuses
// the memory of the one before: no allocation once warm.

#include <gtest/gtest.h>

#include "bench/support/CountingAllocator.h"
#include "engine/animation/Renderer.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/RuntimeFixture.h"

namespace Engine {
namespace {

class TweenAllocationTest : public TestSupport::RuntimeFixture {
protected:
    // Kills the running tween and starts one back to the default colour, as the overheat does at each
    // switch; a few frames pass between switches, sometimes enough for the tween to complete.
    void Switch(MeshRenderer& renderer, TweenHandle& tween, int frames) {
        tween.Kill();
        tween = TweenHandle();
        renderer.GetMaterial().SetColor(_color, Color::Red());
        tween = TweenColor(renderer, _color, Color::White(), 0.1f);
        Frames(frames, 0.02f);
    }

    const std::int32_t _color = Material::PropertyToId("_BaseColor");
};

TEST_F(TweenAllocationTest, AColourTweenStartedAgainAndAgainAllocatesNothingOnceWarm) {
    BenchSupport::InstallLibraryCounting();
    MeshRenderer& renderer = scene->CreateObject("Gun").AddComponent<MeshRenderer>();
    TweenHandle tween;
    for (int i = 0; i < 10; ++i) {
        Switch(renderer, tween, 1 + i % 8);
    }

    BenchSupport::AllocationScope scope;
    int completed = 0;
    for (int i = 0; i < 100; ++i) {
        Switch(renderer, tween, 1 + i % 8);
        completed += tween.IsComplete() ? 1 : 0;
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_GT(completed, 10);
    EXPECT_LT(completed, 90);
    EXPECT_EQ(renderer.GetMaterial().GetColor(_color) == Color::White(), tween.IsComplete());
}

}  // namespace
}  // namespace Engine
