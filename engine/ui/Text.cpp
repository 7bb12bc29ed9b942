/*
 * Stores a text's string; a real change marks the vertices dirty and reaches the trace if one is
 * on.
 */
#include "engine/ui/Text.h"

#include "engine/ui/ScreenTrace.h"

namespace Engine {

void Text::SetText(std::string text) {
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    SetVerticesDirty();
    if (ScreenTrace* trace = ScreenTrace::Find(GetRuntime())) {
        trace->TextChanged(*this);
    }
}

void Text::OnPopulateMesh(MeshBuilder& /*mesh*/) {}

}  // namespace Engine
