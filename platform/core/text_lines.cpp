/*
 * Reads, splits, decodes and writes text files as lists of lines. LoadFromFile strips a UTF-8 byte
 * order mark, splits on CR, LF or CRLF, decodes each line on its own with DecodeWindowsText and
 * records which line break the file used. SaveToFile joins the lines with a chosen break and
 * passes the text to WriteFileReplacing, which writes a temporary file beside the target and
 * renames it over the target.
 */
#include "platform/core/text_lines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/number_text.h"

namespace vorlix {
namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    // Tighter bounds on the second byte reject overlong forms (E0, F0), surrogates (ED) and code
    // points past U+10FFFF (F4); C0, C1 and F5 to FF are never lead bytes.
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text is invalid.
    if (bytes.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(bytes[i + k]);
      const unsigned char min = k == 1 ? low : 0x80, max = k == 1 ? high : 0xBF;
      if (byte < min || byte > max) return false;
    }
    i += length;
  }
  return true;
}

// Writes at most three bytes; every code it receives, a byte value or a table entry, is below
// 0x10000.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Windows-1252 bytes 0x80..0x9F; the five unassigned bytes map to the C1 controls as Windows does.
constexpr char32_t kWindows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string SystemErrorText(int error) { return std::strerror(error); }

}  // namespace

std::string DecodeWindowsText(std::string_view bytes) {
  // A line that is valid UTF-8 passes unchanged. Otherwise each byte is read as Windows-1252: 0x80
  // to 0x9F through the table, the rest as the same code point, so byte 0xE9 becomes C3 A9.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    AppendUtf8(out, byte >= 0x80 && byte <= 0x9F ? kWindows1252High[byte - 0x80] : char32_t{byte});
  }
  return out;
}

// An index past the end appends; Delete likewise ignores an index out of range.
void TextLines::Insert(std::size_t index, std::string line) {
  if (index > lines_.size()) index = lines_.size();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

void TextLines::Delete(std::size_t index) {
  if (index < lines_.size()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Every line, the last included, is followed by the break, so saved text ends with one.
std::string TextLines::Text(LineBreak line_break) const {
  const char* end = line_break == LineBreak::CrLf ? "\r\n" : "\n";
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += end;
  }
  return text;
}

void TextLines::SetText(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // CR, LF and CRLF each end one line; a break at the very end adds no empty line, while "a\n\nb"
  // gives "a", "" and "b".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  lines_ = std::move(lines);
}

FileResult TextLines::LoadFromFile(const std::string& path) {
  struct stat info;
  // A directory gets the same message as a file that cannot be opened.
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
    return FileResult::Failure(FormatText("Cannot open file %s.", path.c_str()));
  std::ifstream file(path, std::ios::binary);
  if (!file) return FileResult::Failure(FormatText("Cannot open file %s.", path.c_str()));
  std::ostringstream buffer;
  buffer << file.rdbuf();
  if (file.bad()) return FileResult::Failure(FormatText("Cannot read file %s.", path.c_str()));
  std::string bytes = std::move(buffer).str();

  std::string_view content = bytes;
  // The mark is dropped here, and SaveToFile does not write it back.
  if (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);  // UTF-8 byte order mark

  std::vector<std::string> lines;
  bool saw_lf_only = false, saw_crlf = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] != '\r' && content[i] != '\n') continue;
    lines.push_back(DecodeWindowsText(content.substr(start, i - start)));
    if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') {
      saw_crlf = true;
      ++i;
    } else if (content[i] == '\n') {
      saw_lf_only = true;
    }
    start = i + 1;
  }
  if (start < content.size()) lines.push_back(DecodeWindowsText(content.substr(start)));

  lines_ = std::move(lines);
  // The result is CrLf unless LF alone was seen with no CRLF. A file with no breaks, with lone CRs
  // or with a mix of LF and CRLF counts as CrLf.
  loaded_line_break_ = saw_lf_only && !saw_crlf ? LineBreak::Lf : LineBreak::CrLf;
  return FileResult::Success();
}

FileResult TextLines::SaveToFile(const std::string& path, LineBreak line_break) const {
  return WriteFileReplacing(path, Text(line_break));
}

FileResult WriteFileReplacing(const std::string& path_given, std::string_view content) {
  auto failure = [&path_given](int error) {
    return FileResult::Failure(
        FormatText("Cannot write file %s: %s.", path_given.c_str(), SystemErrorText(error).c_str()));
  };

  // A symbolic link stays a link: the file it points to is replaced.
  std::string path = path_given;
  struct stat link;
  // The link is resolved so that the rename replaces the file it points to; when resolving fails,
  // the link itself is replaced.
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    if (!error) path = target.string();
  }

  // An existing file keeps its permissions; a new one gets the usual ones (0666 less the umask).
  mode_t mode = 0;
  struct stat existing;
  if (stat(path.c_str(), &existing) == 0) {
    mode = existing.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is set to 0 and restored at once.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }

  // The temporary sits beside the target, so the final rename stays within one file system and
  // replaces the file in a single step.
  std::string temporary = path + ".tmp-XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return failure(errno);

  int error = 0;
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0 && error == 0) {
    const ssize_t written = write(fd, data, left);
    if (written < 0) {
      // An interrupted write is retried, and a partial write advances the pointer and loops for
      // the rest.
      if (errno != EINTR) error = errno;
      continue;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  // mkstemp creates the file as 0600, so the chosen mode is applied before the rename; fsync puts
  // the content on disk before the name switches to it.
  if (error == 0 && fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && fsync(fd) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  // On any failure the temporary is removed and the target keeps its old content.
  if (error != 0) {
    unlink(temporary.c_str());
    return failure(error);
  }
  return FileResult::Success();
}

}  // namespace vorlix
