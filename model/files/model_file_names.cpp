/*
 * Builds the ModelFileResult failures that file readers and writers hand back. Two kinds are
 * built: "Can not load" with a reason taken from the file system, and "Invalid format" with the
 * caller's detail and position.
 */
#include "model/files/model_file_names.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/core/number_text.h"

namespace vorlix {

ModelFileResult ModelFileResult::Failure(std::string message, std::string detail, int position) {
  ModelFileResult result;
  result.ok = false;
  result.message = std::move(message);
  result.detail = std::move(detail);
  result.position = position;
  return result;
}

std::string UnreadableFileReason(const std::string& path) {
  std::error_code error;
  // The error_code overload reports failures through error instead of throwing, so a missing path
  // simply yields not_found.
  const std::filesystem::file_type type = std::filesystem::status(path, error).type();
  if (type == std::filesystem::file_type::not_found) return "No such file exists.";
  if (type == std::filesystem::file_type::directory) return "It is a folder, not a file.";
  // errno is cleared first so that a stale value from an earlier call is not reported as fopen's
  // reason.
  errno = 0;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
    return {};
  }
  // If fopen set no errno, the code from the status call is used instead.
  const int code = errno != 0 ? errno : error.value();
  return "The file can not be opened: " + std::error_code(code, std::generic_category()).message() + ".";
}

ModelFileResult CannotLoad(const std::string& path, std::string otherwise) {
  std::string reason = UnreadableFileReason(path);
  // The file-system reason comes first; `otherwise` is shown only when the file opens, that is,
  // when it was read in part.
  return ModelFileResult::Failure(FormatText("Can not load %s", path.c_str()),
                                  reason.empty() ? std::move(otherwise) : std::move(reason));
}

std::string InvalidFormatMessage(std::string_view fileName) {
  // A string_view need not end in a null character, so its length is passed explicitly through
  // %.*s.
  return FormatText("Invalid format of file %.*s.", static_cast<int>(fileName.size()), fileName.data());
}

ModelFileResult InvalidFormat(std::string_view fileName, std::string detail, int position) {
  return ModelFileResult::Failure(InvalidFormatMessage(fileName), std::move(detail), position);
}

}  // namespace vorlix
