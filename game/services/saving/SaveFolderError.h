#pragma once

#include <stdexcept>
#include <string>

namespace Kelvadon::Core::SavingService {

// Thrown when the save cannot work in the persistent data folder at all (an entry in the way of its files),
// so that the run stops before play instead of losing its progress at every save.
class SaveFolderError : public std::runtime_error {
public:
    explicit SaveFolderError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Kelvadon::Core::SavingService
