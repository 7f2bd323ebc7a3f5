#pragma once
// The settings-file class (the ini-file role) used for every settings file of the program.
//
// The file is read once when the object is made. Reads and writes work on that copy;
// writes reach the disk only through UpdateFile(), which re-reads the file, applies this
// object's changes to it (so changes that another object saved meanwhile are kept) and
// writes it back through a temporary file. A change never saved is lost with the object.
//
// Sections and keys are compared without regard to ASCII case. An update rewrites the file
// in place: every other section, key, comment and blank line stays as it was, and an
// existing key keeps its spelling. Numbers are read and written in the C locale.
// When a section occurs twice, reads and writes use the first one, as Windows does.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text_lines.h"

namespace vorlix {

class IniFile {
 public:
  // A missing file counts as empty; it is created by the first UpdateFile() with a change.
  explicit IniFile(std::string path);

  const std::string& FileName() const { return path_; }
  bool FileExisted() const { return existed_; }
  // Failure when the file exists but could not be read; it is then never overwritten.
  const FileResult& LoadResult() const { return load_result_; }

  // Each returns the default when the key is missing or its value does not convert.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view default_value) const;
  int ReadInteger(std::string_view section, std::string_view key, int default_value) const;
  double ReadFloat(std::string_view section, std::string_view key, double default_value) const;
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;  // integer, not 0 = true

  // Writes return false (and change nothing) when the section or key cannot be stored in
  // an ini file: empty, or holding a line break, "=" in a key or "]" in a section name.
  // Line breaks in a value become blanks so that the file keeps its shape.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, int value);
  bool WriteFloat(std::string_view section, std::string_view key, double value);  // shortest exact text
  bool WriteBool(std::string_view section, std::string_view key, bool value);     // "1" or "0"

  // The keys of a section in file order and original spelling (each key once).
  std::vector<std::string> ReadSection(std::string_view section) const;
  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  void EraseSection(std::string_view section);  // every occurrence of it
  void DeleteKey(std::string_view section, std::string_view key);

  bool HasUnsavedChanges() const { return !pending_.empty(); }
  // Writes the changes made since the last update. Nothing to write is success. On failure
  // the changes stay pending (a later call may succeed) and the file is as it was.
  FileResult UpdateFile();

 private:
  enum class EditKind { Write, DeleteKey, EraseSection };
  struct Edit {
    EditKind kind;
    std::string section;
    std::string key;
    std::string value;
  };

  std::string path_;
  std::vector<std::string> lines_;
  bool existed_ = false;
  FileResult load_result_;
  std::vector<Edit> pending_;
};

}  // namespace vorlix
