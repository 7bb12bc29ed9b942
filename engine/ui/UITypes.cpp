/*
 * Makes the interface layer's components and assets available to content by name. Content refers
 * to the strings given here, so changing one breaks the files that use it, while renaming the C++
 * class alone does not.
 */
#include "engine/ui/UITypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace Engine {

void RegisterUITypes(TypeRegistry& types) {
    types.AddComponent<RectTransform>("RectTransform");
    types.AddComponent<Canvas>("Canvas");
    types.AddComponent<CanvasGroup>("CanvasGroup");
    types.AddComponent<Image>("Image");
    types.AddComponent<Text>("Text");
    types.AddComponent<Button>("Button");
    types.AddComponent<Shadow>("Shadow");
    types.AddComponent<Joystick>("Joystick");
    types.AddAsset<Texture>("Texture");
    types.AddAsset<Sprite>("Sprite");
}

}  // namespace Engine
