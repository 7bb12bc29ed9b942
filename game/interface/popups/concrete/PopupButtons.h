#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Kelvadon::Core::Popups::Concrete {

// Adds `action` to the click listeners of a popup's button (a field its schema requires, so content always
// sets it).
void OnButtonClick(const Engine::Ref<Engine::Button>& button, std::function<void()> action);

}  // namespace Kelvadon::Core::Popups::Concrete
