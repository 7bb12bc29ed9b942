#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/EnumSchema.h"
#include "engine/data/Schema.h"
#include "game/foundation/gizmos/IDebugDraw.h"

namespace Kelvadon::Utils::GizmoDrawing {

// A debug shape of its object, drawn by a designer tool: in the pass for all objects when the mode has
// AlwaysDraw, in the pass for the selected objects when it has SelectedDraw.
class GizmoDrawer : public Engine::Behaviour {
public:
    enum class ExecutionMode : int {
        AlwaysDraw = 1,
        SelectedDraw = 2,
    };
    friend void Describe(Engine::EnumSchema<ExecutionMode>& schema) {
        schema.Value("AlwaysDraw", ExecutionMode::AlwaysDraw)
            .Value("SelectedDraw", ExecutionMode::SelectedDraw);
    }

    // The tool's passes.
    void DrawGizmos(IDebugDraw& draw) {
        if (Has(ExecutionMode::AlwaysDraw)) {
            Draw(draw);
        }
    }
    void DrawGizmosSelected(IDebugDraw& draw) {
        if (Has(ExecutionMode::SelectedDraw)) {
            Draw(draw);
        }
    }

    ExecutionMode Mode() const { return _mode; }

    static void Describe(Engine::Schema<GizmoDrawer>& schema) { schema.Field("_mode", &GizmoDrawer::_mode); }

protected:
    GizmoDrawer() = default;

    virtual void Draw(IDebugDraw& draw) = 0;

    ExecutionMode _mode{};

private:
    bool Has(ExecutionMode flag) const { return (static_cast<int>(_mode) & static_cast<int>(flag)) != 0; }
};

}  // namespace Kelvadon::Utils::GizmoDrawing
