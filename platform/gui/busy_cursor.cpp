/*
 * Pushes Qt's wait override cursor for a scope and pops it after; RestoreDefaultCursor pops the
 * whole stack.
 */
#include "platform/gui/busy_cursor.h"

#include <QApplication>
#include <QCursor>

namespace vorlix {

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

void RestoreDefaultCursor() {
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}

}  // namespace vorlix
