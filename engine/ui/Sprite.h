#pragma once

#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/Texture.h"

namespace Engine {

// A picture for images and icons, cut from a texture (none for a plain sprite). Sprites are designer
// assets, shared by reference and compared by identity.
class Sprite : public Asset {
public:
    Sprite() = default;
    explicit Sprite(Texture* texture) : _texture(texture) {}

    Texture* GetTexture() const { return _texture.Get(); }

    static void Describe(Schema<Sprite>& schema) { schema.Field("Texture", &Sprite::_texture); }

private:
    Ref<Texture> _texture;
};

}  // namespace Engine
