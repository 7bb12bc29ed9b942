#include "game/interface/popups/concrete/PopupButtons.h"

#include <utility>

namespace Kelvadon::Core::Popups::Concrete {

void OnButtonClick(const Engine::Ref<Engine::Button>& button, std::function<void()> action) {
    // The button belongs to the popup: the action lives as long as both.
    button->OnClick().SubscribeForever(std::move(action));
}

}  // namespace Kelvadon::Core::Popups::Concrete
