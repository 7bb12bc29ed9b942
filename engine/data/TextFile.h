#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// The whole content of a file. Throws DataError naming `file` (the path as messages show it) when there is
// no such file, when it is a folder or when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& path, const std::string& file);

}  // namespace Engine
