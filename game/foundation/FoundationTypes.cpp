/*
 * Makes the foundation's components known to the type registry by name, so that data can create
 * them and call the listed methods. It has to run before anything looks those names up.
 */
#include "game/foundation/FoundationTypes.h"

#include "game/foundation/gizmos/GizmosCube.h"
#include "game/foundation/gizmos/GizmosSphere.h"
#include "game/foundation/inputs/KeyListener.h"
#include "game/foundation/physics/Ragdoll.h"
#include "game/foundation/pools/AutoReturnObject.h"
#include "game/foundation/sceneobjects/ToggleActive.h"
#include "game/foundation/transforms/PunchScaler.h"
#include "game/foundation/transforms/Rotatable.h"
#include "game/foundation/transforms/SyncWithCursor.h"
#include "game/foundation/transforms/billboards/CameraBillboardFull.h"

namespace Kelvadon::Utils {

void RegisterFoundationTypes(Engine::TypeRegistry& types) {
    // Each chained Method belongs to the component added at the head of its chain. The strings are
    // independent of the C++ names: renaming a class or method here must leave its string alone,
    // or data that uses the old name no longer matches.
    types.AddComponent<Physic::Ragdoll>("Ragdoll")
        .Method("Setup", &Physic::Ragdoll::Setup)
        .Method("ActivateRagdoll", &Physic::Ragdoll::ActivateRagdoll)
        .Method("DisableRagdoll", &Physic::Ragdoll::DisableRagdoll)
        .Method("Reload", &Physic::Ragdoll::Reload);
    types.AddComponent<Transforms::PunchScaler>("PunchScaler")
        .Method("Scale", &Transforms::PunchScaler::Scale);
    types.AddComponent<SceneObjects::ToggleActive>("ToggleActive")
        .Method("SwitchVisual", &SceneObjects::ToggleActive::SwitchVisual);
    // From here on the components are registered by name alone, so no method of theirs can be
    // called through the registry.
    types.AddComponent<Transforms::Rotatable>("Rotatable");
    types.AddComponent<Transforms::SyncWithCursor>("SyncWithCursor");
    types.AddComponent<Transforms::Billboards::CameraBillboardFull>("CameraBillboardFull");
    types.AddComponent<Inputs::KeyListener>("KeyListener");
    types.AddComponent<GizmoDrawing::GizmosCube>("GizmosCube");
    types.AddComponent<GizmoDrawing::GizmosSphere>("GizmosSphere");
    types.AddComponent<Pools::AutoReturnObject>("AutoReturnObject");
}

}  // namespace Kelvadon::Utils
