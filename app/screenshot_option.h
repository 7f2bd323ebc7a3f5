#pragma once
// The option "--screenshot=FILE": once the window has been shown and laid out, its picture
// is saved as a PNG file and the program closes (used to check the window's look).
#include <QStringList>

class QWidget;

namespace vorlix {

inline constexpr const char* kScreenshotOption = "--screenshot=";

// Does nothing when the option is absent.
void ScheduleScreenshot(QWidget& window, const QStringList& arguments);

// --- view windows ---
// With "--screenshot-window=farfield2d" the main window first calculates the model given on
// the command line and opens the 2-D far-field window, whose picture is saved instead.
inline constexpr const char* kScreenshotWindowOption = "--screenshot-window=";
inline constexpr const char* kScreenshotFarField2D = "farfield2d";

}  // namespace vorlix
