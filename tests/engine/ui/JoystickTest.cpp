/*
 * Checks that a joystick reports the deflection of the input source held by the event system. Each
 * read passes the source's current value through, shortens it to length one if it is longer, and
 * gives zero when the value is not finite, the source is missing or the joystick is inactive or
 * disabled.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IJoystickInput.h"
#include "engine/ui/Joystick.h"

namespace Engine::Testing {
namespace {

// The run's input source as the joystick sees it: a deflection someone sets.
class SetDeflection : public IJoystickInput {
public:
    glm::vec2 JoystickDirection() const override { return Value; }
    glm::vec2 Value{0.0f};
};

class JoystickTest : public UiFixture {
protected:
    JoystickTest() {
        Canvas& canvas = MakeCanvas("Canvas", 0);
        joystick =
            &MakeRect(canvas.GetSceneObject(), "Joystick", {-100, -300}, {150, 150}).AddComponent<Joystick>();
        EventSystem::Of(runtime).SetJoystickInput(&source);
    }
    // The event system was given a pointer to a member of this fixture. The member goes before the
    // base class with the runtime, so the pointer has to be cleared here.
    ~JoystickTest() override { EventSystem::Of(runtime).SetJoystickInput(nullptr); }

    SetDeflection source;
    Joystick* joystick = nullptr;
};

TEST_F(JoystickTest, DirectionIsTheSourceDeflectionShortenedToLengthOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        glm::vec2 Raw;
        glm::vec2 Expected;
    };
    // The vector (3, 4) has length 5 and becomes (0.6, 0.8), keeping its direction. Vectors of
    // length one or less stay as they are.
    for (const Case& c : {Case{{0, 0}, {0, 0}}, Case{{0.3f, -0.4f}, {0.3f, -0.4f}}, Case{{0, 1}, {0, 1}},
                          Case{{3, 4}, {0.6f, 0.8f}}, Case{{-10, 0}, {-1, 0}}, Case{{nan, 0.5f}, {0, 0}},
                          Case{{inf, 0}, {0, 0}}}) {
        source.Value = c.Raw;
        const glm::vec2 direction = joystick->Direction();
        EXPECT_NEAR(direction.x, c.Expected.x, 1e-6f) << c.Raw.x << ", " << c.Raw.y;
        EXPECT_NEAR(direction.y, c.Expected.y, 1e-6f) << c.Raw.x << ", " << c.Raw.y;
        EXPECT_LE(glm::length(direction), 1.0f + 1e-6f);
        EXPECT_EQ(joystick->Horizontal(), direction.x);
        EXPECT_EQ(joystick->Vertical(), direction.y);
    }
}

TEST_F(JoystickTest, ReadsCentredWithoutASourceOrWhileInactive) {
    source.Value = {0.5f, 0.5f};
    Frames(1);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.5f, 0.5f));

    joystick->GetSceneObject().SetActive(false);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    joystick->GetSceneObject().SetActive(true);
    joystick->SetEnabled(false);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    joystick->SetEnabled(true);
    // The joystick is active and enabled again, so the zero below can only come from the missing
    // source.
    EventSystem::Of(runtime).SetJoystickInput(nullptr);
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace Engine::Testing
