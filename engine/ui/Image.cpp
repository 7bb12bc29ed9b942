#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::SetSprite(Engine::Sprite* sprite) {
    if (_sprite.Get() == sprite) {
        return;
    }
    _sprite = sprite;
    // The sprite supplies the texture as well, so the material is marked along with the mesh.
    SetAllDirty();
}

void Image::SetType(ImageType type) {
    if (type == _type) {
        return;
    }
    _type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(Engine::FillMethod method) {
    if (method == _fillMethod) {
        return;
    }
    _fillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    if (std::isnan(amount)) {
        throw std::invalid_argument("Image.FillAmount: expected a number, got NaN");
    }
    if (amount == _fillAmount && std::signbit(amount) == std::signbit(_fillAmount)) {
        return;
    }
    _fillAmount = amount;
    SetVerticesDirty();
}

const Texture* Image::MainTexture() const {
    const Engine::Sprite* sprite = _sprite.Get();
    return sprite != nullptr ? sprite->GetTexture() : nullptr;
}

void Image::OnPopulateMesh(MeshBuilder& mesh) {
    if (_type == ImageType::Simple) {
        Graphic::OnPopulateMesh(mesh);
        return;
    }
    const float fill = std::clamp(_fillAmount, 0.0f, 1.0f);
    // Adds no quad; Rebuild has already emptied the mesh.
    if (fill <= 0.0f) {
        return;
    }
    const Rect rect = GetRectTransform().GetRect();
    glm::vec2 min = rect.Min();
    glm::vec2 max = rect.Max();
    glm::vec2 uvMax(1.0f, 1.0f);
    if (_fillMethod == Engine::FillMethod::Horizontal) {
        // Position and texture coordinate are cut by the same fraction, so the sprite is cropped,
        // not squeezed: at fill 0.25 a rectangle from -100 to 100 ends at -50, with u ending at
        // 0.25.
        max.x = min.x + rect.Width * fill;
        uvMax.x = fill;
    } else {
        max.y = min.y + rect.Height * fill;
        uvMax.y = fill;
    }
    const VertexColor color = ToVertexColor(Color());
    mesh.AddQuad({UIVertex{{min.x, min.y, 0.0f}, color, {0.0f, 0.0f, 0.0f, 0.0f}},
                  UIVertex{{min.x, max.y, 0.0f}, color, {0.0f, uvMax.y, 0.0f, 0.0f}},
                  UIVertex{{max.x, max.y, 0.0f}, color, {uvMax.x, uvMax.y, 0.0f, 0.0f}},
                  UIVertex{{max.x, min.y, 0.0f}, color, {uvMax.x, 0.0f, 0.0f, 0.0f}}});
}

}  // namespace Engine
