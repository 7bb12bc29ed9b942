/*
 * Takes the player through the end of a level. The win event switches the trigger on, the player's
 * entry switches it off and starts a routine, and that routine calls LeadOrPark once a frame until
 * it parks. Construct must supply the services before OnStart subscribes. Blocked input, blocked
 * movement, the new parent and the released camera are changes to objects outside this component,
 * so OnDestroyed reverts them.
 */
#include "game/play/level/FinishFacade.h"

#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/extensions/VectorExtensions.h"
#include "game/foundation/signals/LevelCleared.h"
#include "game/foundation/signals/LevelFinished.h"

namespace Kelvadon::Game::Level {

using Utils::Extensions::VectorExtensions;

void FinishFacade::Construct(ILevelWinCondition& levelWinCondition, Player::PlayerFacade& player,
                             Player::CameraController& cameraController, Engine::SignalBus& signalBus) {
    _levelWinCondition = &levelWinCondition;
    _player = &player;
    _cameraController = &cameraController;
    _signalBus = &signalBus;
}

bool FinishFacade::IsOpen() const {
    const Engine::Collider* trigger = _endTrigger.Get();
    return trigger != nullptr && trigger->Enabled();
}

void FinishFacade::OnStart() {
    if (_levelWinCondition != nullptr) {
        _winSubscription = _levelWinCondition->WinConditionMet().Subscribe([this] { OnWinConditionMet(); });
    }
}

void FinishFacade::OnWinConditionMet() {
    // Fired while the trigger is still off, so clearing is announced ahead of any LevelFinished.
    _signalBus->Fire<Core::LevelCleared>();
    if (Engine::Collider* trigger = _endTrigger.Get()) {
        trigger->SetEnabled(true);
    }
    _onOpen.Invoke();
}

void FinishFacade::OnTriggerEntered(Engine::Collider& other) {
    auto* player = other.GetSceneObject().GetComponent<Player::PlayerFacade>();
    if (player == nullptr || !_endPoint) {
        return;
    }
    if (Engine::Collider* trigger = _endTrigger.Get()) {
        // Closing the zone on the first entry keeps a second entry from starting another routine
        // for the same player.
        trigger->SetEnabled(false);
    }
    StartRoutine(DoneAnimation(Engine::Ref<Player::PlayerFacade>(player)));
}

Engine::Routine FinishFacade::DoneAnimation(Engine::Ref<Player::PlayerFacade> player) {
    if (!player) {
        co_return;
    }
    player->SetBlockInput(true);
    if (Player::CameraController* camera = _cameraController.Get()) {
        camera->Follow(nullptr);
    }
    // Both references are tested again after every wait, since either object can be destroyed
    // between frames; the routine then ends without LevelFinished.
    while (player && _endPoint && !LeadOrPark(*player)) {
        co_await Engine::NextFrame();
    }
}

bool FinishFacade::LeadOrPark(Player::PlayerFacade& player) {
    // Heights are zeroed so that a raised end point adds no distance. From (1, 2, 0) to (4, 5, 4)
    // the offset is (3, 0, 4), the distance 5 and the direction (0.6, 0, 0.8).
    const glm::vec3 from = VectorExtensions::SetY(player.Position(), 0.0f);
    const glm::vec3 to = VectorExtensions::SetY(_endPoint->Position(), 0.0f);
    const glm::vec3 offset = to - from;
    const float distance = glm::length(offset);
    if (distance > _distanceTolerance) {
        // With a tolerance of 0 the distance can be tiny yet still above it; a zero direction then
        // avoids dividing by almost nothing.
        player.SetDirection(distance > 1e-5f ? offset / distance : glm::vec3(0.0f));
        return false;
    }
    player.GetSceneObject().SetParent(&_endPoint->GetSceneObject(), true);
    player.SetBlockMovement(true);
    player.SetDirection(glm::vec3(0.0f));
    _onDone.Invoke();
    _signalBus->Fire<Core::LevelFinished>();
    return true;
}

void FinishFacade::OnDestroyed() {
    if (Player::PlayerFacade* player = _player.Get()) {
        // A parked player is a child of the end point's object, so it is detached before control
        // and camera are handed back.
        player->GetSceneObject().SetParent(nullptr, true);
        player->SetBlockInput(false);
        player->SetBlockMovement(false);
        if (Player::CameraController* camera = _cameraController.Get()) {
            camera->Follow(&player->GetTransform());
        }
    }
    _winSubscription.Reset();
}

}  // namespace Kelvadon::Game::Level
