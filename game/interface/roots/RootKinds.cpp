// The kinds designers pick for root-provider fields, under their display names.

#include "game/interface/roots/AnimatorRoot.h"
#include "game/interface/roots/CanvasGroupRoot.h"
#include "game/interface/roots/IRootProvider.h"
#include "game/interface/roots/RootBehaviorRouter.h"
#include "game/interface/roots/RootProvider.h"
#include "game/interface/roots/TransformRoot.h"

namespace Kelvadon::Core::UI {

// RootBehaviorRouter cannot be listed here: it derives from IRootProvider directly, not from
// RootProvider.
void Describe(Engine::KindSchema<RootProvider>& kinds) {
    kinds.Kind<CanvasGroupRoot>(CanvasGroupRoot::DisplayName)
        .Kind<AnimatorRoot>(AnimatorRoot::DisplayName)
        .Kind<TransformRoot>(TransformRoot::DisplayName);
}

// Repeats the three RootProvider kinds and adds the router. The two lists are independent, so a
// new kind meant for both sorts of field has to be added in both functions.
void Describe(Engine::KindSchema<IRootProvider>& kinds) {
    kinds.Kind<CanvasGroupRoot>(CanvasGroupRoot::DisplayName)
        .Kind<AnimatorRoot>(AnimatorRoot::DisplayName)
        .Kind<TransformRoot>(TransformRoot::DisplayName)
        .Kind<RootBehaviorRouter>(RootBehaviorRouter::DisplayName);
}

}  // namespace Kelvadon::Core::UI
