#include "model/files/model_file_names.h"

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

std::string InvalidFormatMessage(std::string_view fileName) {
  return FormatText("Invalid format of file %.*s.", static_cast<int>(fileName.size()), fileName.data());
}

ModelFileResult InvalidFormat(std::string_view fileName, std::string detail, int position) {
  return ModelFileResult::Failure(InvalidFormatMessage(fileName), std::move(detail), position);
}

}  // namespace vorlix
