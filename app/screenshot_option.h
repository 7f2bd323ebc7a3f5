#pragma once
// The option "--screenshot=FILE": once the window has been shown and laid out, its picture
// is saved as a PNG file and the program closes (used to check the window's look).
#include <QStringList>

class QWidget;

namespace vorlix {

inline constexpr const char* kScreenshotOption = "--screenshot=";

// Does nothing when the option is absent.
void ScheduleScreenshot(QWidget& window, const QStringList& arguments);

}  // namespace vorlix
