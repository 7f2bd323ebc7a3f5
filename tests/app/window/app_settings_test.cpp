// The settings file Kivra.ini across starts of the main window: first start, read-back,
// maximised close, foreign sections, recent files and values out of range.
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "model/records/materials.h"
#include "model/wires/real_wires.h"
#include "tests/app/fixtures/app_window_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

// Tests, through a started main window, how it reads and writes its settings file across starts.
// Each test writes the file's text with WriteIni, or starts with no file, then starts the window
// and checks what it took in. It then closes the window and reads the written file back with
// ReadBack or IniText. Each read-back follows the close, so the checks are on what the close
// wrote. ExpectKeys compares each value as its text in the file, for example "0.0008" rather than
// a number, so a change in how a number is formatted fails a test just as a wrong value does.
struct ExpectedKey {
  const char* section;
  const char* key;
  const char* value;
};

// Presence is checked apart from the value, so a missing key is reported as missing. The
// "<missing>" default keeps an absent key from matching an expected empty value such as
// Directory/User1Prog "".
void ExpectKeys(const IniFile& ini, std::initializer_list<ExpectedKey> keys) {
  for (const ExpectedKey& k : keys) {
    EXPECT_TRUE(ini.ValueExists(k.section, k.key)) << k.section << "/" << k.key;
    EXPECT_EQ(ini.ReadString(k.section, k.key, "<missing>"), k.value) << k.section << "/" << k.key;
  }
}

// No settings file may exist before this start, so every key checked below is one the first close
// created with its default.
TEST_F(MainWindowTest, CloseAfterFirstStartWritesTheDefaults) {
  ASSERT_FALSE(QFile::exists(IniPath()));
  auto window = StartWindow();
  ASSERT_TRUE(CloseWindow(*window));

  const IniFile ini = ReadBack();
  ASSERT_TRUE(ini.FileExisted());
  const std::string folder = Folder().toStdString();
  ExpectKeys(ini, {{"Language", "langua", "-1"},   {"Position", "ToolBar", "1"},
                   {"View", "MaxMast", "170"},     {"Env", "Type", "0"},
                   {"Env", "AntHeight", "0"},  // the model reset after reading sets 0
                   {"Env", "MediaMax", "1"},       {"Env", "MediaType", "0"},
                   {"Env", "RadialCount", "8"},    {"Env", "RadialRadius", "0.0008"},
                   {"Env", "FontSize", "1"},       {"Job", "Ant3D", "1"},
                   {"Job", "IntPos", "1"},         {"Job", "CurDir", "0"},
                   {"Job", "FixFreeAngle", "1"},   {"Job", "WindowState", "0"},
                   {"Recent File", "Max", "10"},   {"Recent File", "OnlyPZL", "1"},
                   {"GrSetUp", "LnThick", "0"},    {"Directory", "User1Prog", ""},
                   {"Directory", "User3pzl", "0"}, {"Font", "Name", "Microsoft San Serif"},
                   {"UsMater", "UserLO", "0"},     {"UsMater", "UserUS", "0"}});
  // ANT and RES default to the test folder, which is known only when the test runs, so they are
  // compared outside the fixed list.
  EXPECT_EQ(ini.ReadString("Directory", "ANT", ""), folder);
  EXPECT_EQ(ini.ReadString("Directory", "RES", ""), folder);
  // All fifteen media are written with the same defaults, Dieleciric 13, Conductivity 0.005, Coord
  // and Height 0, under keys numbered from 1.
  for (int i = 1; i <= 15; ++i) {
    const std::string n = std::to_string(i);
    ExpectKeys(ini, {{"Env", ("Dieleciric" + n).c_str(), "13"},
                     {"Env", ("Conductivity" + n).c_str(), "0.005"},
                     {"Env", ("Coord" + n).c_str(), "0"},
                     {"Env", ("Height" + n).c_str(), "0"}});
  }
  // The default pulse count is not pinned here: any of 1024, 2048, 3072 or 4096 passes.
  const int pulses = ini.ReadInteger("Env", "PMAX", 0);
  EXPECT_TRUE(pulses == 1024 || pulses == 2048 || pulses == 3072 || pulses == 4096) << pulses;
  EXPECT_GT(ini.ReadInteger("ManFont", "Size", 0), 0);
  // The window's bounds depend on the screen, so only their presence is checked, not their
  // numbers.
  for (const char* key : {"Left", "Top", "Width", "Height"}) EXPECT_TRUE(ini.ValueExists("Position", key)) << key;
  EXPECT_FALSE(ini.SectionExists("Plot"));  // read, never written
  EXPECT_FALSE(ini.ValueExists("Recent File", "File1"));
  // The keys keep the file's own spelling.
  EXPECT_TRUE(IniText().contains("\nDieleciric15=13")) << IniText().toStdString();
}

