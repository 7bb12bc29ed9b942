/*
 * A press on the close button runs RestartLevel, which only schedules the close; no level is
 * reloaded here.
 */
#include "game/interface/popups/concrete/LosePopup.h"

#include "game/interface/popups/concrete/PopupButtons.h"

namespace Kelvadon::Core::Popups::Concrete {

void LosePopup::OnAwake() {
    OnButtonClick(_closeButton, [this] { RestartLevel(); });
}

void LosePopup::RestartLevel() {
    CloseAfterRealtime(_exitDelay, true);
}

}  // namespace Kelvadon::Core::Popups::Concrete
