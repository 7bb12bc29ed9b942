#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IPointerDownHandler.h"

namespace Kelvadon::Core::Popups::Concrete {

// The dimmer of the popup scene: darkens what lies behind the popups and reports taps on it.
class BackgroundPopup : public Engine::Behaviour, public Engine::IPointerDownHandler {
public:
    // Runs on every pointer down on the dimmer.
    Engine::Event<> ClickCallback;

    // Fades the group from its current opacity to _endOpacity over _showDuration.
    void OnOpen();
    // Fades it to 0 over _hideDuration. Neither fade stops the other.
    void OnClose();

    void OnPointerDown(Engine::PointerEventData& eventData) override;

    static void Describe(Engine::Schema<BackgroundPopup>& schema) {
        schema.Required("_canvasGroup", &BackgroundPopup::_canvasGroup)
            .Field("_endOpacity", &BackgroundPopup::_endOpacity)
            .Field("_showDuration", &BackgroundPopup::_showDuration)
            .Field("_hideDuration", &BackgroundPopup::_hideDuration);
    }

private:
    Engine::CanvasGroup& RequireGroup() const;

    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    float _endOpacity = 0.0f;
    float _showDuration = 0.0f;
    float _hideDuration = 0.0f;
};

}  // namespace Kelvadon::Core::Popups::Concrete