// The file sets a value in most sections; the start must show each of them and the close must
// write them back unchanged.
TEST_F(MainWindowTest, SecondStartReadsTheSettingsBackAndTheCloseKeepsThem) {
  WriteIni(
      "[Position]\nLeft=40\nTop=30\nWidth=960\nHeight=640\nToolBar=0\n"
      "[View]\nMaxMast=200\n"
      "[Env]\nRadialCount=16\nRadialRadius=0.001\nMediaType=1\nFontSize=3\nPMAX=6000\n"
      "Dieleciric2=5\nConductivity2=0.01\nCoord2=12.5\nHeight2=-1.5\nDieleciric11=77\n"
      "[Job]\nCurDir=1\nIntPos=0\n"
      "[Directory]\nANT=/models/\nRES=/results/\nUser2Prog=/usr/bin/true\nUser2pzl=1\n"
      "[Font]\nName=DejaVu Sans\n"
      "[GrSetUp]\nLnThick=1\n"
      "[UsMater]\nUserLO=1.724\nUserUS=1\n[Plot]\nV-H=2.5\n");
  auto window = StartWindow();
  // When a settings file exists, the start shows no splash.
  EXPECT_EQ(ShownSplash(*window), nullptr);
  EXPECT_EQ(window->DialogFontOffsetValue(), 3);
  EXPECT_EQ(window->Doc().RunSettings().MaxPulses, 6000);  // MININEC's limit, which it obeys
  EXPECT_EQ(window->AntDef().Env.RadialCount, 16);
  EXPECT_DOUBLE_EQ(window->AntDef().Env.Media[1].Dieleciric, 5.0);
  // Dieleciric11=77 is ignored on reading, so medium 11 (index 10) keeps 13, and the close writes
  // 13 over the 77.
  EXPECT_DOUBLE_EQ(window->AntDef().Env.Media[10].Dieleciric, 13.0);  // media 11..15 are not read
  EXPECT_FALSE(window->Commands()[Command::ToolBarVisible]->isChecked());
  EXPECT_EQ(window->font().family(), "DejaVu Sans");
  // UserLO is stored as 1.724 and held as 1.724e-8, so the file's value is scaled by 1e-8 on
  // reading.
  EXPECT_DOUBLE_EQ(window->Doc().User().UserResistivity, 1.724e-8);
  EXPECT_DOUBLE_EQ(ViewOf(*window).ViewState().VHFactor, 2.5);
  // ScreenAspect is the screen's height over its width times 4/3; on a 1920x1080 screen that is
  // 1080 / 1920 * 4 / 3 = 0.75.
  const QSize screen = window->screen()->size();
  EXPECT_DOUBLE_EQ(ViewOf(*window).ViewState().ScreenAspect,
                   static_cast<double>(screen.height()) / screen.width() * 4.0 / 3.0);
  ASSERT_TRUE(CloseWindow(*window));

  ExpectKeys(ReadBack(), {{"Position", "Left", "40"},
                          {"Position", "Top", "30"},
                          {"Position", "Width", "960"},
                          {"Position", "Height", "640"},
                          {"Position", "ToolBar", "0"},
                          {"View", "MaxMast", "200"},
                          {"Env", "RadialCount", "16"},
                          {"Env", "RadialRadius", "0.001"},
                          {"Env", "MediaType", "1"},
                          {"Env", "FontSize", "3"},
                          {"Env", "PMAX", "6000"},
                          {"Env", "Dieleciric2", "5"},
                          {"Env", "Conductivity2", "0.01"},
                          {"Env", "Coord2", "12.5"},
                          {"Env", "Height2", "-1.5"},
                          {"Env", "Dieleciric11", "13"},  // overwritten with the value in memory
                          {"Job", "CurDir", "1"},
                          {"Job", "IntPos", "0"},
                          {"Directory", "ANT", "/models/"},
                          {"Directory", "RES", "/results/"},
                          {"Directory", "User2Prog", "/usr/bin/true"},
                          {"Directory", "User2pzl", "1"},
                          {"Font", "Name", "DejaVu Sans"},
                          {"GrSetUp", "LnThick", "1"},
                          {"UsMater", "UserLO", "1.724"},
                          {"UsMater", "UserUS", "1"}});
}

