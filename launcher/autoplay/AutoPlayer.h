#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "launcher/autoplay/FieldView.h"
#include "launcher/autoplay/ScreenReader.h"

namespace Autoplay {

struct AutoPlayerOptions {
    // Steer the robot. Off, the player only answers popups and leaves the joystick to someone else.
    bool Steer = true;
};

// A stand-in for a person at the screen. It uses only what a person has: what the screen shows (the popups
// that are up and their buttons, the robot, the hostiles and their target markers) and what a person does
// (taps on shown buttons, the joystick's direction). Each frame, before anything else runs, it
// - answers the newest popup once it has finished appearing: it taps the button that goes on (the agreement's
//   "Accept", "Start", "Continue", "Try again") and waits; it taps again only when the popup is still up a
//   few seconds later;
// - holds the joystick still while a popup is up or the joystick is not shown;
// - stands still while the marker over a hostile says it is in reach, so the robot fights on its own;
// - otherwise walks a navigation-mesh route towards what the level asks for: the nearest hostile.
// It is a runtime service (AutoPlayer::Attach) and acts through the runtime's InputState and EventSystem.
class AutoPlayer {
public:
    // The BeginFrame hook that acts: after the input state cleared last frame's keys and a timeline played
    // its entries, so the player's joystick wins.
    static constexpr int HookOrder = -500;
    // Frames a tapped popup may stay up before it is tapped again (longer than a popup's exit wait).
    static constexpr int TapRetryFrames = 240;
    // Frames after which a route is planned again even though its goal stands still.
    static constexpr int ReplanFrames = 30;

    AutoPlayer(Engine::Runtime& runtime, AutoPlayerOptions options);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Attaches a player to the runtime (a second call gives the first player).
    static AutoPlayer& Attach(Engine::Runtime& runtime, AutoPlayerOptions options = {});
    static AutoPlayer* Find(Engine::Runtime& runtime);

    // The labels of the buttons it taps to go on.
    static bool GoesOn(const ShownButton& button);

    // The joystick direction it chose last (for tests and traces).
    glm::vec2 LastDirection() const { return _direction; }
    // The route it walks, corners still ahead.
    const std::vector<glm::vec3>& Route() const { return _route; }

private:
    void Act();
    void Answer(const ShownPopup& popup);
    glm::vec2 Steer(const FieldView& field);
    bool PickGoal(const FieldView& field, glm::vec3& goal) const;
    void SetDirection(glm::vec2 direction);

    Engine::Runtime& _runtime;
    AutoPlayerOptions _options;
    Engine::HookToken _hook;
    glm::vec2 _direction{0.0f};

    Engine::Ref<Engine::SceneObject> _answered;
    std::int64_t _answeredFrame = 0;
    Engine::Ref<Engine::SceneObject> _unanswerable;

    std::vector<glm::vec3> _route;
    glm::vec3 _routeGoal{0.0f};
    std::int64_t _routeFrame = 0;
    bool _hasRoute = false;
};

}  // namespace Autoplay
