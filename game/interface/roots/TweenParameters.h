#pragma once

#include "engine/data/Schema.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Kelvadon::Core::UI {

// How long a tween runs.
struct TweenParameters {
    float Duration = 0.2f;  // seconds, designers choose it from 0 up

    static void Describe(Engine::Schema<TweenParameters>& schema) {
        schema.Field("Duration", &TweenParameters::Duration);
    }
};

// Duration, update phase and ease of a tween.
struct ExtendedTweenParameters : TweenParameters {
    Engine::TweenUpdate Update = Engine::TweenUpdate::Normal;
    Engine::Ease Ease = Engine::Ease::Linear;

    static void Describe(Engine::Schema<ExtendedTweenParameters>& schema) {
        schema.Inherit<TweenParameters>()
            .Field("Update", &ExtendedTweenParameters::Update)
            .Field("Ease", &ExtendedTweenParameters::Ease);
    }
};

}  // namespace Kelvadon::Core::UI
