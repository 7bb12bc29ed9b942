#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Schema.h"
#include "engine/di/Deps.h"
#include "game/app/loading/ILoadingService.h"
#include "game/app/loading/views/LoadingProcessView.h"
#include "game/app/loading/views/ProgressView.h"
#include "game/app/loading/views/SplashScreenView.h"

namespace Kelvadon::Core::LoadingService {

// Runs loading steps behind a view placed in the loader scene, which it loads additively for each run and
// unloads once the view has hidden. Every Execute is an independent run. A failure (the loader scene, its
// canvas, the view, a step) ends its run where it happens and writes one error line naming what failed; the
// view then stays on screen.
class LoadingManager : public ILoadingService {
public:
    struct Settings {
        // Build index of the loader scene.
        int LoadingSceneIndex = 0;
        Engine::TemplateRef<LoadingViews::LoadingProcessView> LoadingProcessView;
        Engine::TemplateRef<LoadingViews::SplashScreenView> SplashScreenView;

        static void Describe(Engine::Schema<Settings>& schema) {
            schema.Field("LoadingSceneIndex", &Settings::LoadingSceneIndex)
                .Field("LoadingProcessView", &Settings::LoadingProcessView)
                .Field("SplashScreenView", &Settings::SplashScreenView);
        }
    };

    using Inject = Engine::Deps<const Settings&>;
    explicit LoadingManager(const Settings& settings);

    void Execute(AsyncOperations asyncOperation, LoadingViewType type) override;

    // The template of a view type's view, or null for a type without one.
    static const Engine::AssetRef* GetLoadingViewTemplate(const Settings& settings, LoadingViewType type);

private:
    Engine::Task<> ExecuteSequence(AsyncOperations asyncOperation, LoadingViewType type);
    Engine::Task<LoadingViews::ProgressView*> LoadView(LoadingViewType viewType,
                                                       Engine::Ref<Engine::Scene>& scene, std::string& stage);
    Engine::Task<Engine::Scene*> LoadingScene();

    const Settings& _settings;
};

}  // namespace Kelvadon::Core::LoadingService
