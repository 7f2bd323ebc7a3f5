#pragma once
// Reading numbers from a settings file that a user may have edited: every value is brought
// into the range the program can work with, so a wrong entry never reaches the model or
// the window as an absurd size or count.
#include <string_view>

namespace vorlix {

class IniFile;

// The integer limited to [minimum, maximum]; the default when missing or unreadable.
int ReadClampedInteger(const IniFile& ini, std::string_view section, std::string_view key, int default_value,
                       int minimum, int maximum);

// The number limited to [minimum, maximum]; the default when missing, unreadable or not
// finite.
double ReadClampedFloat(const IniFile& ini, std::string_view section, std::string_view key, double default_value,
                        double minimum, double maximum);

}  // namespace vorlix
