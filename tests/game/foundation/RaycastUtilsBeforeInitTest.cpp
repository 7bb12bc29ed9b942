#include <gtest/gtest.h>

#include <stdexcept>

#include "game/foundation/physics/RaycastUtils.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using Kelvadon::Utils::Physic::RaycastUtils;

// Its own program: the shared buffers live for the whole process, so no other test may have created them.
using RaycastUtilsBeforeInitTest = TestSupport::RuntimeFixture;

TEST_F(RaycastUtilsBeforeInitTest, EveryQueryFailsUntilInitHasRun) {
    const auto all = Engine::LayerMask::Everything();
    EXPECT_THROW(RaycastUtils::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, all), std::logic_error);
    EXPECT_THROW(RaycastUtils::SphereNonAlloc({0, 0, 0}, 1.0f, {0, 0, 1}, 5.0f, all), std::logic_error);
    EXPECT_THROW(RaycastUtils::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, 5.0f, all), std::logic_error);
    EXPECT_THROW(RaycastUtils::CachedColliders(), std::logic_error);
    EXPECT_THROW(RaycastUtils::CachedRaycastHits(), std::logic_error);
}

}  // namespace
