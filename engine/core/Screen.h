#pragma once

namespace Engine {

// The size of the screen in pixels; a portrait phone screen unless the launcher says otherwise.
class Screen {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }

private:
    int _width = 1080;
    int _height = 1920;
};

}  // namespace Engine
