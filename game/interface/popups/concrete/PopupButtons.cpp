#include "game/interface/popups/concrete/PopupButtons.h"

#include <string>
#include <utility>

#include "engine/core/NullReferenceError.h"

namespace Kelvadon::Core::Popups::Concrete {

void OnButtonClick(Popup& popup, const Engine::Ref<Engine::Button>& button, std::string_view field,
                   std::function<void()> action) {
    Engine::Button* target = button.Get();
    if (target == nullptr) {
        throw Engine::NullReferenceError(popup.GetSceneObject().Name() + ": " + std::string(field) +
                                         " is not set");
    }
    // The button belongs to the popup: the action lives as long as both.
    target->OnClick().SubscribeForever(std::move(action));
}

}  // namespace Kelvadon::Core::Popups::Concrete
