#pragma once
// The format check: clang-format in dry-run mode with errors, against the .clang-format the
// files find above them (the repository's own for the project's sources).
#include <filesystem>
#include <string>
#include <vector>

namespace vorlix::conventions {

struct FormatReport {
  bool clean = false;
  std::string output;  // clang-format's messages: each file and line that is off
};

// Checks `files` (relative to `root`) with the clang-format program at `clang_format`.
FormatReport CheckFormat(const std::string& clang_format, const std::filesystem::path& root,
                         const std::vector<std::string>& files);

}  // namespace vorlix::conventions
