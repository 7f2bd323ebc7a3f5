/*
 * Keeps recent model file names in a vector, newest first, with one extension filter applied when
 * names come in through Add or Assign and again when NamesToStore hands them out.
 */
#include "app/window/recent_files.h"

#include <algorithm>
#include <cctype>

namespace vorlix {
namespace {

// Walks both strings backwards from their ends; the unsigned char casts keep tolower defined for
// bytes above 127, so "ANT.PZL" matches ".pzl".
bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

bool RecentFileList::PassesFilter(std::string_view file_name, bool only_model_files) {
  if (!only_model_files) return true;
  return EndsWithNoCase(file_name, ".pzl") || EndsWithNoCase(file_name, ".vxq") || EndsWithNoCase(file_name, ".nec");
}

// Remove runs first so a listed name moves to the top instead of appearing twice; with ten names,
// a new one makes eleven and resize drops the oldest.
void RecentFileList::Add(const std::string& name, bool only_model_files) {
  if (name.empty() || !PassesFilter(name, only_model_files)) return;
  Remove(name);
  names_.insert(names_.begin(), name);
  if (static_cast<int>(names_.size()) > kCapacity) names_.resize(kCapacity);
}

void RecentFileList::Remove(const std::string& name) { std::erase(names_, name); }

void RecentFileList::Assign(const std::vector<std::string>& names, bool only_model_files) {
  names_.clear();
  for (const std::string& name : names) {
    // Stops once ten names are kept, so a duplicate keeps only its first occurrence.
    if (static_cast<int>(names_.size()) == kCapacity) break;
    if (name.empty() || !PassesFilter(name, only_model_files)) continue;
    if (std::find(names_.begin(), names_.end(), name) != names_.end()) continue;
    names_.push_back(name);
  }
}

std::vector<std::string> RecentFileList::NamesToStore(bool only_model_files) const {
  std::vector<std::string> stored;
  for (const std::string& name : names_) {
    if (PassesFilter(name, only_model_files)) stored.push_back(name);
  }
  return stored;
}

}  // namespace vorlix
