#pragma once
// The program keeps its texts as UTF-8 std::string; the controls take QString.
#include <QString>
#include <string>

namespace vorlix {

inline QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace vorlix