// The bounds written before the start are the normal ones; a maximised close must not overwrite
// them with the maximised size.
TEST_F(MainWindowTest, MaximisedCloseStoresTheStateAndKeepsTheNormalBounds) {
  WriteIni("[Position]\nLeft=50\nTop=40\nWidth=700\nHeight=500\n");
  {
    auto window = StartWindow();
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 2000));
    ASSERT_TRUE(CloseWindow(*window));
  }
  // A maximised close writes WindowState 2, while Position still holds 50,40 and 700x500.
  ExpectKeys(ReadBack(), {{"Job", "WindowState", "2"},
                          {"Position", "Left", "50"},
                          {"Position", "Top", "40"},
                          {"Position", "Width", "700"},
                          {"Position", "Height", "500"}});

  // The next start applies the maximised state.
  auto window = StartWindow();
  EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
}

// Sections and keys the window does not use, and a comment line at the head of the file, must be
// written back as they were.
TEST_F(MainWindowTest, ForeignSectionsAndCommentsSurvive) {
  WriteIni(
      "; written by hand\n[Move]\nStepX=0.25\n[Explore]\nDir=/home/user/models\n"
      "[WireEdit]\nLeft=10\n[Env]\nRadialCount=4\nSomethingElse=keep me\n");
  auto window = StartWindow();
  ASSERT_TRUE(CloseWindow(*window));
  const IniFile ini = ReadBack();
  ExpectKeys(ini, {{"Move", "StepX", "0.25"},
                   {"Explore", "Dir", "/home/user/models"},
                   {"WireEdit", "Left", "10"},
                   {"Env", "SomethingElse", "keep me"},
                   {"Env", "RadialCount", "4"}});
  EXPECT_TRUE(IniText().startsWith("; written by hand\n"));
}

