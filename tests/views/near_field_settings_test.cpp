// NearF.ini: every key round trips with values unlike the defaults, in the file's order; a
// maximized close keeps the earlier bounds; damaged counts are kept within the panel's range.
#include "views/near_field_settings.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/core/text_lines.h"

namespace vorlix::test {
namespace {

// A file name of this test's own: ctest runs the tests of one program side by side.
std::string TestTempPath(const std::string& name) {
  // The suite and test names make the path differ from test to test, so two tests running at once
  // never share a file; current_test_info is only non-null while a test runs.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + test->test_suite_name() + "_" + test->name() + "_" + name;
}

std::string FreshPath() {
  const std::string path = TestTempPath("NearF.ini");
  // Removes anything an earlier run left, so a read before the first write sees only defaults; the
  // result is ignored because a missing file is the usual case.
  std::remove(path.c_str());
  return path;
}

NearFieldSettings Unusual() {
  NearFieldSettings s;
  // WState 0 writes these bounds as given; the second test then checks what a WState of 2 does to
  // them.
  s.Top = 31, s.Left = 47, s.Width = 640, s.Height = 480, s.WState = 0;
  s.Pow = "12.5";
  s.Grid.XStart = -1.25, s.Grid.XStop = 3.5, s.Grid.XCount = 7;
  s.Grid.YStart = 0.5, s.Grid.YStop = 0.75, s.Grid.YCount = 3;
  s.Grid.ZStart = -2, s.Grid.ZStop = 4, s.Grid.ZCount = 5;
  s.Field = 1;
  s.BackGr = 0x102030, s.Cord3D = 0x405060, s.XColor = 0x708090, s.YColor = 0xA0B0C0;
  s.Grid3D = false;
  return s;
}

TEST(NearFieldSettingsFile, EveryKeyRoundTripsInTheFileOrder) {
  const std::string path = FreshPath();
  const NearFieldSettings written = Unusual();
  ASSERT_EQ(WriteNearFieldSettings(path, written), "");
  const NearFieldSettings read = ReadNearFieldSettings(path, NearFieldSettings{});
  EXPECT_EQ(read.Top, 31);
  EXPECT_EQ(read.Left, 47);
  EXPECT_EQ(read.Width, 640);
  EXPECT_EQ(read.Height, 480);
  EXPECT_EQ(read.Pow, "12.5");
  EXPECT_EQ(read.Grid.XStart, -1.25);
  EXPECT_EQ(read.Grid.XStop, 3.5);
  EXPECT_EQ(read.Grid.XCount, 7);
  EXPECT_EQ(read.Grid.YStart, 0.5);
  EXPECT_EQ(read.Grid.YStop, 0.75);
  EXPECT_EQ(read.Grid.YCount, 3);
  EXPECT_EQ(read.Grid.ZStart, -2);
  EXPECT_EQ(read.Grid.ZStop, 4);
  EXPECT_EQ(read.Grid.ZCount, 5);
  EXPECT_EQ(read.Field, 1);
  EXPECT_EQ(read.BackGr, 0x102030u);
  EXPECT_EQ(read.Cord3D, 0x405060u);
  EXPECT_EQ(read.XColor, 0x708090u);
  EXPECT_EQ(read.YColor, 0xA0B0C0u);
  EXPECT_FALSE(read.Grid3D);

  TextLines file;
  ASSERT_TRUE(file.LoadFromFile(path).ok);
  std::vector<std::string> keys;
  // Section headers such as "[CalcDat]" hold no '=' and are skipped; each key is the text before
  // the first '='.
  for (const std::string& line : file.Lines())
    if (line.find('=') != std::string::npos) keys.push_back(line.substr(0, line.find('=')));
  const std::vector<std::string> order = {"Top", "Left",  "Width",  "Height", "WState", "Pow",    "Xa",
                                          "Xe",  "Xs",    "Ya",     "Ye",     "Ys",     "Za",     "Ze",
                                          "Zs",  "Field", "BackGr", "3DCord", "XColor", "YColor", "3dGrid"};
  EXPECT_EQ(keys, order);
}

TEST(NearFieldSettingsFile, DefaultsAndAMaximizedCloseKeepingTheEarlierBounds) {
  const std::string path = FreshPath();
  NearFieldSettings defaults;
  defaults.Width = 512;
  // The file was just removed, so every value comes from the defaults passed in or from the
  // reader's own fallbacks.
  const NearFieldSettings fresh = ReadNearFieldSettings(path, defaults);
  EXPECT_EQ(fresh.Pow, "100");
  EXPECT_EQ(fresh.Grid.XStart, -5.0);
  EXPECT_EQ(fresh.Grid.YStop, 5.0);
  EXPECT_EQ(fresh.Grid.XCount, 50);
  EXPECT_EQ(fresh.Grid.ZStart, 2.0);
  EXPECT_EQ(fresh.Grid.ZCount, 1);
  EXPECT_EQ(fresh.BackGr, 0xFFFFFFu);
  EXPECT_EQ(fresh.YColor, 255u);
  EXPECT_TRUE(fresh.Grid3D);

  // The first write stores Width 640 with WState 0. The maximized write that follows, with Width
  // 1600, keeps 640 on disk while WState reads back as 2.
  ASSERT_EQ(WriteNearFieldSettings(path, Unusual()), "");
  NearFieldSettings maximized = Unusual();
  maximized.WState = 2;
  maximized.Width = 1600;
  ASSERT_EQ(WriteNearFieldSettings(path, maximized), "");
  const NearFieldSettings read = ReadNearFieldSettings(path, defaults);
  EXPECT_EQ(read.WState, 2);
  EXPECT_EQ(read.Width, 640);
}

TEST(NearFieldSettingsFile, DamagedValuesAreKeptUsable) {
  const std::string path = FreshPath();
  TextLines file;
  // Each line holds one damaged value. Pow -3 falls back to "100", counts of 0 and -7 become 1,
  // 100000 is cut to 101, Xa=nan keeps the default -5, and Field=9 becomes 0.
  for (const char* line : {"[CalcDat]", "Pow=-3", "Xs=0", "Ys=-7", "Zs=100000", "Xa=nan", "Field=9"}) file.Add(line);
  ASSERT_TRUE(file.SaveToFile(path).ok);
  const NearFieldSettings read = ReadNearFieldSettings(path, NearFieldSettings{});
  EXPECT_EQ(read.Pow, "100");
  EXPECT_EQ(read.Grid.XCount, 1);
  EXPECT_EQ(read.Grid.YCount, 1);
  EXPECT_EQ(read.Grid.ZCount, 101);
  EXPECT_EQ(read.Grid.XStart, -5.0);
  EXPECT_EQ(read.Field, 0);
}

}  // namespace
}  // namespace vorlix::test
