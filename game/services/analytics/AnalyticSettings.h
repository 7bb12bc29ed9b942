#pragma once

#include "engine/data/Schema.h"
#include "game/services/analytics/ftue/FTUETimeInGame.h"

namespace Kelvadon::Analytics {

// The analytics part of the project settings: the play-time milestone schedule, bound as the
// FTUETimeInGame::Settings instance.
struct AnalyticSettings {
    FTUE::FTUETimeInGame::Settings TimeInGame;

    static void Describe(Engine::Schema<AnalyticSettings>& schema) {
        schema.Field("TimeInGame", &AnalyticSettings::TimeInGame);
    }
};

}  // namespace Kelvadon::Analytics
