#pragma once

#include "engine/data/Schema.h"
#include "game/interface/popups/Popup.h"

namespace Kelvadon::Core::Popups::Concrete {

// Shown before a level starts. It has no behaviour of its own: a control of its template calls
// StartGamePopup.Close (result true), or the dimmer closes it (false).
class StartGamePopup : public Popup {
public:
    static void Describe(Engine::Schema<StartGamePopup>& schema) { schema.Inherit<Popup>(); }
};

}  // namespace Kelvadon::Core::Popups::Concrete
