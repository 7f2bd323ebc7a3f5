#pragma once
// The recent-file list: up to ten model file names, the newest first. The same filter
// decides what is taken when the list is read from the settings file and what is written
// back, so a list never holds a name that the next start would drop.
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

class RecentFileList {
 public:
  static constexpr int kCapacity = 10;

  // With the filter on, only model files of the kinds the program opens (".pzl", ".vxq",
  // ".nec", extension compared without regard to case) are kept.
  static bool PassesFilter(std::string_view file_name, bool only_model_files);

  // Replaces the list by the given names in order: empty names, repeated names and names
  // the filter refuses are skipped; at most kCapacity are taken.
  void Assign(const std::vector<std::string>& names, bool only_model_files);

  // Puts a name the filter takes at the top; the same name (compared exactly: file
  // names are case-sensitive) leaves its old place, the oldest beyond kCapacity drops off.
  void Add(const std::string& name, bool only_model_files);
  // Takes every entry equal to the name out; the others close the gap.
  void Remove(const std::string& name);

  const std::vector<std::string>& Names() const { return names_; }
  int Count() const { return static_cast<int>(names_.size()); }
  // The names to store: the list passed through the same filter again.
  std::vector<std::string> NamesToStore(bool only_model_files) const;

 private:
  std::vector<std::string> names_;
};

}  // namespace vorlix
