/*
 * Wires the two buttons on awake: one opens the address and leaves the popup open, the other
 * closes it with true.
 */
#include "game/interface/popups/concrete/EulaPopup.h"

#include "engine/core/Runtime.h"
#include "game/interface/popups/concrete/PopupButtons.h"

namespace Kelvadon::Core::Popups::Concrete {

void EulaPopup::OnAwake() {
    OnButtonClick(_openEulaButton, [this] { OpenURL(); });
    OnButtonClick(_acceptButton, [this] { Close(true); });
}

void EulaPopup::OpenURL() {
    GetRuntime().App().OpenUrl(_url);
}

}  // namespace Kelvadon::Core::Popups::Concrete
