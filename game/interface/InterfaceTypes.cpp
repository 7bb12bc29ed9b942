#include "game/interface/InterfaceTypes.h"

#include "game/interface/popups/PopupInstaller.h"
#include "game/interface/popups/concrete/BackgroundPopup.h"
#include "game/interface/popups/concrete/EulaPopup.h"
#include "game/interface/popups/concrete/LosePopup.h"
#include "game/interface/popups/concrete/StartGamePopup.h"
#include "game/interface/popups/concrete/WinPopup.h"
#include "game/interface/roots/AnimatedActionRouter.h"
#include "game/interface/roots/DelayedActionRouter.h"
#include "game/interface/roots/RootBehavior.h"

namespace Kelvadon::Core {

void RegisterInterfaceTypes(Engine::TypeRegistry& types) {
    using namespace Popups::Concrete;
    using UI::RootBehavior;
    using CloseMethod = void (Popups::Popup::*)();
    constexpr CloseMethod close = &Popups::Popup::Close;

    types.AddComponent<RootBehavior>("RootBehavior")
        .Method("Show", static_cast<void (RootBehavior::*)()>(&RootBehavior::Show))
        .Method("Hide", static_cast<void (RootBehavior::*)()>(&RootBehavior::Hide))
        .Method("ShowInstantly", &RootBehavior::ShowInstantly);
    types.AddComponent<UI::AnimatedActionRouter>("AnimatedActionRouter")
        .Method("OnStarted", &UI::AnimatedActionRouter::OnStarted)
        .Method("OnCompleted", &UI::AnimatedActionRouter::OnCompleted);
    types.AddComponent<UI::DelayedActionRouter>("DelayedActionRouter");
    types.AddComponent<BackgroundPopup>("BackgroundPopup");
    types.AddComponent<EulaPopup>("EulaPopup").Method("OpenURL", &EulaPopup::OpenURL).Method("Close", close);
    types.AddComponent<StartGamePopup>("StartGamePopup").Method("Close", close);
    types.AddComponent<WinPopup>("WinPopup").Method("NextLevel", &WinPopup::NextLevel).Method("Close", close);
    types.AddComponent<LosePopup>("LosePopup")
        .Method("RestartLevel", &LosePopup::RestartLevel)
        .Method("Close", close);
    types.AddComponent<Popups::PopupInstaller>("PopupInstaller");
}

}  // namespace Kelvadon::Core
