/*
 * Restores a minimised window, then raises and activates it.
 */
#include "platform/gui/raise_window.h"

#include <QWidget>

namespace vorlix {

void RaiseWindow(QWidget& window) {
  if (window.isMinimized()) window.showNormal();
  window.raise();
  window.activateWindow();
}

}  // namespace vorlix
