#pragma once

#include "engine/di/Installer.h"

namespace Engine {

// Installs the container's own signal bus, on which signals are then declared:
//
//     Container().Install<Engine::SignalBusInstaller>();
//     Container().DeclareSignal<LevelCleared>();
class SignalBusInstaller : public Installer {
public:
    void InstallBindings() override { Container().InstallSignalBus(); }
};

}  // namespace Engine
