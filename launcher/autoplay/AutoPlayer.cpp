#include "launcher/autoplay/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/input/InputState.h"
#include "engine/ui/EventSystem.h"
#include "launcher/autoplay/NavigationRoute.h"

namespace Autoplay {

namespace {

using Kelvadon::Game::Level::WinConditions::WinConditionType;

// What the buttons that go on say: the agreement's accept, the start, the win and the lose popup.
constexpr std::array<std::string_view, 4> kGoOnLabels{"Accept", "Start", "Continue", "Try again"};
// A route corner within this ground distance of the robot counts as reached.
constexpr float kCornerReach = 0.35f;
// A goal that moved farther than this since its route was planned gets a new route.
constexpr float kGoalDrift = 1.0f;

glm::vec2 Ground(const glm::vec3& v) {
    return {v.x, v.z};
}

}  // namespace

AutoPlayer::AutoPlayer(Engine::Runtime& runtime, AutoPlayerOptions options)
    : _runtime(runtime), _options(options) {
    // The input state exists before the first frame, so its own frame-start hook runs before this one.
    Engine::InputState::Of(_runtime);
    _hook = _runtime.AddHook(
        Engine::FramePhase::BeginFrame, [this] { Act(); }, HookOrder);
}

AutoPlayer::~AutoPlayer() {
    _runtime.RemoveHook(_hook);
}

AutoPlayer& AutoPlayer::Attach(Engine::Runtime& runtime, AutoPlayerOptions options) {
    return runtime.Services().GetOrCreate<AutoPlayer>(runtime, options);
}

AutoPlayer* AutoPlayer::Find(Engine::Runtime& runtime) {
    return runtime.Services().Find<AutoPlayer>();
}

bool AutoPlayer::GoesOn(const ShownButton& button) {
    return std::find(kGoOnLabels.begin(), kGoOnLabels.end(), button.Label) != kGoOnLabels.end();
}

void AutoPlayer::Act() {
    const std::vector<ShownPopup> popups = ScreenReader::ShownPopups(_runtime);
    if (!popups.empty()) {
        SetDirection({0.0f, 0.0f});
        // The newest popup is the one on top.
        Answer(popups.back());
        return;
    }
    if (!ScreenReader::JoystickShown(_runtime)) {
        SetDirection({0.0f, 0.0f});
        return;
    }
    SetDirection(Steer(FieldView::Look(_runtime)));
}

void AutoPlayer::SetDirection(glm::vec2 direction) {
    _direction = direction;
    if (_options.Steer) {
        Engine::InputState::Of(_runtime).SetJoystickDirection(direction);
    }
}

void AutoPlayer::Answer(const ShownPopup& popup) {
    if (!popup.Settled) {
        return;
    }
    const std::int64_t frame = _runtime.GetTime().FrameCount();
    if (_answered == popup.Object && frame - _answeredFrame < TapRetryFrames) {
        return;
    }
    const auto button = std::find_if(popup.Buttons.begin(), popup.Buttons.end(), GoesOn);
    if (button == popup.Buttons.end()) {
        if (_unanswerable != popup.Object) {
            _unanswerable = popup.Object;
            std::string labels;
            for (const ShownButton& shown : popup.Buttons) {
                labels += (labels.empty() ? "\"" : ", \"") + shown.Label + "\"";
            }
            _runtime.GetLog().Warning("autoplay: the popup " + popup.Path +
                                      " shows no button that goes on (its buttons: " +
                                      (labels.empty() ? std::string("none") : labels) + ")");
        }
        return;
    }
    _answered = popup.Object;
    _answeredFrame = frame;
    Engine::EventSystem::Of(_runtime).Tap(button->ScreenPoint);
}

bool AutoPlayer::PickGoal(const FieldView& field, glm::vec3& goal) const {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (const SeenHostile& hostile : field.Hostiles) {
        const float distance = glm::distance(Ground(hostile.Position), Ground(field.Robot));
        if (distance < best) {
            best = distance;
            goal = hostile.Position;
            found = true;
        }
    }
    return found;
}

glm::vec2 AutoPlayer::Steer(const FieldView& field) {
    if (!field.RobotSeen || !field.RobotAlive) {
        _hasRoute = false;
        return {0.0f, 0.0f};
    }
    // A hostile in reach: stand still and let the robot fight.
    if (std::any_of(field.Hostiles.begin(), field.Hostiles.end(),
                    [](const SeenHostile& hostile) { return hostile.InReach; })) {
        _hasRoute = false;
        return {0.0f, 0.0f};
    }
    glm::vec3 goal(0.0f);
    if (!PickGoal(field, goal)) {
        _hasRoute = false;
        return {0.0f, 0.0f};
    }
    const std::int64_t frame = _runtime.GetTime().FrameCount();
    if (!_hasRoute || glm::distance(goal, _routeGoal) > kGoalDrift || frame - _routeFrame >= ReplanFrames) {
        _hasRoute = NavigationRoute::Plan(_runtime, field.Robot, goal, _route);
        _routeGoal = goal;
        _routeFrame = frame;
    }
    const glm::vec2 robot = Ground(field.Robot);
    while (!_route.empty() && glm::distance(Ground(_route.front()), robot) < kCornerReach) {
        _route.erase(_route.begin());
    }
    // Without a route (off the mesh, or at its end) the robot heads straight for the goal.
    const glm::vec2 towards = (_route.empty() ? Ground(goal) : Ground(_route.front())) - robot;
    const float length = glm::length(towards);
    if (length < 1e-3f) {
        return {0.0f, 0.0f};
    }
    // The joystick's up is the ground's forward (away from the camera), its right the ground's right.
    return towards / length;
}

}  // namespace Autoplay
