#pragma once

#include "engine/data/Schema.h"
#include "engine/di/Deps.h"

namespace Kelvadon::Core::App {

// Applies the application's frame rate and multi-touch switch when it is created.
class AppSetup {
public:
    struct Settings {
        int TargetFps = 0;
        bool IsMultitouchEnable = false;

        static void Describe(Engine::Schema<Settings>& schema) {
            schema.Field("TargetFps", &Settings::TargetFps)
                .Field("IsMultitouchEnable", &Settings::IsMultitouchEnable);
        }
    };

    using Inject = Engine::Deps<const Settings&>;
    explicit AppSetup(const Settings& settings);
};

}  // namespace Kelvadon::Core::App
