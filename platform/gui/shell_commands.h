#pragma once
// What the program asks of the desktop: open a web page or a document with the user's
// program for it, start a calculator.
#include <QString>

namespace vorlix {

// Returns false when the desktop has no program for it.
bool OpenUrlWithDesktop(const QString& url);
bool OpenFileWithDesktop(const QString& path);

// The calculators looked for, in this order.
inline constexpr const char* kCalculatorPrograms[] = {"gnome-calculator", "kcalc", "galculator", "xcalc"};

// Starts the first calculator found on the search path; returns its program name, or an
// empty text when none is installed or none could be started.
QString StartCalculator();

}  // namespace vorlix
