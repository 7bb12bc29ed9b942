/*
 * A press on the continue button runs NextLevel, which only schedules the close; no level is
 * loaded here.
 */
#include "game/interface/popups/concrete/WinPopup.h"

#include "game/interface/popups/concrete/PopupButtons.h"

namespace Kelvadon::Core::Popups::Concrete {

void WinPopup::OnAwake() {
    OnButtonClick(_continueButton, [this] { NextLevel(); });
}

void WinPopup::NextLevel() {
    CloseAfterRealtime(_exitDelay, true);
}

}  // namespace Kelvadon::Core::Popups::Concrete
