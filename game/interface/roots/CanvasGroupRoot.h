#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/ui/CanvasGroup.h"
#include "game/interface/roots/UIRootProvider.h"

namespace Kelvadon::Core::UI {

// A root shown and hidden by fading a canvas group's opacity between MinValue and MaxValue; the group's
// object is the root. It counts as shown while the root is active itself and the opacity is (approximately)
// MaxValue, so a root in the middle of a fade counts as not shown.
class CanvasGroupRoot : public UIRootProvider {
public:
    static constexpr const char* DisplayName = "Canvas Group";

    bool IsActive() const override;
    Engine::SceneObject* Root() const override;
    // When invalid: the first canvas group on `parent` or its active descendants.
    void Reset(Engine::SceneObject& parent) override;
    bool IsValid() const override;

    float MinValue() const { return _minMaxValues.x; }
    float MaxValue() const { return _minMaxValues.y; }
    float AnimationDuration() const { return _animationDuration; }
    Engine::CanvasGroup* Group() const { return _canvasGroup.Get(); }

    static void Describe(Engine::Schema<CanvasGroupRoot>& schema) {
        schema.Field("_canvasGroup", &CanvasGroupRoot::_canvasGroup)
            .Field("_minMaxValues", &CanvasGroupRoot::_minMaxValues)
            .Field("_animationDuration", &CanvasGroupRoot::_animationDuration);
    }

protected:
    void ShowOverride(std::function<void()> onComplete) override;
    void HideOverride(std::function<void()> onComplete) override;
    void OnEnabled(std::function<void()> onComplete) override;
    void OnDisabled(std::function<void()> onComplete) override;

private:
    Engine::CanvasGroup& RequireGroup() const;

    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    glm::vec2 _minMaxValues{0.0f, 1.0f};  // designers choose both within 0 to 1
    float _animationDuration = 0.2f;      // designers choose it within 0 to 1
};

}  // namespace Kelvadon::Core::UI
