#pragma once

namespace Kelvadon::Core::SavingService {

class ISaveService {
public:
    virtual ~ISaveService() = default;
    // Writes the whole profile.
    virtual void SaveAll() = 0;
};

}  // namespace Kelvadon::Core::SavingService
