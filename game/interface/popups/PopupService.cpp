/*
 * Turns a request for a popup kind into a live popup on a shared canvas, and takes the scene down
 * after the last close. ShowPopup finds the template, then hands over to AddPopupAsync, which
 * waits in LoadScene until canvas and dimmer are held, creates the popup and records it in
 * _popups. Closing comes back through Popup_OnClosed, which either moves the dimmer or starts the
 * unload. The _loading flag and the _unloading operation make overlapping requests take turns.
 */
#include "game/interface/popups/PopupService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/NullReferenceError.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/TypeRegistry.h"
#include "game/foundation/SceneUtils.h"
#include "game/foundation/extensions/SceneExtensions.h"

namespace Kelvadon::Core::Popups {

// Writes each "::" as one dot and leaves a lone colon as it is, so "A::B::C" gives "A.B.C"; the
// extra ++i skips the second colon.
std::string PopupKind::FullNameOf(const std::type_info& type) {
    std::string name = Engine::DemangledName(type);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

Popup& PopupService::Settings::GetPopupTemplate(const PopupKind& kind) const {
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Of(Engine::Runtime::RequireCurrent());
    for (const Engine::TemplateRef<Popup>& reference : _popupTemplates) {
        if (!reference.IsSet()) {
            continue;
        }
        // Entries are loaded in order until one matches, so those ahead of the match are loaded
        // too; a template without a Popup component gives null and is passed over.
        Popup* popup = assets.LoadTemplate(reference.AssetGuid()).GetComponent<Popup>();
        if (popup != nullptr && kind.Matches(*popup)) {
            return *popup;
        }
    }
    throw Engine::NullReferenceError("Popup With Type " + kind.FullName + " not exist in config");
}

PopupService::PopupService(Settings& settings) : _settings(settings) {}

void PopupService::ShowPopup(const PopupKind& kind, PopupOpened onOpen, PopupClosed onClose,
                             CanvasSortOrder canvasSortOrder) {
    // Looked up before the coroutine starts, so an unknown kind throws to the caller rather than
    // inside the forgotten task.
    const Popup& popupTemplate = _settings.GetPopupTemplate(kind);
    AddPopupAsync(popupTemplate, std::move(onOpen), std::move(onClose), canvasSortOrder).Forget();
}

std::vector<Popup*> PopupService::OpenPopups() const {
    std::vector<Popup*> open;
    for (const Engine::Ref<Popup>& popup : _popups) {
        if (Popup* live = popup.Get()) {
            open.push_back(live);
        }
    }
    return open;
}

Engine::Task<> PopupService::AddPopupAsync(const Popup& popupTemplate, PopupOpened onOpen,
                                           PopupClosed onClose, CanvasSortOrder canvasSortOrder) {
    co_await Engine::OwnedBy(GetLifespan());
    Engine::Task<> loaded = LoadScene();
    co_await loaded;

    Engine::Canvas& canvas = *_root;
    // One canvas serves all popups, so the newest request's order applies to those already open as
    // well.
    canvas.SetSortingOrder(static_cast<int>(canvasSortOrder));
    Popup& popup = Engine::Instantiate(popupTemplate, &canvas.GetSceneObject());
    if (onOpen) {
        onOpen(popup);
    }
    if (onClose) {
        popup.OnClosed.SubscribeForever(std::move(onClose));
    }
    // A Ref, not a pointer, is captured because the popup may be destroyed before this runs;
    // Popup_OnClosed copes with an empty one.
    popup.OnClosed.SubscribeForever(
        GetLifespan().Guard([this, closed = Engine::Ref<Popup>(popup)](std::optional<bool> /*result*/) {
            Popup_OnClosed(closed);
        }));
    _popups.emplace_back(popup);
    UpdateBackgroundSiblingIndex();
}

Engine::Task<> PopupService::LoadScene() {
    co_await Engine::OwnedBy(GetLifespan());
    const int index = _settings.PopupSceneIndex;
    // Each wait ends in a new pass from the top, since another request may have changed the state
    // meanwhile. Say B arrives while A loads: B waits for _loading to clear, then finds the scene
    // loaded with both references set and returns without a second load.
    for (;;) {
        if (_unloading && !_unloading->IsDone()) {
            std::shared_ptr<Engine::SceneOperation> unloading = _unloading;
            co_await unloading;
            continue;
        }
        if (_loading) {
            // Captures only references: a closure that owns nothing may be written in the co_await.
            const bool& loading = _loading;
            co_await Engine::WaitUntil([&loading] { return !loading; });
            continue;
        }
        if (Utils::SceneUtils::IsSceneLoaded(index)) {
            if (!_root || !_background) {
                // Loaded by someone else: take its canvas and dimmer as a load of ours would.
                TakeSceneRoots(*Engine::Runtime::RequireCurrent().Scenes().GetSceneByBuildIndex(index));
            }
            co_return;
        }
        // Set before the load can suspend, so that a second request cannot start another.
        _loading = true;
        Engine::Scene* scene = nullptr;
        try {
            Engine::Task<Engine::Scene*> load = Utils::SceneUtils::LoadingSceneAsync(index);
            scene = co_await load;
            if (scene == nullptr) {
                throw Engine::NullReferenceError("the popup scene (build index " + std::to_string(index) +
                                                 ") did not load");
            }
            TakeSceneRoots(*scene);
        } catch (...) {
            // Clearing the flag on failure lets waiting requests go on and try the load
            // themselves; left set, it would hold them forever.
            _loading = false;
            throw;
        }
        _loading = false;
        co_return;
    }
}

void PopupService::TakeSceneRoots(Engine::Scene& scene) {
    Engine::Canvas* canvas = Utils::Extensions::SceneExtensions::GetRoot<Engine::Canvas>(scene, false);
    if (canvas == nullptr) {
        throw Engine::NullReferenceError("the popup scene " + scene.Name() +
                                         " has no canvas among its root objects");
    }
    auto* background = canvas->GetSceneObject().GetComponentInChildren<Concrete::BackgroundPopup>(false);
    if (background == nullptr) {
        throw Engine::NullReferenceError("the canvas " + canvas->GetSceneObject().Name() +
                                         " of the popup scene " + scene.Name() +
                                         " has no active BackgroundPopup");
    }
    // Both are found before either is stored, so a throw above leaves the old references
    // untouched.
    _root = canvas;
    _background = background;
    background->OnOpen();
    background->ClickCallback.SubscribeForever(GetLifespan().Guard([this] { BackgrouundClosePopup(); }));
}

void PopupService::Popup_OnClosed(const Engine::Ref<Popup>& popup) {
    if (Popup* live = popup.Get()) {
        _popups.erase(std::remove(_popups.begin(), _popups.end(), popup), _popups.end());
        Engine::Destroy(live->GetSceneObject());
    }
    DropDestroyedPopups();
    if (!_popups.empty()) {
        UpdateBackgroundSiblingIndex();
        return;
    }
    if (Concrete::BackgroundPopup* background = _background.Get()) {
        background->OnClose();
    }
    // Kept so that LoadScene can wait for the unload to finish before loading again.
    _unloading = Engine::Runtime::RequireCurrent().Scenes().UnloadSceneAsync(_settings.PopupSceneIndex);
}

void PopupService::BackgrouundClosePopup() {
    DropDestroyedPopups();
    if (!_popups.empty()) {
        _popups.back()->Close(false);
    }
}

void PopupService::UpdateBackgroundSiblingIndex() {
    DropDestroyedPopups();
    if (Concrete::BackgroundPopup* background = _background.Get()) {
        // The cast comes before the subtraction because an unsigned 0 - 1 would wrap. Three popups
        // give index 2, one or none gives 0.
        background->GetSceneObject().SetSiblingIndex(std::max(0, static_cast<int>(_popups.size()) - 1));
    }
}

void PopupService::DropDestroyedPopups() {
    std::erase_if(_popups, [](const Engine::Ref<Popup>& popup) { return popup.Get() == nullptr; });
}

}  // namespace Kelvadon::Core::Popups
