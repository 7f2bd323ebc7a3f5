#pragma once
// What the three model file formats share: the outcome a reader or writer hands back to
// its caller. Readers never show anything themselves; the caller decides how to show a
// failure. (The current file name and the model comment belong to the document.)
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

// Outcome of reading or writing a model file. On failure `message` is the text for the
// user ("Invalid format of file %s." for a malformed file) and `detail` says what was
// wrong where (line or record number), for the log or a second line of the message.
struct ModelFileResult {
  bool ok = true;
  std::string message;
  std::string detail;
  int position = 0;  // 1-based line (text formats) or record (".vxq") where it went wrong; 0: none
  // After a successful read: what the model passed over or took in part (each a line for the
  // memo), so that nothing in the file is dropped without a word.
  std::vector<std::string> notes;

  static ModelFileResult Success() { return {}; }
  static ModelFileResult Failure(std::string message, std::string detail = {}, int position = 0);
  explicit operator bool() const { return ok; }
  // What the user is shown: the message, then on a line of its own what was wrong where.
  std::string MessageWithDetail() const { return detail.empty() ? message : message + "\n" + detail; }
};

// Why the file at `path` can not be read, as a sentence for the second line of "Can not load":
// there is no such file, it is a folder, or the system's reason for refusing to open it.
// Empty when the file opens for reading.
std::string UnreadableFileReason(const std::string& path);
// "Can not load %s" with the file name, its detail UnreadableFileReason (or `otherwise`, when
// the file opens but could not be read whole).
ModelFileResult CannotLoad(const std::string& path, std::string otherwise = {});

// "Invalid format of file %s." with the file name.
std::string InvalidFormatMessage(std::string_view fileName);
// The failure of a malformed file: InvalidFormatMessage plus what was wrong where.
ModelFileResult InvalidFormat(std::string_view fileName, std::string detail, int position = 0);

}  // namespace vorlix
