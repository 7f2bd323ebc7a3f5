#pragma once
// Brings an open top-level window back to the user: restored when minimised, raised and
// activated. The view windows use it when their command is given while they are open.
class QWidget;

namespace vorlix {

void RaiseWindow(QWidget& window);

}  // namespace vorlix
