#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/data/ObjectCodecs.h"
#include "engine/data/Schema.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

// Draws a copy of its graphic's mesh behind it, moved by the effect distance and painted in the effect
// colour.
class Shadow : public UIBehaviour, public IMeshModifier {
public:
    Shadow() = default;

    const Engine::Color& EffectColor() const { return _effectColor; }
    void SetEffectColor(const Engine::Color& color);
    glm::vec2 EffectDistance() const { return _effectDistance; }
    void SetEffectDistance(glm::vec2 distance);
    // Whether the shadow's opacity is also scaled by each vertex's own opacity. Default true.
    bool UseGraphicAlpha() const { return _useGraphicAlpha; }
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(MeshBuilder& mesh) override;

    static void Describe(Schema<Shadow>& schema) {
        schema.Field("EffectColor", &Shadow::_effectColor)
            .Field("EffectDistance", &Shadow::_effectDistance)
            .Field("UseGraphicAlpha", &Shadow::_useGraphicAlpha);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void MarkGraphicDirty();

    Engine::Color _effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 _effectDistance{1.0f, -1.0f};
    bool _useGraphicAlpha = true;
};

}  // namespace Engine
