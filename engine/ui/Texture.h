#pragma once

#include "engine/data/Asset.h"
#include "engine/data/Schema.h"

namespace Engine {

// An image a graphic draws with: a designer asset of which the interface layer keeps the identity and the
// pixel size; pixels belong to whatever draws frames.
class Texture : public Asset {
public:
    Texture() = default;
    Texture(int width, int height) : _width(width), _height(height) {}

    int Width() const { return _width; }
    int Height() const { return _height; }

    static void Describe(Schema<Texture>& schema) {
        schema.Field("Width", &Texture::_width).Field("Height", &Texture::_height);
    }

private:
    int _width = 0;
    int _height = 0;
};

}  // namespace Engine
