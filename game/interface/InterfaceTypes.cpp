/*
 * Fills the given type registry with the interface components, pairing a string name with a C++
 * type and, for some of them, with methods that can be called by name. RegisterInterfaceTypes is
 * the way in: it enters the roots and popups itself, then passes the same registry to two helpers
 * local to this file, one for counters, currency, disablers and particles and one for the heads-up
 * display. The strings are written by hand, so renaming a class leaves its registered name as it
 * was, and anything that looks a component up by name depends on the string.
 */
#include "game/interface/InterfaceTypes.h"

#include "game/interface/counters/DigitalCounterByStep.h"
#include "game/interface/counters/DigitalCounterByTime.h"
#include "game/interface/counters/DirectCounterView.h"
#include "game/interface/counters/FallingCounter.h"
#include "game/interface/counters/FallingText.h"
#include "game/interface/currency/CurrencyGainPresenter.h"
#include "game/interface/currency/CurrencyPresenter.h"
#include "game/interface/disablers/ButtonDisabler.h"
#include "game/interface/disablers/ImageColorDisabler.h"
#include "game/interface/disablers/ImageSpriteDisabler.h"
#include "game/interface/disablers/ShadowColorDisabler.h"
#include "game/interface/disablers/TextColorDisabler.h"
#include "game/interface/hud/EnemyCounterView.h"
#include "game/interface/hud/GameUIHandler.h"
#include "game/interface/hud/GameUIInstaller.h"
#include "game/interface/hud/HeroButton.h"
#include "game/interface/hud/HeroSelectingPresenter.h"
#include "game/interface/hud/PlayerDamageIndicator.h"
#include "game/interface/hud/UnitCounterView.h"
#include "game/interface/particles/UIParticleAttractor.h"
#include "game/interface/particles/UIParticleSystem.h"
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

namespace {

// The using directives stay inside the function, so the short names they open up do not leak into
// the other registration functions, which work with different UI namespaces.
void RegisterCountersAndDisablers(Engine::TypeRegistry& types) {
    using namespace Utils::UI;
    using namespace Utils::UI::ElementDisabler;
    // CounterViewBase is abstract and has no entry of its own. The counters pull its Prefix and
    // Postfix fields in through Inherit in their own Describe.
    types.AddComponent<Counters::DigitalCounterByStep>("DigitalCounterByStep");
    types.AddComponent<Counters::DigitalCounterByTime>("DigitalCounterByTime");
    types.AddComponent<Counters::DirectCounterView>("DirectCounterView");
    types.AddComponent<Counters::FallingCounter>("FallingCounter");
    // FallingCounter looks for this component on each copy of its template and throws when there
    // is none, so the two types belong together.
    types.AddComponent<Counters::FallingText>("FallingText");
    types.AddComponent<CurrencySystem::UI::CurrencyPresenter>("CurrencyPresenter");
    // Init stores the amount that Play later spreads and credits. An event that calls Play without
    // an earlier Init plays a gain of 0.
    types.AddComponent<CurrencyGainPresenter>("CurrencyGainPresenter")
        .Method("Init", &CurrencyGainPresenter::Init)
        .Method("Play", &CurrencyGainPresenter::Play);
    types.AddComponent<ButtonDisabler>("ButtonDisabler")
        .Method("NormalState", &ButtonDisabler::NormalState)
        .Method("DisableState", &ButtonDisabler::DisableState);
    types.AddComponent<ImageColorDisabler>("ImageColorDisabler");
    types.AddComponent<ImageSpriteDisabler>("ImageSpriteDisabler");
    types.AddComponent<ShadowColorDisabler>("ShadowColorDisabler");
    types.AddComponent<TextColorDisabler>("TextColorDisabler");
    types.AddComponent<Misc::UIParticles::UIParticleSystem>("UIParticleSystem");
    types.AddComponent<Misc::UIParticles::UIParticleAttractor>("UIParticleAttractor");
}

// None of these types exposes a method by name, so each entry is just a name and a type.
void RegisterHud(Engine::TypeRegistry& types) {
    using namespace Game::UI;
    types.AddComponent<GameUIInstaller>("GameUIInstaller");
    types.AddComponent<GameUIHandler>("GameUIHandler");
    types.AddComponent<UnitCounterView>("UnitCounterView");
    types.AddComponent<EnemyCounterView>("EnemyCounterView");
    types.AddComponent<HeroSelectingPresenter>("HeroSelectingPresenter");
    types.AddComponent<HeroButton>("HeroButton");
    types.AddComponent<PlayerDamageIndicator>("PlayerDamageIndicator");
}

}  // namespace

void RegisterInterfaceTypes(Engine::TypeRegistry& types) {
    using namespace Popups::Concrete;
    using UI::RootBehavior;
    using CloseMethod = void (Popups::Popup::*)();
    // The explicit pointer type selects the Close that takes no arguments. The constant belongs to
    // the base class Popup, and the four popups that offer Close share it.
    constexpr CloseMethod close = &Popups::Popup::Close;

    // The casts select the Show and Hide without parameters. ShowInstantly can go without a cast
    // only while it has a single overload.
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
    RegisterCountersAndDisablers(types);
    RegisterHud(types);
}

}  // namespace Kelvadon::Core
