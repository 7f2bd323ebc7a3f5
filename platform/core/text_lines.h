#pragma once
// A list of text lines (the string-list role): the model readers take their lines
// from one, tables and summaries are written into one, files are loaded and saved.
//
// Lines are held as UTF-8 without line ends. Files written on Windows may hold
// Windows-1252 bytes; a line that is not valid UTF-8 is read as Windows-1252.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vorlix {

enum class LineBreak { CrLf, Lf };

// The outcome of a file operation: ok, or a message for the user.
struct [[nodiscard]] FileResult {
  bool ok = true;
  std::string message;

  static FileResult Success() { return {}; }
  static FileResult Failure(std::string text) { return {false, std::move(text)}; }
  explicit operator bool() const { return ok; }
};

class TextLines {
 public:
  TextLines() = default;
  explicit TextLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  std::size_t Count() const { return lines_.size(); }
  bool Empty() const { return lines_.empty(); }
  const std::string& operator[](std::size_t index) const { return lines_.at(index); }
  std::string& operator[](std::size_t index) { return lines_.at(index); }
  const std::vector<std::string>& Lines() const { return lines_; }
  std::vector<std::string>& Lines() { return lines_; }

  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Insert(std::size_t index, std::string line);  // index up to Count()
  void Delete(std::size_t index);
  void Clear() { lines_.clear(); }

  // All lines joined, each followed by the line break.
  std::string Text(LineBreak line_break = LineBreak::CrLf) const;
  // Replaces the lines by the lines of a text; CR LF, LF and a lone CR all end a line.
  void SetText(std::string_view text);

  // The line break the last loaded file used (CR LF when it had none or nothing was loaded).
  LineBreak LoadedLineBreak() const { return loaded_line_break_; }

  // Replaces the lines only when the whole file was read; on failure they stay as they were.
  FileResult LoadFromFile(const std::string& path);
  // Writes through a temporary file beside the target that is renamed over it.
  FileResult SaveToFile(const std::string& path, LineBreak line_break = LineBreak::CrLf) const;

 private:
  std::vector<std::string> lines_;
  LineBreak loaded_line_break_ = LineBreak::CrLf;
};

// Converts one line of bytes: valid UTF-8 stays, anything else is read as Windows-1252.
std::string DecodeWindowsText(std::string_view bytes);

// Replaces a file's content safely: a temporary file in the same folder is written,
// flushed and renamed over the target, so the target is either old or new, never half.
FileResult WriteFileReplacing(const std::string& path, std::string_view content);

}  // namespace vorlix
