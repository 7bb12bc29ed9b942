#pragma once

#include <glm/vec3.hpp>

#include "engine/async/Routine.h"
#include "engine/async/Wait.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"

namespace Kelvadon::Game {

// The eyes of a combatant. From its start, every _updatePeriod seconds of game time while its object is
// active, it looks for colliders of _layerMask within the radius and keeps the nearest visible one: close
// enough (NotCheckObstacleRadius), or inside the horizontal view cone with nothing of _obstacleLayer in
// between (a sphere cast). Readers take the result between checks; nobody is notified. The checks use the
// shared query buffers and allocate nothing.
class EnemyDetector : public Engine::Behaviour {
public:
    struct Settings {
        float Radius = 0.0f;
        // Full width of the view cone in degrees.
        float ViewAngle = 0.0f;
        // Closer than this a candidate is seen without the cone and obstacle tests.
        float NotCheckObstacleRadius = 0.0f;
        float CastObstacleRadius = 0.5f;

        static void Describe(Engine::Schema<Settings>& schema) {
            // A view angle of 360 or more sees all around.
            using Engine::AtLeast, Engine::Distance;
            schema.Field("Radius", &Settings::Radius, Distance(AtLeast(0.0f)))
                .Field("ViewAngle", &Settings::ViewAngle, Engine::Degrees(AtLeast(0.0f)))
                .Field("NotCheckObstacleRadius", &Settings::NotCheckObstacleRadius, Distance(AtLeast(0.0f)))
                .Field("CastObstacleRadius", &Settings::CastObstacleRadius, Distance(AtLeast(0.0f)));
        }
    };

    EnemyDetector() = default;

    // The radius of the record in force (the player's tier change writes it).
    float Radius() const { return ActiveSettings().Radius; }
    void SetRadius(float radius) { ActiveSettings().Radius = radius; }

    // Uses `settings` from now on in place of the detector's own record; the record is shared, not copied
    // (an enemy or turret preset's record, shared by every enemy of that preset).
    void SetSettings(Settings& settings) { _sharedSettings = &settings; }
    const Settings& CurrentSettings() const { return ActiveSettings(); }

    Engine::Collider* NearestVisibleCollider() const { return _nearestVisible.Get(); }
    void SetNearestVisibleCollider(Engine::Collider* collider) { _nearestVisible = collider; }
    // A choice was made and its object has not been destroyed since.
    bool IsSeeingEnemy() const { return static_cast<bool>(_nearestVisible); }
    // The centre of the chosen collider's world bounds; test IsSeeingEnemy first.
    glm::vec3 NearestColliderPosition() const;

    // One check, as the loop runs it.
    void Check();

    static void Describe(Engine::Schema<EnemyDetector>& schema) {
        schema.Field("_layerMask", &EnemyDetector::_layerMask)
            .Field("_obstacleLayer", &EnemyDetector::_obstacleLayer)
            .Field("_updatePeriod", &EnemyDetector::_updatePeriod, Engine::Seconds(Engine::AtLeast(0.0f)))
            .Field("_settings", &EnemyDetector::_settings);
    }

protected:
    // Reads the period once and starts the checking loop.
    void OnStart() override;

private:
    Engine::Routine CheckingLoop();
    bool IsVisible(const Engine::Collider& collider, float& distance) const;

    Settings& ActiveSettings() { return _sharedSettings != nullptr ? *_sharedSettings : _settings; }
    const Settings& ActiveSettings() const {
        return _sharedSettings != nullptr ? *_sharedSettings : _settings;
    }

    Engine::LayerMask _layerMask;
    Engine::LayerMask _obstacleLayer;
    float _updatePeriod = 0.1f;
    Settings _settings;
    Settings* _sharedSettings = nullptr;
    Engine::Ref<Engine::Collider> _nearestVisible;
    Engine::WaitRequest _wait;
};

}  // namespace Kelvadon::Game
