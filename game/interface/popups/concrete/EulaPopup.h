#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/ui/Button.h"
#include "game/interface/popups/Popup.h"

namespace Kelvadon::Core::Popups::Concrete {

// The end-user agreement: a link that opens the agreement's address and an accept button (result true).
class EulaPopup : public Popup {
public:
    // Opens _url with the system's opener; only http and https addresses are opened (anything else is
    // refused with an error line).
    void OpenURL();

    const std::string& Url() const { return _url; }

    static void Describe(Engine::Schema<EulaPopup>& schema) {
        schema.Inherit<Popup>()
            .Field("_url", &EulaPopup::_url)
            .Required("_openEulaButton", &EulaPopup::_openEulaButton)
            .Required("_acceptButton", &EulaPopup::_acceptButton);
    }

protected:
    void OnAwake() override;

private:
    std::string _url;
    Engine::Ref<Engine::Button> _openEulaButton;
    Engine::Ref<Engine::Button> _acceptButton;
};

}  // namespace Kelvadon::Core::Popups::Concrete
