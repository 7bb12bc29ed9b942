#pragma once

#include <optional>

#include "engine/async/Routine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/DesignerEvent.h"
#include "engine/data/Schema.h"
#include "engine/di/Injectable.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "game/combat/player/CameraController.h"
#include "game/combat/player/PlayerFacade.h"
#include "game/play/level/ILevelWinCondition.h"

namespace Kelvadon::Game::Level {

// The level's finish zone. Closed (its trigger off) until the win condition is met; then it fires
// LevelCleared and opens. The player's robot walking into the open zone loses the joystick and the camera,
// is led to the end point until it stands within the tolerance on the ground plane, and is parked there;
// then LevelFinished fires.
class FinishFacade : public Engine::Behaviour, public Engine::Injectable<FinishFacade> {
public:
    FinishFacade() = default;

    void Construct(ILevelWinCondition& levelWinCondition, Player::PlayerFacade& player,
                   Player::CameraController& cameraController, Engine::SignalBus& signalBus);

    // Whether the zone's trigger is on.
    bool IsOpen() const;
    Engine::Transform* EndPoint() const { return _endPoint.Get(); }
    float DistanceTolerance() const { return _distanceTolerance; }

    static void Describe(Engine::Schema<FinishFacade>& schema) {
        schema.Required("_endTrigger", &FinishFacade::_endTrigger)
            .Required("_endPoint", &FinishFacade::_endPoint)
            .Field("_distanceTolerance", &FinishFacade::_distanceTolerance,
                   Engine::Distance(Engine::AtLeast(0.0f)))
            .Field("_onOpen", &FinishFacade::_onOpen)
            .Field("_onDone", &FinishFacade::_onDone);
    }

protected:
    void OnStart() override;
    void OnTriggerEntered(Engine::Collider& other) override;
    void OnDestroyed() override;

private:
    void OnWinConditionMet();
    Engine::Routine DoneAnimation(Engine::Ref<Player::PlayerFacade> player);
    // Steers the robot one step towards the end point; true once it is parked.
    bool LeadOrPark(Player::PlayerFacade& player);

    Engine::Ref<Engine::Collider> _endTrigger;
    Engine::Ref<Engine::Transform> _endPoint;
    float _distanceTolerance = 0.0f;
    Engine::DesignerEvent _onOpen;
    Engine::DesignerEvent _onDone;

    ILevelWinCondition* _levelWinCondition = nullptr;
    Engine::Ref<Player::PlayerFacade> _player;
    Engine::Ref<Player::CameraController> _cameraController;
    Engine::SignalBus* _signalBus = nullptr;
    Engine::Subscription _winSubscription;
};

}  // namespace Kelvadon::Game::Level
