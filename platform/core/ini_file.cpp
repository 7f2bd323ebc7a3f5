/*
 * Keeps a settings file as a vector of its lines and answers each read by scanning them again:
 * ParseLine classifies a line, FindBlock finds a section's lines and FindKey finds a key within
 * them. Each change is applied to lines_ at once through ApplyWrite, ApplyDeleteKey or
 * ApplyEraseSection, and is also queued in pending_. UpdateFile replays that queue, in call order,
 * onto the lines just read from disk and writes them back. Positions are plain line indices, so
 * every helper scans again after the lines change.
 */
#include "platform/core/ini_file.h"

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/number_text.h"

namespace vorlix {
namespace {

// Marks "not found" for a line index; a Block without a header also has this as its end.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Strips only spaces and tabs, so a section or key holding a line break keeps it and WriteString
// then refuses it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Folds ASCII letters only; any other byte, including each byte of a multibyte UTF-8 character,
// must match exactly, so "Antenna" equals "ANTENNA".
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// One line of an ini file as the reader sees it.
struct ParsedLine {
  enum Kind { Other, Section, Key } kind = Other;
  std::string_view name;   // section name or key
  std::string_view value;  // key lines only
};

// Examples: "  Gain = 3.5 " gives Key "Gain" and "3.5"; "[ Main ] x" gives Section "Main",
// ignoring the text after "]"; "=5" and "[abc" give Other. Only the first "=" splits, so a value
// may itself hold "=".
ParsedLine ParseLine(std::string_view line) {
  const std::string_view text = Trim(line);
  if (text.empty() || text.front() == ';' || text.front() == '#') return {};
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) return {};
    return {ParsedLine::Section, Trim(text.substr(1, close - 1)), {}};
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) return {};
  return {ParsedLine::Key, Trim(text.substr(0, equals)), Trim(text.substr(equals + 1))};
}

// The lines of one section block: its header and the lines up to the next header.
struct Block {
  std::size_t header = kNone;
  std::size_t end = kNone;  // one past the last line
};

// The block is the first header from line from on with a matching name, ending at the next header
// of any name or at the end. With [A] at 0, [B] at 4 and [A] at 9, section "a" gives header 0 and
// end 4.
Block FindBlock(const std::vector<std::string>& lines, std::string_view section, std::size_t from = 0) {
  Block block;
  for (std::size_t i = from; i < lines.size(); ++i) {
    const ParsedLine parsed = ParseLine(lines[i]);
    if (parsed.kind != ParsedLine::Section) continue;
    if (block.header != kNone) {
      block.end = i;
      return block;
    }
    if (SameName(parsed.name, section)) block.header = i;
  }
  if (block.header != kNone) block.end = lines.size();
  return block;
}

// Returns the first matching key of the block, so a key written twice reads as its first line.
std::size_t FindKey(const std::vector<std::string>& lines, const Block& block, std::string_view key) {
  if (block.header == kNone) return kNone;
  for (std::size_t i = block.header + 1; i < block.end; ++i) {
    const ParsedLine parsed = ParseLine(lines[i]);
    if (parsed.kind == ParsedLine::Key && SameName(parsed.name, key)) return i;
  }
  return kNone;
}

// A missing section is appended after one blank line, unless the last line is already blank. An
// existing key is rewritten as its stored spelling, "=" and the value, losing any blanks it had
// around "=".
void ApplyWrite(std::vector<std::string>& lines, std::string_view section, std::string_view key,
                std::string_view value) {
  const Block block = FindBlock(lines, section);
  if (block.header == kNone) {
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    std::string header = "[";
    header.append(section).append("]");
    lines.push_back(std::move(header));
    lines.push_back(std::string(key) + "=" + std::string(value));
    return;
  }
  if (const std::size_t at = FindKey(lines, block, key); at != kNone) {
    lines[at] = std::string(ParseLine(lines[at]).name) + "=" + std::string(value);
    return;
  }
  // A new key goes after the section's last key, before the blank lines that part it from the next.
  std::size_t insert_at = block.header + 1;
  for (std::size_t i = block.header + 1; i < block.end; ++i)
    if (ParseLine(lines[i]).kind == ParsedLine::Key) insert_at = i + 1;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), std::string(key) + "=" + std::string(value));
}

void ApplyDeleteKey(std::vector<std::string>& lines, std::string_view section, std::string_view key) {
  // Visits every block of the section: end has moved down with the erasures, so the next search
  // starts at the following header.
  for (Block block = FindBlock(lines, section); block.header != kNone; block = FindBlock(lines, section, block.end)) {
    // FindKey restarts from the header each time, so every copy of the key in this block goes.
    for (std::size_t at = FindKey(lines, block, key); at != kNone; at = FindKey(lines, block, key)) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
      --block.end;
    }
  }
}

