#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/ui/Button.h"
#include "game/interface/popups/Popup.h"

namespace Kelvadon::Core::Popups::Concrete {

// Shown when a level is won; its continue button closes it with true after _exitDelay seconds of real
// time (each press starts one more wait; the first to end closes it).
class WinPopup : public Popup {
public:
    void NextLevel();

    static void Describe(Engine::Schema<WinPopup>& schema) {
        schema.Inherit<Popup>()
            .Required("_continueButton", &WinPopup::_continueButton)
            .Field("_exitDelay", &WinPopup::_exitDelay);
    }

protected:
    void OnAwake() override;

private:
    Engine::Ref<Engine::Button> _continueButton;
    float _exitDelay = 1.0f;
};

}  // namespace Kelvadon::Core::Popups::Concrete
