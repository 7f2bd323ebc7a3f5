#pragma once
// Dialogs of one wire (radius, taper table): a model opened, its wire chosen on the wire
// page by a click into the list, as a user does before asking for them.
#include <QTabBar>
#include <QTabWidget>

#include "app/wire_page.h"
#include "app_dialogs_fixture.h"
#include "platform/gui/check_list.h"
#include "tests/app/window_parts.h"

namespace vorlix {

class WireDialogTest : public DialogWindowTest {
 protected:
  // Dipole of tubing: wire 1 (10.2 m) names the symmetric set -1 mm (2 m centre, steps of
  // 1.5 and 1.2 m, then the rest); wire 2 (3 m) names the set -2 mm whose first length
  // covers it; wire 3 names -3 mm, which no set has; wire 4 is a plain 2 mm wire.
  static constexpr const char* kTaperedModel =
      "Tapered test\n*\n14.15\n***Wires***\n4\n"
      "0,\t-5.1,\t10,\t0,\t5.1,\t10,\t-0.001\n"
      "1,\t-1.5,\t10,\t1,\t1.5,\t10,\t-0.002\n"
      "2,\t-1.5,\t10,\t2,\t1.5,\t10,\t-0.003\n"
      "3,\t-1.5,\t10,\t3,\t1.5,\t10,\t0.002\n"
      "***Source***\n1,\t1\nw1c,\t0,\t1\n***Load***\n0,\t1\n***Segmentation***\n800,\t80,\t2,\t2\n"
      "***G/H/M/R/AzEl/X***\n0,\t0,\t0,\t50\n$$$Taper wire set$$$\n2\n"
      "-0.001,\t0,\t2,\t0.0125,\t1.5,\t0.011,\t1.2,\t0.0095,\t99999.9,\t0.008\n"
      "-0.002,\t0,\t20,\t0.004,\t1,\t0.003\n";

  std::unique_ptr<TMainWnd> OpenModel(const QString& path) {
    auto window = StartWindow();
    {
      MessageBoxAnswers answers;  // MININEC's model check says that no set has wire 3's radius
      EXPECT_TRUE(window->OpenModelFile(path));
    }
    QTabBar* bar = Child<QTabWidget>(*window, "ContrPageC")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(kWireTab).center());
    return window;
  }
  std::unique_ptr<TMainWnd> OpenTaperedModel() { return OpenModel(WriteModelText("tapered.pzl", kTaperedModel)); }

  // A click on the wire's item (0-based) in the wire list.
  static void ChooseWire(TMainWnd& window, int row) {
    auto* list = Child<CheckListBox>(window, "WrsLB");
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 10, rect.center().y()));
    ASSERT_EQ(WiresPageOf(window).Selected(), row + 1);
  }

 private:
  static constexpr int kWireTab = 1;
};

}  // namespace vorlix
