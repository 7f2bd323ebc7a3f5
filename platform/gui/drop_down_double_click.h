#pragma once
// A double click on a drop-down list box. The first press of a double click opens the box's
// list, which then takes the second press, so the box itself never sees the double click: a
// second press on the open list, within the desktop's double-click time and at the place of the
// first, counts as the double click on the box. The list closes without a new choice.
#include <functional>

class QComboBox;

namespace vorlix {

// Runs `double_clicked` on every double click on the box (also one the box receives whole, as
// from a test's or a desktop's synthetic events). The watcher lives as long as the box.
void OnDropDownDoubleClick(QComboBox* box, std::function<void()> double_clicked);

}  // namespace vorlix
