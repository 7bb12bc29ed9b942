#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/Sprite.h"

namespace Engine {

enum class ImageType {
    // The sprite over the whole rectangle.
    Simple,
    // Only the part given by the fill amount, growing along the fill method.
    Filled,
};

enum class FillMethod {
    // From the left edge to the right.
    Horizontal,
    // From the bottom edge to the top.
    Vertical,
};

inline void Describe(EnumSchema<ImageType>& schema) {
    schema.Value("Simple", ImageType::Simple).Value("Filled", ImageType::Filled);
}

inline void Describe(EnumSchema<FillMethod>& schema) {
    schema.Value("Horizontal", FillMethod::Horizontal).Value("Vertical", FillMethod::Vertical);
}

// A graphic that shows a sprite tinted by its colour, whole or filled in part (bars).
class Image : public MaskableGraphic {
public:
    Image() = default;

    Engine::Sprite* Sprite() const { return _sprite.Get(); }
    void SetSprite(Engine::Sprite* sprite);

    ImageType Type() const { return _type; }
    void SetType(ImageType type);
    Engine::FillMethod FillMethod() const { return _fillMethod; }
    void SetFillMethod(Engine::FillMethod method);
    // The fraction shown when filled. Kept as set; the drawn part is clamped to 0..1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // The sprite's texture, if any.
    const Texture* MainTexture() const override;

    static void Describe(Schema<Image>& schema) {
        schema.Inherit<Graphic>()
            .Field("Sprite", &Image::_sprite)
            .Field("Type", &Image::_type)
            .Field("FillMethod", &Image::_fillMethod)
            .Field("FillAmount", &Image::_fillAmount);
    }

protected:
    void OnPopulateMesh(MeshBuilder& mesh) override;

private:
    Ref<Engine::Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    Engine::FillMethod _fillMethod = Engine::FillMethod::Horizontal;
    float _fillAmount = 1.0f;
};

}  // namespace Engine
