#include "launcher/autoplay/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include <glm/geometric.hpp>

#include "engine/input/InputState.h"
#include "engine/navigation/NavMeshWorld.h"
#include "engine/ui/EventSystem.h"
#include "launcher/autoplay/NavigationRoute.h"
#include "launcher/autoplay/WalkingMap.h"

namespace Autoplay {

namespace {

using Kelvadon::Game::Level::WinConditions::WinConditionType;

// What the buttons that go on say: the agreement's accept, the start, the win and the lose popup.
constexpr std::array<std::string_view, 4> kGoOnLabels{"Accept", "Start", "Continue", "Try again"};
// A route corner within this ground distance of the robot counts as reached.
constexpr float kCornerReach = 0.35f;
// A goal that moved farther than this between two plans counts as another goal.
constexpr float kGoalDrift = 1.5f;
// How many goals, the nearest as the crow flies, get a route when the player chooses where to go.
constexpr std::size_t kWalkedCandidates = 6;
// The part of a goal's distance that no route covers counts this many times (a detour of unknown length).
constexpr float kUnroutedPenalty = 3.0f;
// Getting nearer by this much counts as progress.
constexpr float kProgressStep = 0.2f;
// While stepping round a hostile the robot drifts outwards when nearer than this.
constexpr float kKeepAway = 3.5f;
// How far ahead a step round a hostile is tested to stay on the map.
constexpr float kSidestepProbe = 1.0f;
// A point within this distance of the walking map counts as on it.
constexpr float kOnMapReach = 0.3f;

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
    if (!ScreenReader::JoystickShown(_runtime) || ScreenReader::LoadingShown(_runtime)) {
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

void AutoPlayer::UpdateMap(const FieldView& field) {
    if (!field.Ground) {
        _map.reset();
        _mapGround = nullptr;
        return;
    }
    if (_mapGround == field.Ground && _mapWater == field.Water.size()) {
        return;
    }
    _mapGround = field.Ground;
    _mapWater = field.Water.size();
    _map = WalkingMap::Bake(_runtime, *field.Ground.Get(), field.Water);
}

const Engine::NavMeshData* AutoPlayer::RouteMesh(const glm::vec3& robot) const {
    if (_map != nullptr && _runtime.GetTime().FrameCount() >= _wetUntil) {
        return _map.get();
    }
    dtPolyRef ref = 0;
    glm::vec3 nearest(0.0f);
    const auto* mesh = Engine::NavMeshWorld::Of(_runtime).FindNearest(
        robot, Engine::NavMeshWorld::SearchExtents, ref, nearest);
    return mesh != nullptr ? mesh->get() : _map.get();
}

bool AutoPlayer::PickGoal(const FieldView& field, glm::vec3& goal) {
    std::vector<glm::vec3> candidates;
    if (field.OpenFinish) {
        candidates.push_back(*field.OpenFinish);
    } else {
        std::vector<glm::vec3> hostiles;
        for (const SeenHostile& hostile : field.Hostiles) {
            hostiles.push_back(hostile.Position);
        }
        // What the level asks for first; the rest when that is done and the zone still shut.
        const bool collect = field.Goal == WinConditionType::CollectAll;
        candidates = collect ? field.Units : hostiles;
        if (candidates.empty()) {
            candidates = collect ? hostiles : field.Units;
        }
    }
    if (candidates.empty()) {
        return false;
    }
    const Engine::NavMeshData* mesh = RouteMesh(field.Robot);
    // The nearest by the walk, among the few nearest as the crow flies.
    std::sort(candidates.begin(), candidates.end(), [&field](const glm::vec3& a, const glm::vec3& b) {
        return glm::distance(Ground(a), Ground(field.Robot)) < glm::distance(Ground(b), Ground(field.Robot));
    });
    candidates.resize(std::min<std::size_t>(candidates.size(), kWalkedCandidates));
    float best = std::numeric_limits<float>::max();
    std::vector<glm::vec3> route;
    for (const glm::vec3& candidate : candidates) {
        float length = glm::distance(Ground(candidate), Ground(field.Robot)) * kUnroutedPenalty;
        if (mesh != nullptr && NavigationRoute::Plan(*mesh, field.Robot, candidate, route)) {
            // A route that ends short of the goal counts the rest as a detour.
            length = NavigationRoute::Length(field.Robot, route) +
                     glm::distance(Ground(route.back()), Ground(candidate)) * kUnroutedPenalty;
        }
        if (length < best) {
            best = length;
            goal = candidate;
            _route = route;
        }
    }
    if (mesh == nullptr) {
        _route.clear();
    }
    return true;
}

void AutoPlayer::WatchProgress(const glm::vec3& robot, const glm::vec3& goal) {
    const std::int64_t frame = _runtime.GetTime().FrameCount();
    const float distance = glm::distance(Ground(robot), Ground(goal));
    if (!_hasGoal || distance < _bestDistance - kProgressStep) {
        _bestDistance = distance;
        _bestFrame = frame;
        return;
    }
    if (frame - _bestFrame >= NoProgressFrames) {
        // Caught: try the level's own mesh for a while, and start watching afresh.
        _wetUntil = frame + WetFrames;
        _bestDistance = distance;
        _bestFrame = frame;
        _routeFrame = frame - ReplanFrames;
    }
}

bool AutoPlayer::OnMap(const glm::vec3& point) const {
    Engine::NavMeshHit hit;
    return _map == nullptr || _map->SamplePosition(point, kOnMapReach, hit);
}

glm::vec2 AutoPlayer::Sidestep(const FieldView& field, const glm::vec3& hostile) {
    const glm::vec2 robot = Ground(field.Robot);
    glm::vec2 away = robot - Ground(hostile);
    const float distance = glm::length(away);
    if (distance < 1e-3f) {
        return {0.0f, 0.0f};
    }
    away /= distance;
    const glm::vec2 around = glm::vec2(-away.y, away.x) * _strafeSide;
    // Round the hostile, drifting outwards when it comes close.
    glm::vec2 step = around + away * (distance < kKeepAway ? 1.0f : 0.0f);
    step = glm::normalize(step);
    if (!OnMap(field.Robot + glm::vec3(step.x, 0.0f, step.y) * kSidestepProbe)) {
        // No ground that way: round it the other way from now on.
        _strafeSide = -_strafeSide;
        step = glm::normalize(glm::vec2(-away.y, away.x) * _strafeSide +
                              away * (distance < kKeepAway ? 1.0f : 0.0f));
    }
    return step;
}

glm::vec2 AutoPlayer::Steer(const FieldView& field) {
    if (!field.RobotSeen || !field.RobotAlive) {
        _hasGoal = false;
        return {0.0f, 0.0f};
    }
    // A hostile in reach: stand still and let the robot fight; while its weapon cools down standing gains
    // nothing, so it steps round the hostile, which spoils the hostile's aim.
    const auto inReach = std::find_if(field.Hostiles.begin(), field.Hostiles.end(),
                                      [](const SeenHostile& hostile) { return hostile.InReach; });
    if (inReach != field.Hostiles.end()) {
        _hasGoal = false;
        UpdateMap(field);
        return field.RobotReloading ? Sidestep(field, inReach->Position) : glm::vec2(0.0f);
    }
    UpdateMap(field);
    const std::int64_t frame = _runtime.GetTime().FrameCount();
    if (!_hasGoal || frame - _routeFrame >= ReplanFrames) {
        glm::vec3 goal(0.0f);
        if (!PickGoal(field, goal)) {
            _hasGoal = false;
            return {0.0f, 0.0f};
        }
        if (!_hasGoal || glm::distance(goal, _goal) > kGoalDrift) {
            // A new goal: progress is measured from here.
            _hasGoal = false;
        }
        WatchProgress(field.Robot, goal);
        _goal = goal;
        _hasGoal = true;
        _routeFrame = frame;
    } else {
        WatchProgress(field.Robot, _goal);
    }
    const glm::vec2 robot = Ground(field.Robot);
    while (!_route.empty() && glm::distance(Ground(_route.front()), robot) < kCornerReach) {
        _route.erase(_route.begin());
    }
    // Without a route (off the mesh, or at its end) the robot heads straight for the goal.
    const glm::vec2 towards = (_route.empty() ? Ground(_goal) : Ground(_route.front())) - robot;
    const float length = glm::length(towards);
    if (length < 1e-3f) {
        return {0.0f, 0.0f};
    }
    // The joystick's up is the ground's forward (away from the camera), its right the ground's right.
    return towards / length;
}

}  // namespace Autoplay
