// Near-field tables: the scale rounding, the reader with small tables, its refusals, and a
// MININEC dipole's tables against the radiation field.
#include "model/results/near_field_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/core/number_text.h"
#include "tests/views/farfield_runs.h"

namespace vorlix::test {
namespace {

// A file name of this test's own: ctest runs the tests of one program side by side.
std::string TestTempPath(const std::string& name) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return ::testing::TempDir() + test->test_suite_name() + "_" + test->name() + "_" + name;
}

TEST(NiceScaleMax, RoundsUpToTheNextHalfOrWholeStepOfTheDecade) {
  const struct {
    double m;
    bool normalized;
    double expected;
  } cases[] = {
      {1.3, false, 1.5},         {2.2, false, 2.5},      {4.4, false, 5.0}, {7.6, false, 8.0},
      {0.0123, false, 0.015},    {0.0123, true, 0.0123}, {1.0, false, 1.0}, {100.0, false, 100.0},
      {950.0, false, 1000.0},    {0.0, false, 1.0},      {0.0, true, 1.0},  {-2.0, false, 1.0},
      {std::nan(""), true, 1.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(NiceScaleMax(c.m, c.normalized), c.expected, 1e-12 * c.expected) << c.m;
}

// One table line of a point, its three component magnitudes in field 7.
std::string Line(double x, double y, double z, char component, double magnitude) {
  return FormatText("%.3f,%.3f,%.3f,%c,0.00e+00,0.00e+00,%.6e,0.0", x, y, z, component, magnitude);
}

// A header, then the points of a grid (x fastest, then y, then z) with magnitude
// |(1, 2, 2)| * (index + 1) = 3 * (index + 1).
std::string Table(const char* header, int nx, int ny, int nz, double step = 0.5) {
  std::string text = std::string(header) + "\n";
  int index = 0;
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i, ++index) {
        const double x = -1.0 + i * step, y = 2.0 + j * step, z = 0.25 + k * step, scale = index + 1;
        text += Line(x, y, z, 'X', scale) + "\n" + Line(x, y, z, 'Y', 2 * scale) + "\n" +
                Line(x, y, z, 'Z', 2 * scale) + "\n";
      }
  return text;
}

// The reader as "Open" runs it: from a file, which keeps its own line ends.
NearFieldTableResult ReadFile(const std::string& bytes) {
  const std::string path = TestTempPath("near_field_table.txt");
  std::ofstream(path, std::ios::binary) << bytes;
  TextLines lines;
  EXPECT_TRUE(lines.LoadFromFile(path).ok);
  return ParseFieldTable(lines, path);
}

TEST(NearFieldTableReader, RecoversTheGridOfRectangularTables) {
  const struct {
    const char* header;
    int nx, ny, nz;
    bool magnetic;
  } cases[] = {
      {"E, V/m", 2, 2, 1, false}, {"H, A/T/m", 3, 2, 1, true}, {"V/m", 2, 2, 2, false},
      {"A/T/m", 1, 1, 1, true},   {"V/m", 1, 3, 2, false},     {"V/m", 4, 1, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(FormatText("%dx%dx%d", c.nx, c.ny, c.nz));
    const NearFieldTableResult result = ReadFile(Table(c.header, c.nx, c.ny, c.nz));
    ASSERT_TRUE(result.Table) << result.Message;
    const NearFieldArray& table = *result.Table;
    const int n = c.nx * c.ny * c.nz;
    ASSERT_EQ(table.Count(), n);
    EXPECT_EQ(table.Magnetic(), c.magnetic);
    EXPECT_EQ(table.Grid.XCount, c.nx);
    EXPECT_EQ(table.Grid.YCount, c.ny);
    EXPECT_EQ(table.Grid.ZCount, c.nz);
    // Starts and stops of the file; one value along an axis gives stop = start.
    EXPECT_DOUBLE_EQ(table.Grid.XStart, -1.0);
    EXPECT_DOUBLE_EQ(table.Grid.XStop, -1.0 + 0.5 * (c.nx - 1));
    EXPECT_DOUBLE_EQ(table.Grid.YStart, 2.0);
    EXPECT_DOUBLE_EQ(table.Grid.YStop, 2.0 + 0.5 * (c.ny - 1));
    EXPECT_DOUBLE_EQ(table.Grid.ZStart, 0.25);
    EXPECT_DOUBLE_EQ(table.Grid.ZStop, 0.25 + 0.5 * (c.nz - 1));
    // The magnitude of a point is that of its three components (relative 1e-6: printed to 7 digits).
    for (int i = 0; i < n; ++i) EXPECT_NEAR(table.Points[i].Magnitude, 3.0 * (i + 1), 3e-6 * (i + 1)) << i;
    EXPECT_NEAR(table.Maximum, 3.0 * n, 3e-6 * n);
    EXPECT_NEAR(table.Minimum, 3.0, 3e-6);
  }
}

TEST(NearFieldTableReader, AcceptsBothLineEndsAndIgnoresTrailingLines) {
  std::string crlf;
  for (const char ch : Table("V/m", 2, 2, 1)) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  const std::string lf = Table("V/m", 2, 2, 1);
  for (const std::string& text :
       {crlf, lf + "\n\n", lf + Line(0, 0, 0, 'X', 1) + "\n" + Line(0, 0, 0, 'Y', 1), lf.substr(0, lf.size() - 1)}) {
    const NearFieldTableResult result = ReadFile(text);
    ASSERT_TRUE(result.Table) << result.Message;
    EXPECT_EQ(result.Table->Count(), 4);
    EXPECT_EQ(result.Table->Grid.XCount, 2);
    EXPECT_EQ(result.Table->Grid.YCount, 2);
  }
}

// The lines of a table joined with line feeds.
std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(NearFieldTableReader, RefusesMalformedTablesNamingFileAndLine) {
  TextLines good;
  good.SetText(Table("V/m", 2, 2, 1));
  // Each malformed table is the good one with one line changed (index 0 is the header).
  const auto changed = [&](std::size_t index, std::string line) {
    std::vector<std::string> lines = good.Lines();
    lines.at(index) = std::move(line);
    return Join(lines);
  };
  const std::string short_line = changed(2, "-1.000,2.000,0.250,Y,0.00e+00,0.00e+00,6.0");
  const std::string bad_number = changed(4, "-0.5x0,2.000,0.250,X,0.00e+00,0.00e+00,6.0,0.0");
  const std::string bad_magnitude = changed(12, "-0.500,2.500,0.250,Z,0.00e+00,0.00e+00,2.4e+0q,0.0");
  const std::string huge_magnitude = changed(4, "-0.500,2.000,0.250,X,0.00e+00,0.00e+00,1e200,0.0");
  const std::string nan_magnitude = changed(1, "-1.000,2.000,0.250,X,0.00e+00,0.00e+00,nan,0.0");
  const struct {
    const char* name;
    std::string text;
    const char* expected;
  } cases[] = {
      {"no header", Join({good.Lines().begin() + 1, good.Lines().end()}), "line 1: the header names no unit"},
      {"empty", "", "line 1: the file is empty"},
      {"header only", "V/m\n", "line 2: the table holds no points"},
      {"short line", short_line, "line 3: fewer than eight fields"},
      {"bad coordinate", bad_number, "line 5: a coordinate is not a number"},
      {"bad magnitude", bad_magnitude, "line 13: the magnitude is not a number"},
      {"nan magnitude", nan_magnitude, "line 2: the magnitude is not a number"},
      {"magnitude beyond a double when squared", huge_magnitude, "line 5: the magnitude is too large"},
      // Three points along x: they span no rectangle.
      {"not rectangular",
       Table("V/m", 3, 1, 1) + Line(-1, 2.5, 0.25, 'X', 1) + "\n" + Line(-1, 2.5, 0.25, 'Y', 1) + "\n" +
           Line(-1, 2.5, 0.25, 'Z', 1) + "\n",
       "line 2: the points do not form a rectangular grid"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const NearFieldTableResult result = ReadFile(c.text);
    EXPECT_FALSE(result.Table);
    EXPECT_NE(result.Message.find(TestTempPath("near_field_table.txt")), std::string::npos) << result.Message;
    EXPECT_NE(result.Message.find(c.expected), std::string::npos) << result.Message;
  }
}

// A MININEC half-wave dipole (0.48 wavelength at 300 MHz, along z) at 100 W, its near fields
// written as tables and read back, 10 wavelengths away broadside.
TEST(NearFieldTablePhysics, DipoleTablesGiveTheRadiationField) {
  CRESULTAT history;
  ASSERT_TRUE(AddDipoleRun(history, {}));
  const double wavelength = 299.8 / 300.0;
  const double r = 10.0 * wavelength;
  NearFieldRequest request;
  request.Power = 100.0;
  request.XStart = request.XStop = r;
  request.XCount = request.YCount = request.ZCount = 1;
  double magnitudes[2] = {};
  for (const int kind : {kNearFieldElectric, kNearFieldMagnetic}) {
    request.Kind = kind;
    TextLines lines;
    lines.Add(kind == kNearFieldElectric ? "E, V/m" : "H, A/T/m");
    const NearFieldOutcome field = DipoleRunEngine().NearField(request, {});
    ASSERT_TRUE(field.Ok);
    for (std::size_t i = 0; i < field.Table.Count(); ++i) lines.Add(field.Table[i]);
    const std::string path = TestTempPath("dipole_near_field.txt");
    ASSERT_TRUE(lines.SaveToFile(path).ok);
    TextLines read;
    ASSERT_TRUE(read.LoadFromFile(path).ok);
    const NearFieldTableResult result = ParseFieldTable(read, path);
    ASSERT_TRUE(result.Table) << result.Message;
    EXPECT_EQ(result.Table->Magnetic(), kind == kNearFieldMagnetic);
    magnitudes[kind] = result.Table->Points.at(0).Magnitude;
  }
  // RMS radiation field sqrt(eta P G / 4 pi) / r with G = 1.64 of a half-wave dipole.
  // 3 %: the 0.48-wavelength dipole's gain is about 1 % below 1.64 (0.5 % in E), the table
  // prints three digits (0.5 %), the pulse solution adds about 1 %; the induction terms at
  // kr = 63 change |E| by 1e-4.
  const double expected = std::sqrt(30.0 * 100.0 * 1.64) / r;
  EXPECT_NEAR(magnitudes[kNearFieldElectric], expected, 0.03 * expected);
  // E/H of a plane wave: 1.5 % for the two three-digit roundings and the residual
  // induction terms.
  EXPECT_NEAR(magnitudes[kNearFieldElectric] / magnitudes[kNearFieldMagnetic], 376.7, 0.015 * 376.7);
}

}  // namespace
}  // namespace vorlix::test
