#pragma once

#include <string>

#include "engine/core/Object.h"

namespace Engine {

// An image a graphic draws with. The interface layer keeps only its identity, name and pixel size; pixels
// belong to whatever draws frames.
class Texture : public Object {
public:
    explicit Texture(std::string name = {}, int width = 0, int height = 0)
        : Object(std::move(name)), _width(width), _height(height) {}

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    int _width;
    int _height;
};

}  // namespace Engine
