#pragma once
// A main window with an example model open, and the means to drive its antenna view as a
// user does (clicks, drags, keys, the pop-up menu).
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

#include "app/antenna_view_image.h"
#include "engine/calculation_engine.h"
#include "model/wires/real_wires.h"
#include "tests/app/app_window_fixture.h"
#include "tests/app/engine_call_hold.h"
#include "tests/app/window_parts.h"
#include "views/antenna_drawing.h"

namespace vorlix {

// Stands in for a finished NEC-2 run of the model as it is, with a current set made by the
// test: the user chooses NEC-2, and the document takes the run over.
inline void FinishNecRun(TMainWnd& window, const SegmentCurrentSet& currents) {
  auto* nec2 = window.findChild<QRadioButton*>("NcRB");
  ASSERT_NE(nec2, nullptr);
  if (!nec2->isChecked()) QTest::mouseClick(nec2, Qt::LeftButton);
  FinishedRun run;
  run.Revision = window.Doc().Revision();
  run.Summary.Engine = EngineKind::Nec2;
  run.SegmentCurrents = currents;
  window.Doc().TakeRun(std::move(run));
}

class AntennaViewWindowTest : public MainWindowTest {
 protected:
  static QString Example(const char* name) {
    return QDir::cleanPath(QString(VORLIX_TEST_DATA "/../../../examples/") + name);
  }

  void SetUp() override {
    window_ = StartWindow(hold_.Maker());
    window_->resize(1200, 800);
    QTest::qWait(3 * TMainWnd::kRelayoutDelayMs);
  }
  void TearDown() override {
    if (window_) {
      ForgetTheChanges(*window_);  // no save question at the close
      CloseWindow(*window_);
    }
  }

  void Open(const char* name) {
    ASSERT_TRUE(QFileInfo::exists(Example(name))) << Example(name).toStdString();
    ASSERT_TRUE(window_->OpenModelFile(Example(name)));
    QApplication::processEvents();
  }
  AntennaViewImage& View() const { return *window_->findChild<AntennaViewImage*>("ViewImage"); }
  const QImage& Picture() const { return ViewOf(*window_).ViewPicture(); }
  QRgb At(QPoint p) const { return Picture().pixel(p); }
  // A Windows colour as the view's 16-bit picture holds it.
  static QRgb Shown(std::uint32_t win) {
    QImage one(1, 1, kViewPictureFormat);
    one.fill(QColor(static_cast<int>(win & 0xFF), static_cast<int>((win >> 8) & 0xFF),
                    static_cast<int>((win >> 16) & 0xFF)));
    return one.pixel(0, 0);
  }
  int Count(const QRect& area, std::uint32_t win) const {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x)
        n += Picture().valid(x, y) && Picture().pixel(x, y) == Shown(win);
    }
    return n;
  }
  // A pop-up item chosen the way the user does: right click, then the item.
  void ChoosePopupItem(const char* name, QPoint at = QPoint(20, 20)) {
    QTest::mouseClick(&View(), Qt::RightButton, Qt::NoModifier, at);
    // The context-menu request the platform sends with a right click.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, View().mapToGlobal(at));
    QApplication::sendEvent(&View(), &request);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ViewOf(*window_).ViewPopupMenu()->isVisible(); }, 20000));
    QAction* item = ViewOf(*window_).ViewMenuItem(name);
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
    ViewOf(*window_).ViewPopupMenu()->hide();
  }
  void Click(QPoint p, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(&View(), Qt::LeftButton, modifiers, p);
  }
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mousePress(&View(), Qt::LeftButton, modifiers, from);
    QTest::mouseMove(&View(), to);
    QTest::mouseRelease(&View(), Qt::LeftButton, modifiers, to);
  }
  QPoint PixelOf(double x, double y, double z) const { return ViewOf(*window_).CurrentViewFrame().Pixel(x, y, z); }

  // Holds the window's engine calls where a test acts during one; it outlives the window.
  test::EngineCallHold hold_;
  std::unique_ptr<TMainWnd> window_;
};

}  // namespace vorlix
