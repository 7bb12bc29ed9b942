#pragma once

#include "engine/data/TypeRegistry.h"

namespace Kelvadon::Utils {

// Registers the scene components of the foundation under their class names, with the methods designer
// events and designer commands call: Ragdoll (Setup, ActivateRagdoll, DisableRagdoll, Reload), PunchScaler
// (Scale), ToggleActive (SwitchVisual), and the components without methods (Rotatable, SyncWithCursor,
// CameraBillboardFull, KeyListener, GizmosCube, GizmosSphere, AutoReturnObject).
void RegisterFoundationTypes(Engine::TypeRegistry& types);

}  // namespace Kelvadon::Utils
