#pragma once

#include "game/interface/roots/RootProvider.h"

namespace Kelvadon::Core::UI {

// Base of the root kinds that work on the interface layer's components.
class UIRootProvider : public RootProvider {};

}  // namespace Kelvadon::Core::UI
