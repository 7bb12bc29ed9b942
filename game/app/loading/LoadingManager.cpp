/*
 * Runs a list of loading steps behind a view: it loads the loader scene, places a view under that
 * scene's canvas, shows it, executes the steps in order with progress updates, hides it and
 * unloads the scene. Execute starts this sequence and drops its task, so failures are caught and
 * reported inside the sequence. A stage text is updated along the way, and the failure message
 * uses it to say where the run stopped.
 */
#include "game/app/loading/LoadingManager.h"

#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/extensions/SceneExtensions.h"

namespace Kelvadon::Core::LoadingService {

using LoadingViews::ProgressView;

namespace {

// Rethrows the stored exception to reach its type, since an exception_ptr cannot be inspected
// directly.
std::string FailureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
}

std::string OperationName(const IAsyncOperation& operation) {
    // typeid on the reference gives the dynamic type, so the concrete step is named. Cutting after
    // the last "::" leaves, for example, "LoadingLevelOperation".
    std::string name = Engine::DemangledName(typeid(operation));
    const std::size_t last = name.rfind("::");
    return last == std::string::npos ? name : name.substr(last + 2);
}

}  // namespace

LoadingManager::LoadingManager(const Settings& settings) : _settings(settings) {}

void LoadingManager::Execute(AsyncOperations asyncOperation, LoadingViewType type) {
    ExecuteSequence(std::move(asyncOperation), type).Forget();
}

// The result points into the given settings and must not outlive them. A value outside the two
// cases gives null, which LoadView turns into an error.
const Engine::AssetRef* LoadingManager::GetLoadingViewTemplate(const Settings& settings,
                                                               LoadingViewType type) {
    switch (type) {
        case LoadingViewType::LoadingScreen:
            return &settings.LoadingProcessView;
        case LoadingViewType::SplashScreen:
            return &settings.SplashScreenView;
    }
    return nullptr;
}

Engine::Task<> LoadingManager::ExecuteSequence(AsyncOperations asyncOperation, LoadingViewType type) {
    Engine::Runtime& runtime = Engine::Runtime::RequireCurrent();
    std::string stage = "loading the loader scene";
    // Filled by LoadView as soon as the scene is loaded and used after the try block for the
    // unload.
    Engine::Ref<Engine::Scene> loader;
    std::exception_ptr failure;
    try {
        Engine::Ref<ProgressView> view = co_await LoadView(type, loader, stage);
        stage = "showing the loading view";
        co_await view->Show();
        const float total = static_cast<float>(asyncOperation.size());
        int completed = 0;
        // An empty list skips the loop, so the division by total never happens with zero. The view
        // is then shown and hidden again.
        for (std::size_t i = 0; i < asyncOperation.size(); ++i) {
            const std::shared_ptr<IAsyncOperation>& step = asyncOperation[i];
            // The number is set before the null check, so an empty step is reported by position.
            // The name is added afterwards because it needs the object, giving for example "step 2
            // of 2 (LoadingLevelOperation)".
            stage = "step " + std::to_string(i + 1) + " of " + std::to_string(asyncOperation.size());
            if (!step) {
                throw std::invalid_argument("the step is empty");
            }
            stage += " (" + OperationName(*step) + ")";
            co_await step->Execute();
            ++completed;
            // The step may have run over many frames, and the view can be destroyed meanwhile, so
            // the reference is tested again before use.
            if (!view) {
                throw std::runtime_error("the loading view was destroyed");
            }
            // After the first of 4 steps this reports 0.25, and after the last exactly 1.
            view->UpdateProgress(static_cast<float>(completed) / total);
        }
        stage = "hiding the loading view";
        if (!view) {
            throw std::runtime_error("the loading view was destroyed");
        }
        co_await view->Hide();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        runtime.GetLog().Error("Loading failed at " + stage + ": " + FailureText(failure));
        // The view stays up; the game cannot go on from here.
        runtime.App().ReportFailure("a loading sequence failed");
        // Leaves before the unload below, which keeps the loader scene and its view in place.
        co_return;
    }
    // The view goes with the loader scene; nothing waits for the unload.
    if (loader) {
        runtime.Scenes().UnloadSceneAsync(*loader);
    }
}

// Sets scene and stage in the caller's frame, which stays alive because the caller awaits this
// task. Each missing piece throws with its own message.
Engine::Task<ProgressView*> LoadingManager::LoadView(LoadingViewType viewType,
                                                     Engine::Ref<Engine::Scene>& scene, std::string& stage) {
    Engine::Scene* loaded = co_await LoadingScene();
    if (loaded == nullptr) {
        throw std::runtime_error("no scene was loaded for build index " +
                                 std::to_string(_settings.LoadingSceneIndex));
    }
    // Handed over before the checks that follow, when the scene is known to exist.
    scene = loaded;
    stage = "placing the loading view";
    auto* canvas = Utils::Extensions::SceneExtensions::GetRoot<Engine::Canvas>(*loaded, false);
    if (canvas == nullptr) {
        throw std::runtime_error("no root object of the scene \"" + loaded->Name() + "\" carries a canvas");
    }
    const Engine::AssetRef* reference = GetLoadingViewTemplate(_settings, viewType);
    if (reference == nullptr || !reference->IsSet()) {
        throw std::runtime_error("no view template is set for the view type " +
                                 std::to_string(static_cast<int>(viewType)));
    }
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Of(loaded->GetRuntime());
    ProgressView* prototype = assets.LoadTemplate(reference->AssetGuid()).GetComponent<ProgressView>();
    if (prototype == nullptr) {
        throw std::runtime_error("the view template " + reference->AssetGuid() + " carries no loading view");
    }
    // The new view is parented to the canvas object, so it belongs to the loader scene and goes
    // away when that is unloaded.
    co_return &Engine::Instantiate(*prototype, &canvas->GetSceneObject());
}

// Waits for the load to finish and passes on the operation's scene; LoadView handles a null
// result.
Engine::Task<Engine::Scene*> LoadingManager::LoadingScene() {
    Engine::Runtime& runtime = Engine::Runtime::RequireCurrent();
    auto operation = co_await runtime.Scenes().LoadSceneAsync(_settings.LoadingSceneIndex);
    co_return operation->GetScene();
}

}  // namespace Kelvadon::Core::LoadingService
