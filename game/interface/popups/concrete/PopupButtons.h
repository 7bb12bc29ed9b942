#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/interface/popups/Popup.h"

namespace Kelvadon::Core::Popups::Concrete {

// Adds `action` to the click listeners of a popup's button; a button left unset is a NullReferenceError
// naming the popup's object and the field.
void OnButtonClick(Popup& popup, const Engine::Ref<Engine::Button>& button, std::string_view field,
                   std::function<void()> action);

}  // namespace Kelvadon::Core::Popups::Concrete
