#include "tests/conventions/format_check.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace vorlix::conventions {

namespace {

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // Each single quote closes the quoting, adds an escaped quote and reopens it, so it's becomes
  // 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

FormatReport CheckFormat(const std::string& clang_format, const std::filesystem::path& root,
                         const std::vector<std::string>& files) {
  if (clang_format.empty()) return {false, "clang-format was not found; tools/setup.sh installs it"};
  std::string command =
      "cd " + ShellQuoted(root.string()) + " && " + ShellQuoted(clang_format) + " --dry-run --Werror --style=file";
  for (const std::string& file : files) command += " " + ShellQuoted(file);
  command += " 2>&1";

  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {false, "cannot start " + clang_format};
  FormatReport report;
  std::array<char, 4096> buffer{};
  std::size_t count = 0;
  while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) report.output.append(buffer.data(), count);
  const int status = pclose(pipe);
  // A failed wait (-1) or a death by a signal counts as not clean, just as a nonzero exit status
  // does.
  report.clean = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return report;
}

}  // namespace vorlix::conventions
