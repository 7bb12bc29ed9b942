/*
 * Copies two settings into the current runtime's application during construction, so a runtime
 * must be current by then.
 */
#include "game/app/startup/AppSetup.h"

#include "engine/core/Runtime.h"

namespace Kelvadon::Core::App {

AppSetup::AppSetup(const Settings& settings) {
    Engine::Application& app = Engine::Runtime::RequireCurrent().App();
    app.SetTargetFrameRate(settings.TargetFps);
    app.SetMultiTouchEnabled(settings.IsMultitouchEnable);
}

}  // namespace Kelvadon::Core::App
