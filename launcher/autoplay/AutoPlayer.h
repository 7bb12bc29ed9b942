#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavMeshData.h"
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
// - holds the joystick still while a popup or a loading view is up or the joystick is not shown;
// - stands still while the marker over a hostile says it is in reach, so the robot fights on its own; while
//   the robot's weapon shows its reload look it steps round that hostile instead (standing gains nothing
//   then, and a moving robot is harder to hit);
// - otherwise walks a route towards what the level asks for: the open finish zone once its gate shows;
//   before that the nearest unit of a collect-all level or the nearest hostile of a kill-all level (and
//   when none is left, the other kind). Routes run over the player's own map of the level (WalkingMap),
//   which keeps the robot out of the water; when the robot gets no nearer to its goal for a while (a goal
//   only the water leads to, a corner it is caught on) it takes the level's own navigation mesh for a
//   while, water and all.
// It is a runtime service (AutoPlayer::Attach) and acts through the runtime's InputState and EventSystem.
class AutoPlayer {
public:
    // The BeginFrame hook that acts: after the input state cleared last frame's keys and a timeline played
    // its entries, so the player's joystick wins.
    static constexpr int HookOrder = -500;
    // Frames a tapped popup may stay up before it is tapped again (longer than a popup's exit wait).
    static constexpr int TapRetryFrames = 240;
    // Frames after which a route is planned again (and the nearest goal chosen again).
    static constexpr int ReplanFrames = 30;
    // Frames without getting nearer to the goal after which the player leaves its dry map for a while,
    // and how long that while is.
    static constexpr int NoProgressFrames = 120;
    static constexpr int WetFrames = 240;

    AutoPlayer(Engine::Runtime& runtime, AutoPlayerOptions options);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Attaches a player to the runtime (a second call gives the first player).
    static AutoPlayer& Attach(Engine::Runtime& runtime, AutoPlayerOptions options = {});
    static AutoPlayer* Find(Engine::Runtime& runtime);

    // Whether the button is one it taps to go on (by its label).
    static bool GoesOn(const ShownButton& button);

    // Takes the joystick (true) or leaves it to someone else from the next frame on.
    void SetSteer(bool steer) { _options.Steer = steer; }

    // The joystick direction it chose last (for tests and traces).
    glm::vec2 LastDirection() const { return _direction; }
    // The route it walks, corners still ahead.
    const std::vector<glm::vec3>& Route() const { return _route; }

private:
    void Act();
    void Answer(const ShownPopup& popup);
    glm::vec2 Steer(const FieldView& field);
    // The step round a hostile in reach while the robot's weapon cools down.
    glm::vec2 Sidestep(const FieldView& field, const glm::vec3& hostile);
    bool OnMap(const glm::vec3& point) const;
    void UpdateMap(const FieldView& field);
    // The mesh routes are planned on now: the dry map, or the level's mesh while the player takes the
    // water; null when there is none.
    const Engine::NavMeshData* RouteMesh(const glm::vec3& robot) const;
    bool PickGoal(const FieldView& field, glm::vec3& goal);
    void WatchProgress(const glm::vec3& robot, const glm::vec3& goal);
    void SetDirection(glm::vec2 direction);

    Engine::Runtime& _runtime;
    AutoPlayerOptions _options;
    Engine::HookToken _hook;
    glm::vec2 _direction{0.0f};

    Engine::Ref<Engine::SceneObject> _answered;
    std::int64_t _answeredFrame = 0;
    Engine::Ref<Engine::SceneObject> _unanswerable;

    Engine::Ref<Engine::SceneObject> _mapGround;
    std::size_t _mapWater = 0;
    std::shared_ptr<const Engine::NavMeshData> _map;

    std::vector<glm::vec3> _route;
    glm::vec3 _goal{0.0f};
    std::int64_t _routeFrame = 0;
    bool _hasGoal = false;

    float _bestDistance = 0.0f;
    std::int64_t _bestFrame = 0;
    std::int64_t _wetUntil = 0;
    float _strafeSide = 1.0f;
};

}  // namespace Autoplay
