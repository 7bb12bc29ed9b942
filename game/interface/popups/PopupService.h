#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Lifespan.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Schema.h"
#include "engine/di/Deps.h"
#include "engine/ui/Canvas.h"
#include "game/interface/popups/IPopupService.h"
#include "game/interface/popups/Popup.h"
#include "game/interface/popups/concrete/BackgroundPopup.h"

namespace Kelvadon::Core::Popups {

// The project-wide popup service. Popups live under the one canvas of a popup scene, which the service
// loads additively on the first request and unloads when the last popup has closed; a dimmer below the
// newest popup closes it (result false) when tapped.
//
// Requests that come while the scene is loading wait for that load; requests that come after the last
// close, while the scene is being unloaded, wait for the unload and load the scene again. Each gets its
// popup and its one result. Once the service is gone (its lifespan ends when its context is disposed), its
// waits stop and the close handlers it gave run nothing.
class PopupService : public IPopupService, public Engine::HasLifespan {
public:
    struct Settings {
        // Build index of the popup scene.
        int PopupSceneIndex = 0;

        // The template of the first entry whose root popup is of the requested kind. None: a
        // NullReferenceError "Popup With Type <full type name> not exist in config".
        template <class T>
        requires std::derived_from<T, Popup> T& GetPopupTemplate() const {
            return static_cast<T&>(GetPopupTemplate(PopupKind::Of<T>()));
        }
        Popup& GetPopupTemplate(const PopupKind& kind) const;

        const std::vector<Engine::TemplateRef<Popup>>& PopupTemplates() const { return _popupTemplates; }
        void SetPopupTemplates(std::vector<Engine::TemplateRef<Popup>> templates) {
            _popupTemplates = std::move(templates);
        }

        static void Describe(Engine::Schema<Settings>& schema) {
            schema.Field("PopupSceneIndex", &Settings::PopupSceneIndex)
                .Field("_popupTemplates", &Settings::_popupTemplates);
        }

    private:
        std::vector<Engine::TemplateRef<Popup>> _popupTemplates;
    };

    using Inject = Engine::Deps<Settings&>;
    explicit PopupService(Settings& settings);
    ~PopupService() override = default;
    PopupService(const PopupService&) = delete;
    PopupService& operator=(const PopupService&) = delete;

    using IPopupService::ShowPopup;
    void ShowPopup(const PopupKind& kind, PopupOpened onOpen, PopupClosed onClose,
                   CanvasSortOrder canvasSortOrder) override;

    // The open popups, oldest first.
    std::vector<Popup*> OpenPopups() const;
    // The popup scene's canvas and dimmer of the last load (empty before the first and once unloaded).
    Engine::Canvas* RootCanvas() const { return _root.Get(); }
    Concrete::BackgroundPopup* Background() const { return _background.Get(); }

private:
    Engine::Task<> AddPopupAsync(const Popup& popupTemplate, PopupOpened onOpen, PopupClosed onClose,
                                 CanvasSortOrder canvasSortOrder);
    Engine::Task<> LoadScene();
    void TakeSceneRoots(Engine::Scene& scene);
    void Popup_OnClosed(const Engine::Ref<Popup>& popup);
    void BackgrouundClosePopup();
    void UpdateBackgroundSiblingIndex();
    void DropDestroyedPopups();

    Settings& _settings;
    Engine::Ref<Engine::Canvas> _root;
    Engine::Ref<Concrete::BackgroundPopup> _background;
    std::vector<Engine::Ref<Popup>> _popups;
    bool _loading = false;
    std::shared_ptr<Engine::SceneOperation> _unloading;
};

}  // namespace Kelvadon::Core::Popups
