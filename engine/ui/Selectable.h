#pragma once

#include "engine/data/Schema.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

// Base of the controls the player uses (buttons). A control can be switched off with its interactable flag,
// and canvas groups above it can switch off a whole subtree.
class Selectable : public UIBehaviour {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;

    static void Describe(Schema<Selectable>& schema) {
        schema.Field("Interactable", &Selectable::_interactable);
    }

protected:
    Selectable() = default;

private:
    bool _interactable = true;
};

}  // namespace Engine
