#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Texture.h"

namespace Engine {

// A picture for images and icons: a name and the texture it is cut from (none for a plain sprite).
// Sprites are designer assets, shared by reference and compared by identity.
class Sprite : public Object {
public:
    explicit Sprite(std::string name = {}, Texture* texture = nullptr)
        : Object(std::move(name)), _texture(texture) {}

    Texture* GetTexture() const { return _texture.Get(); }

private:
    Ref<Texture> _texture;
};

}  // namespace Engine
