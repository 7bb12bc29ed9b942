#pragma once

#include "engine/data/TypeRegistry.h"

namespace Kelvadon::Core {

// Registers the interface components under their class names, with the methods designer events and
// animation events call: RootBehavior (Show, Hide, ShowInstantly), AnimatedActionRouter (OnStarted,
// OnCompleted), DelayedActionRouter, BackgroundPopup, EulaPopup (OpenURL, Close), StartGamePopup (Close),
// WinPopup (NextLevel, Close), LosePopup (RestartLevel, Close) and PopupInstaller, the counters
// (DigitalCounterByStep, DigitalCounterByTime, DirectCounterView, FallingCounter, FallingText), the currency
// presenters (CurrencyPresenter, CurrencyGainPresenter with Init and Play) and the element disablers
// (ButtonDisabler with NormalState and DisableState, ImageColorDisabler, ImageSpriteDisabler,
// ShadowColorDisabler, TextColorDisabler), the interface particles (UIParticleSystem, UIParticleAttractor)
// and the heads-up display (GameUIInstaller, GameUIHandler, UnitCounterView, EnemyCounterView,
// HeroSelectingPresenter, HeroButton, PlayerDamageIndicator). A popup's Close method closes it with the
// result true.
void RegisterInterfaceTypes(Engine::TypeRegistry& types);

}  // namespace Kelvadon::Core
