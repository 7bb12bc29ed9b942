#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/ui/Button.h"
#include "game/interface/popups/Popup.h"

namespace Kelvadon::Core::Popups::Concrete {

// Shown when the robot has died; its close button closes it with true after _exitDelay seconds of real
// time (each press starts one more wait; the first to end closes it).
class LosePopup : public Popup {
public:
    void RestartLevel();

    static void Describe(Engine::Schema<LosePopup>& schema) {
        schema.Inherit<Popup>()
            .Required("_closeButton", &LosePopup::_closeButton)
            .Field("_exitDelay", &LosePopup::_exitDelay);
    }

protected:
    void OnAwake() override;

private:
    Engine::Ref<Engine::Button> _closeButton;
    float _exitDelay = 2.0f;
};

}  // namespace Kelvadon::Core::Popups::Concrete
