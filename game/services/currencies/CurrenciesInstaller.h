#pragma once

#include "engine/di/Installer.h"

namespace Kelvadon::Core::CurrencySystem {

// Binds CurrencyManager to its interfaces and to itself, single, created on first use.
class CurrenciesInstaller final : public Engine::Installer {
public:
    void InstallBindings() override;
};

}  // namespace Kelvadon::Core::CurrencySystem
