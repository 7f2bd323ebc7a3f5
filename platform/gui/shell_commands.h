#pragma once
// What the program asks of the desktop: open a web page or a document with the user's
// program for it, start a calculator.
#include <QString>
#include <functional>

class QUrl;

namespace vorlix {

// Opens an address with the desktop's program for it; false when none could be started.
using UrlOpener = std::function<bool(const QUrl&)>;

// Puts an opener in the desktop's place (tests, the screenshot tool); an empty one gives
// the desktop's back.
void InstallUrlOpener(UrlOpener opener);

// Returns false when the desktop has no program for it or could not start it.
bool OpenUrlWithDesktop(const QString& url);
bool OpenFileWithDesktop(const QString& path);

// The calculators looked for, in this order.
inline constexpr const char* kCalculatorPrograms[] = {"gnome-calculator", "kcalc", "galculator", "xcalc"};

// Starts the first calculator found on the search path; returns its program name, or an
// empty text when none is installed or none could be started.
QString StartCalculator();

}  // namespace vorlix
