#include "engine/ui/Text.h"

namespace Engine {

void Text::SetText(std::string text) {
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    SetVerticesDirty();
}

void Text::OnPopulateMesh(MeshBuilder& /*mesh*/) {}

}  // namespace Engine
