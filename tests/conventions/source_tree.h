#pragma once
// The project's own C++ sources, as the convention checks see them.
#include <filesystem>
#include <string>
#include <vector>

namespace vorlix::conventions {

struct SourceFile {
  std::string path;  // relative to the source root, with "/" separators
  std::string text;
};

// Every .h and .cpp below `root`, sorted by path. Hidden folders and build trees (any folder
// holding a CMakeCache.txt) are not the project's sources and are left out.
std::vector<std::string> ListSourcePaths(const std::filesystem::path& root);

// The files of ListSourcePaths with their text.
std::vector<SourceFile> ReadSources(const std::filesystem::path& root);

}  // namespace vorlix::conventions
