#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/Schema.h"
#include "engine/di/ComponentInstaller.h"

namespace Kelvadon::Core::Popups {

// An installer component that hands the components it lists to its context's container for injection.
class PopupInstaller : public Engine::ComponentInstaller {
public:
    PopupInstaller() = default;
    PopupInstaller(const PopupInstaller& other) = default;

    std::vector<Engine::Ref<Engine::Component>> ObjectToInject;

    // Queues every listed component (that still exists) for injection by the running container.
    void InstallBindings() override;

    static void Describe(Engine::Schema<PopupInstaller>& schema) {
        schema.Field("ObjectToInject", &PopupInstaller::ObjectToInject);
    }
};

}  // namespace Kelvadon::Core::Popups
