// Colours, timers, the busy cursor and the track bar of the window layer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "platform/gui/busy_cursor.h"
#include "platform/gui/one_shot_timer.h"
#include "platform/gui/track_bar2.h"
#include "platform/gui/win_colour.h"

namespace vorlix {
namespace {

TEST(WinColourTest, ConvertsTheStoredByteOrderBothWays) {
  struct Case {
    std::uint32_t stored;
    int red, green, blue;
  };
  // The wire colours of the main window: maroon, olive, navy, red, blue and a mixed value.
  const Case cases[] = {{0x000080, 128, 0, 0}, {0x008080, 128, 128, 0}, {0x800000, 0, 0, 128},
                        {0x0000FF, 255, 0, 0}, {0xFF0000, 0, 0, 255},   {0x123456, 0x56, 0x34, 0x12}};
  for (const Case& c : cases) {
    const QColor colour = ColourFromWin(c.stored);
    EXPECT_EQ(colour.red(), c.red) << std::hex << c.stored;
    EXPECT_EQ(colour.green(), c.green) << std::hex << c.stored;
    EXPECT_EQ(colour.blue(), c.blue) << std::hex << c.stored;
    EXPECT_EQ(WinFromColour(colour), c.stored);
  }
}

TEST(WinColourTest, IgnoresTheTopByteAndAlpha) {
  EXPECT_EQ(ColourFromWin(0xFF0000FF), QColor(255, 0, 0));
  EXPECT_EQ(WinFromColour(QColor(1, 2, 3, 10)), 0x030201u);
  EXPECT_EQ(WinFromColour(QColor(Qt::white)), 0xFFFFFFu);
}

TEST(OneShotTimerTest, FiresOnceAndRestartsTheIntervalWhenStartedAgain) {
  int fired = 0;
  OneShotTimer timer(100, [&] { ++fired; });
  QElapsedTimer clock;
  clock.start();
  timer.Start();
  // No event is handled until the restart: the first shot cannot come before it, however late
  // a loaded machine runs this thread.
  QTest::qSleep(60);
  timer.Start();  // a restart within the interval postpones the single shot
  EXPECT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 2000));
  EXPECT_GE(clock.elapsed(), 150);  // 60 ms + a full 100 ms interval, less timer slack
  QTest::qWait(250);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.IsActive());
}

TEST(OneShotTimerTest, StopCancelsThePendingShot) {
  int fired = 0;
  OneShotTimer timer(50, [&] { ++fired; });
  timer.Start();
  timer.Stop();
  QTest::qWait(150);
  EXPECT_EQ(fired, 0);
}

TEST(BusyCursorTest, NestedScopesRestoreAndTheDefaultCursorClearsLeftovers) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    BusyCursor outer;
    {
      BusyCursor inner;
      ASSERT_NE(QApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  RestoreDefaultCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(TrackBar2Test, IsAHorizontalBarWithTicks) {
  TTrackBar2 bar;
  bar.setRange(1, 170);
  bar.setTickInterval(10);
  bar.setValue(75);
  EXPECT_EQ(bar.orientation(), Qt::Horizontal);
  EXPECT_EQ(bar.tickPosition(), QSlider::TicksBelow);
  EXPECT_EQ(bar.value(), 75);
  bar.setValue(500);
  EXPECT_EQ(bar.value(), 170);
}

}  // namespace
}  // namespace vorlix
