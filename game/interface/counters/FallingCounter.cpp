/*
 * Turns an update into a fresh copy of the template, so texts spawned in quick succession exist
 * side by side instead of replacing one another. SpawnFallingText checks its references, draws an
 * offset, places the copy, fills in its text and colour, starts the fade and schedules the
 * destruction.
 */
#include "game/interface/counters/FallingCounter.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/di/ConfigurationError.h"

namespace Kelvadon::Utils::UI::Counters {

void FallingCounter::UpdateValue(int value) {
    SpawnFallingText(PrepareValue(value), _optional.color);
}

void FallingCounter::UpdateValueInstantly(int /*value*/) {}

FallingText& FallingCounter::SpawnFallingText(const std::string& text, const Engine::Color& color) {
    if (!_spawn.template_.IsSet() || !_spawn.spawnPoint) {
        Engine::ThrowConfigurationError(
            *this,
            std::string("_spawn.") + (_spawn.template_.IsSet() ? "spawnPoint" : "template") + " is not set");
    }
    Engine::Runtime& runtime = GetRuntime();
    const glm::vec3 point = _spawn.spawnPoint->Position();
    Engine::Random& random = runtime.GetRandom();
    // Separate statements fix the order of the draws as x, y, z; as arguments of one call their
    // order would be unspecified.
    const float dx = random.Range(_spawn.ranges.x.x, _spawn.ranges.x.y);
    const float dy = random.Range(_spawn.ranges.y.x, _spawn.ranges.y.y);
    const float dz = random.Range(_spawn.ranges.z.x, _spawn.ranges.z.y);

    const Engine::SceneObject& source =
        Engine::AssetDatabase::Of(runtime).LoadTemplate(_spawn.template_.AssetGuid());
    Engine::Scene* scene = runtime.Scenes().GetActiveScene();
    // Without an active scene the copy goes into the counter's own scene.
    if (scene == nullptr) {
        scene = GetSceneObject().GetScene();
    }
    const glm::vec3 position = point + glm::vec3(dx, dy, dz);
    Engine::SceneObject& copy = Engine::Instantiate(source, *scene, [&position](Engine::SceneObject& clone) {
        clone.GetTransform().SetPosition(position);
    });
    auto* falling = copy.GetComponent<FallingText>();
    if (falling == nullptr) {
        Engine::ThrowConfigurationError(*this, "the template of _spawn.template carries no FallingText");
    }
    falling->SetText(text);
    falling->SetColor(color);
    falling->FadeOut();
    // A negative duration counts as 0. The returned reference is good only until the copy is
    // destroyed.
    Engine::Destroy(copy, std::max(_duration, 0.0f));
    return *falling;
}

}  // namespace Kelvadon::Utils::UI::Counters
