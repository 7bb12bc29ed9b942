#pragma once

namespace Engine {

class MeshBuilder;

// A component on a graphic's object that changes the graphic's mesh after the graphic has built it (effects
// such as shadows). Modifiers run in component order.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(MeshBuilder& mesh) = 0;
};

}  // namespace Engine
