/*
 * Walks the tree below a root for .h and .cpp files, leaving out hidden folders and folders
 * holding CMakeCache.txt, along with everything inside them. It returns the files' root-relative
 * paths with forward slashes, sorted, and ReadSources then loads each listed file whole.
 */
#include "tests/conventions/source_tree.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vorlix::conventions {

namespace fs = std::filesystem;

namespace {

bool IsSkippedFolder(const fs::path& folder) {
  const std::string name = folder.filename().string();
  return name.starts_with(".") || fs::exists(folder / "CMakeCache.txt");
}

bool IsSource(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".h" || extension == ".cpp";
}

}  // namespace

std::vector<std::string> ListSourcePaths(const fs::path& root) {
  std::vector<std::string> paths;
  for (auto entry = fs::recursive_directory_iterator(root); entry != fs::recursive_directory_iterator(); ++entry) {
    if (entry->is_directory() && IsSkippedFolder(entry->path())) {
      // Stops the walk from entering this folder while it carries on with the folder's siblings.
      entry.disable_recursion_pending();
    } else if (entry->is_regular_file() && IsSource(entry->path())) {
      paths.push_back(fs::relative(entry->path(), root).generic_string());
    }
  }
  // Sorting makes the order independent of the order in which the file system lists entries.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::vector<SourceFile> ReadSources(const fs::path& root) {
  std::vector<SourceFile> files;
  for (std::string& path : ListSourcePaths(root)) {
    std::ifstream stream(root / path, std::ios::binary);
    // An unreadable file throws rather than being dropped from the set.
    if (!stream) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << stream.rdbuf();
    files.push_back({std::move(path), text.str()});
  }
  return files;
}

}  // namespace vorlix::conventions
