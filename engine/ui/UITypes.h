#pragma once

#include "engine/data/TypeRegistry.h"

namespace Engine {

// Registers the interface layer's component types (RectTransform, Canvas, CanvasGroup, Image, Text, Button,
// Shadow, Joystick) and designer asset types (Sprite, Texture) under those names, for content to use.
void RegisterUITypes(TypeRegistry& types);

}  // namespace Engine
