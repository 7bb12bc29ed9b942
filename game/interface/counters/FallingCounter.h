#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ObjectCodecs.h"
#include "game/interface/counters/CounterViewBase.h"
#include "game/interface/counters/FallingText.h"

namespace Kelvadon::Utils::UI::Counters {

// A counter that shows every update as a floating text: a copy of a template placed at a random offset
// from a spawn point, faded out by its animator and destroyed `_duration` seconds later. An instant update
// shows nothing.
class FallingCounter : public CounterViewBase {
public:
    struct SpawnParameters {
        // Each a (minimum, maximum) pair of the offset along its axis, both ends included.
        struct Ranges {
            glm::vec2 x{-1.5f, 1.5f};
            glm::vec2 y{0.0f, 0.5f};
            glm::vec2 z{-1.5f, 1.5f};

            static void Describe(Engine::Schema<Ranges>& schema) {
                schema.Field("x", &Ranges::x).Field("y", &Ranges::y).Field("z", &Ranges::z);
            }
        };

        Engine::TemplateRef<FallingText> template_;
        Engine::Ref<Engine::Transform> spawnPoint;
        Ranges ranges;

        static void Describe(Engine::Schema<SpawnParameters>& schema) {
            schema.Field("template", &SpawnParameters::template_)
                .Field("spawnPoint", &SpawnParameters::spawnPoint)
                .Field("ranges", &SpawnParameters::ranges);
        }
    };

    struct OptionalSettings {
        Engine::Color color = Engine::Color::White();

        static void Describe(Engine::Schema<OptionalSettings>& schema) {
            schema.Field("color", &OptionalSettings::color);
        }
    };

    FallingCounter() = default;

    void UpdateValue(int value) override;
    void UpdateValueInstantly(int value) override;
    // Spawns one floating text; gives the copy (destroyed after `_duration` seconds).
    FallingText& SpawnFallingText(const std::string& text, const Engine::Color& color);

    static void Describe(Engine::Schema<FallingCounter>& schema) {
        schema.Inherit<CounterViewBase>()
            .Field("_duration", &FallingCounter::_duration)
            .Field("_spawn", &FallingCounter::_spawn)
            .Field("_optional", &FallingCounter::_optional);
    }

private:
    float _duration = 0.7f;
    SpawnParameters _spawn;
    OptionalSettings _optional;
};

}  // namespace Kelvadon::Utils::UI::Counters