// With OnlyPZL=1 the start keeps 4 of the 7 entries. It drops File2 (.txt), File3 (a repeat of
// File1) and File5 (empty). The .vxq, .PZL, .nec and .pzl names pass whatever their case.
TEST_F(MainWindowTest, RecentFilesAreFilteredAlikeWhenReadAndWrittenAndStaleKeysGo) {
  WriteIni(
      "[Recent File]\nOnlyPZL=1\nFile1=/m/dipole.vxq\nFile2=/m/notes.txt\nFile3=/m/dipole.vxq\n"
      "File4=/m/Yagi.PZL\nFile5=\nFile6=/m/beam.nec\nFile7=/m/quad.pzl\n");
  auto window = StartWindow();
  const std::vector<std::string> names = RecentFileNames(*window);
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "/m/dipole.vxq");
  EXPECT_EQ(names[1], "/m/Yagi.PZL");  // the user's spelling is kept
  EXPECT_EQ(names[2], "/m/beam.nec");
  EXPECT_EQ(names[3], "/m/quad.pzl");
  // Four entries enable the reopen menu and show items 0 to 3, while item 4 stays hidden.
  EXPECT_TRUE(window->Commands().reopen_menu->isEnabled());
  EXPECT_TRUE(window->Commands().recent_items[3]->isVisible());
  EXPECT_FALSE(window->Commands().recent_items[4]->isVisible());
  ASSERT_TRUE(CloseWindow(*window));

  // The close renumbers the kept entries as File1 to File4 and removes File5 to File7, so no entry
  // from the read is left behind.
  const IniFile ini = ReadBack();
  ExpectKeys(ini, {{"Recent File", "File1", "/m/dipole.vxq"},
                   {"Recent File", "File2", "/m/Yagi.PZL"},
                   {"Recent File", "File3", "/m/beam.nec"},
                   {"Recent File", "File4", "/m/quad.pzl"}});
  for (const char* stale : {"File5", "File6", "File7"}) {
    EXPECT_FALSE(ini.ValueExists("Recent File", stale)) << stale;
  }
}

// Every number lies outside its range, and each is replaced by a bound or a default rather than
// refusing the start.
TEST_F(MainWindowTest, NumbersOutOfRangeAreClampedAndTheWindowIsFittedToTheScreen) {
  WriteIni(
      "[Position]\nLeft=-99999\nTop=88888\nWidth=999999\nHeight=5\n"
      "[View]\nMaxMast=0\n"
      "[Env]\nRadialCount=-5\nFontSize=999\nRadialRadius=-1\nDieleciric2=nan\nConductivity3=-4\n"
      "Coord4=inf\nMediaType=7\nPMAX=99999\n"
      "[Job]\nWindowState=9\n[Recent File]\nMax=50\n[UsMater]\nUserLO=-3\n[Plot]\nV-H=0\n");
  auto window = StartWindow();
  const QRect screen = window->screen()->availableGeometry();
  // Left -99999, Top 88888 and Width 999999 are fitted into the screen's available area.
  EXPECT_TRUE(screen.contains(QRect(window->pos(), window->size())))
      << window->x() << "," << window->y() << " " << window->width() << "x" << window->height();
  const ENVDEF& env = window->AntDef().Env;
  // RadialCount -5 becomes 0, and RadialRadius -1 is replaced by a positive value. Dieleciric nan
  // falls back to 13, Conductivity -4 to 0 and Coord inf to 0.
  EXPECT_EQ(env.RadialCount, 0);
  EXPECT_GT(env.RadialRadius, 0.0);
  EXPECT_DOUBLE_EQ(env.Media[1].Dieleciric, 13.0);
  EXPECT_DOUBLE_EQ(env.Media[2].Conductivity, 0.0);
  EXPECT_DOUBLE_EQ(env.Media[3].Coord, 0.0);
  // MediaType 7 becomes 1, FontSize 999 is clamped to 20 and PMAX 99999 to 8192, and WindowState 9
  // does not maximise the window.
  EXPECT_EQ(env.MediaType, 1);
  EXPECT_EQ(window->DialogFontOffsetValue(), 20);
  EXPECT_EQ(window->Doc().RunSettings().MaxPulses, 8192);  // the most MININEC takes
  EXPECT_FALSE(window->windowState() & Qt::WindowMaximized);
  ASSERT_TRUE(CloseWindow(*window));
  // The close writes the clamped values: MaxMast 0 as 2, Max 50 as 10 and UserLO -3 as 0.
  ExpectKeys(ReadBack(), {{"View", "MaxMast", "2"},
                          {"Env", "RadialCount", "0"},
                          {"Env", "FontSize", "20"},
                          {"Recent File", "Max", "10"},
                          {"UsMater", "UserLO", "0"}});
}

}  // namespace
}  // namespace vorlix