void ApplyEraseSection(std::vector<std::string>& lines, std::string_view section) {
  for (Block block = FindBlock(lines, section); block.header != kNone; block = FindBlock(lines, section)) {
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(block.header),
                lines.begin() + static_cast<std::ptrdiff_t>(block.end));
  }
}

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

// Both a missing file and a failed load leave lines_ empty; only a failed load records its failure
// in load_result_.
IniFile::IniFile(std::string path) : path_(std::move(path)) {
  existed_ = FileExists(path_);
  if (!existed_) return;
  TextLines file;
  load_result_ = file.LoadFromFile(path_);
  if (!load_result_) return;
  lines_ = std::move(file.Lines());
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view default_value) const {
  const std::size_t at = FindKey(lines_, FindBlock(lines_, Trim(section)), Trim(key));
  if (at == kNone) return std::string(default_value);
  return std::string(ParseLine(lines_[at]).value);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int default_value) const {
  const std::string text = ReadString(section, key, "");
  const std::optional<long long> value = ParseIntegerText(text);
  if (!value) return default_value;
  // A number outside int, such as 3000000000, gives the default rather than a wrapped value.
  if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return default_value;
  return static_cast<int>(*value);
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double default_value) const {
  const std::optional<double> value = ParseDoubleText(ReadString(section, key, ""));
  // from_chars accepts "inf" and "nan", so the finiteness test is what turns them into the
  // default.
  return value && std::isfinite(*value) ? *value : default_value;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  // Any integer but 0 is true, so "2" and "-1" read true; "yes" does not parse and gives the
  // default.
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  // A "]" in the name would end the header early when it is read back.
  if (section.empty() || HasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
  // A key starting with "[", ";" or "#" would read back as a header or comment, and an "=" would
  // split it.
  if (key.empty() || HasLineBreak(key) || key.find('=') != std::string_view::npos || key.front() == '[' ||
      key.front() == ';' || key.front() == '#')
    return false;
  // Reads trim the value, so blanks at either end of the stored text do not come back.
  std::string stored(value);
  for (char& c : stored)
    if (c == '\r' || c == '\n') c = ' ';
  ApplyWrite(lines_, section, key, stored);
  pending_.push_back({EditKind::Write, std::string(section), std::string(key), std::move(stored)});
  return true;
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  return WriteString(section, key, ShortestNumberText(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  const Block block = FindBlock(lines_, Trim(section));
  if (block.header == kNone) return keys;
  for (std::size_t i = block.header + 1; i < block.end; ++i) {
    const ParsedLine parsed = ParseLine(lines_[i]);
    if (parsed.kind != ParsedLine::Key) continue;
    bool seen = false;
    // A later spelling of a key already listed is dropped, keeping the first spelling.
    for (const std::string& key : keys) seen = seen || SameName(key, parsed.name);
    if (!seen) keys.emplace_back(parsed.name);
  }
  return keys;
}

bool IniFile::SectionExists(std::string_view section) const { return FindBlock(lines_, Trim(section)).header != kNone; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindKey(lines_, FindBlock(lines_, Trim(section)), Trim(key)) != kNone;
}

void IniFile::EraseSection(std::string_view section) {
  section = Trim(section);
  ApplyEraseSection(lines_, section);
  pending_.push_back({EditKind::EraseSection, std::string(section), {}, {}});
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  ApplyDeleteKey(lines_, section, key);
  pending_.push_back({EditKind::DeleteKey, std::string(section), std::string(key), {}});
}

FileResult IniFile::UpdateFile() {
  // With nothing pending, the file is neither created nor touched.
  if (pending_.empty()) return FileResult::Success();

  // Start from what is on disk now, so that another object's saved changes survive.
  TextLines current;
  // A missing file starts from no lines; a file that exists but cannot be read returns before
  // anything is written, leaving pending_ intact.
  if (FileExists(path_)) {
    if (FileResult read = current.LoadFromFile(path_); !read) return read;
  }
  std::vector<std::string> lines = std::move(current.Lines());
  // Replaying in call order matters: DeleteKey followed by WriteString of the same key leaves the
  // key present.
  for (const Edit& edit : pending_) {
    switch (edit.kind) {
      case EditKind::Write:
        ApplyWrite(lines, edit.section, edit.key, edit.value);
        break;
      case EditKind::DeleteKey:
        ApplyDeleteKey(lines, edit.section, edit.key);
        break;
      case EditKind::EraseSection:
        ApplyEraseSection(lines, edit.section);
        break;
    }
  }

  TextLines output(std::move(lines));
  // The file goes back with the line break that was detected when reading it.
  const LineBreak line_break = current.LoadedLineBreak();
  if (FileResult written = output.SaveToFile(path_, line_break); !written) return written;
  // Only after a successful write do lines_ take the merged lines, which include other objects'
  // saved changes, and pending_ empty.
  lines_ = std::move(output.Lines());
  pending_.clear();
  return FileResult::Success();
}

}  // namespace vorlix
