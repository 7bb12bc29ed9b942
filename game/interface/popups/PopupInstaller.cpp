/*
 * Walks the listed references in order and queues each component that still resolves, passing over
 * the empty entries.
 */
#include "game/interface/popups/PopupInstaller.h"

#include "engine/di/DiContainer.h"

namespace Kelvadon::Core::Popups {

void PopupInstaller::InstallBindings() {
    for (const Engine::Ref<Engine::Component>& entry : ObjectToInject) {
        if (Engine::Component* component = entry.Get()) {
            Container().QueueForInject(*component);
        }
    }
}

}  // namespace Kelvadon::Core::Popups
