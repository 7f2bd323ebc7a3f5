// The position kind (begin, centre, end) of sources and loads through every path that
// writes their position fraction: the text reader, the real-wire build (which also
// overwrites I6), a turn of the wire and a save and reread as text and as the program's own
// file.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "model/files/pzl_text.h"
#include "model/files/vxq_file.h"
#include "model/records/antdef.h"
#include "model/wires/held_places.h"
#include "model/wires/real_wires.h"
#include "platform/core/number_text.h"

namespace vorlix {
namespace {

// At 74.95 MHz the wavelength is 4 m, so 40 segments per wavelength give wires of
// 0.35, 0.55, 0.75, 0.95 and 2.15 m 3, 5, 7, 9 and 21 segments.
constexpr int kSegments[] = {3, 5, 7, 9, 21};
constexpr const char kLetters[] = {'b', 'c', 'e'};
constexpr std::int32_t kKinds[] = {PositionKind::Begin, PositionKind::Centre, PositionKind::End};

std::string ModelText() {
  std::string wires, sources, loads;
  for (int w = 0; w < 5; ++w) {
    wires += FormatText("%d,0,0,%d,0,%.2f,0.001,0\r\n", w, w, kSegments[w] / 10.0 + 0.05);
    for (char letter : kLetters) {
      sources += FormatText("w%d%c,0,1\r\n", w + 1, letter);
      loads += FormatText("w%d%c,1,50,-25\r\n", w + 1, letter);
    }
  }
  return "Kinds\r\n*\r\n74.95\r\n***Wires***\r\n5\r\n" + wires + "***Source***\r\n15,1\r\n" + sources +
         "***Load***\r\n15,1\r\n" + loads + "***Segmentation***\r\n400,40,1.5,3\r\n";
}

int Wire(int record) { return record / 3; }
int Segments(int record) { return kSegments[Wire(record)]; }
std::int32_t Kind(int record) { return kKinds[record % 3]; }
std::int32_t Segment(int record) {
  const int n = Segments(record);
  return Kind(record) == PositionKind::Begin ? 1 : Kind(record) == PositionKind::End ? n : n / 2 + 1;
}

class PositionKindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model = std::make_unique<ANTDEF>();
    std::string comment;
    const ModelFileResult read = ParsePzlText(*model, ModelText(), comment, "kinds");
    ASSERT_TRUE(read) << read.detail;
    ASSERT_EQ(model->SourceCount, 15);
    ASSERT_EQ(model->LoadCount, 15);
    for (int w = 0; w < 5; ++w) ASSERT_EQ(model->Elements[static_cast<std::size_t>(w)].I2, kSegments[w]);
  }
  void Build() { BuildRealWires(*wires, *model, summary); }
  // Each record is on its segment with its kind.
  void ExpectKinds(const ANTDEF& m, const char* step) const {
    for (int r = 0; r < 15; ++r) {
      SCOPED_TRACE(FormatText("%s: record %d, wire of %d segments", step, r, Segments(r)));
      for (const ANTCARD* record : {&m.Sources[static_cast<std::size_t>(r)], &m.Loads[static_cast<std::size_t>(r)]}) {
        EXPECT_EQ(record->I3, Segment(r));
        EXPECT_EQ(PositionKindOf(*record), Kind(r)) << "F7 " << record->F7 << " I6 " << record->I6;
      }
    }
  }

  std::unique_ptr<ANTDEF> model;
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
  TextLines summary;
};

TEST_F(PositionKindsTest, KindsSurviveBuildSaveAndReread) {
  ExpectKinds(*model, "read");
  Build();
  EXPECT_EQ(model->Sources[3].I6, 2);  // a begin source on real wire 2: I6 no longer holds its kind
  ExpectKinds(*model, "built");

  std::string text;
  ASSERT_TRUE(ModelToPzlText(text, *model, "", std::nullopt));
  for (const char* position : {"w1b,", "w3c,", "w5e,"}) EXPECT_NE(text.find(position), std::string::npos) << position;
  auto reread = std::make_unique<ANTDEF>();
  std::string comment;
  ASSERT_TRUE(ParsePzlText(*reread, text, comment, "saved"));
  ExpectKinds(*reread, "reread");

  auto loaded = std::make_unique<ANTDEF>();
  ASSERT_TRUE(ReadModelFileBytes(*loaded, ModelFileBytes(*model, "", kVxqElementsFirst), comment, "saved.vxq"));
  ExpectKinds(*loaded, "own file");
}

// The fraction the build derives from the segment number, whatever the record held before,
// gives the same kinds on every wire the segmentation makes (3 segments or more); on 1 or 2
// segments begin, centre and end share segments anyway.
TEST_F(PositionKindsTest, DerivedFractionsGiveTheSameKinds) {
  for (int r = 0; r < 15; ++r) {
    model->Sources[static_cast<std::size_t>(r)].F7 = 0.0;
    model->Loads[static_cast<std::size_t>(r)].F7 = r % 2 == 0 ? 0.0 : 0.999;
  }
  Build();  // (segment - 0.5) / segments
  ExpectKinds(*model, "build fraction");
}

TEST_F(PositionKindsTest, TurningTheWireExchangesBeginAndEnd) {
  Build();
  for (int w = 0; w < 5; ++w) {
    ANTCARD& wire = model->Elements[static_cast<std::size_t>(w)];
    std::swap(wire.F3, wire.F6);  // end 2 on the ground
  }
  ASSERT_TRUE(TurnGroundedWires(*model, *wires).parked.empty());
  Build();
  for (int r = 0; r < 15; ++r) {
    const std::int32_t turned = Kind(r) == PositionKind::Begin ? PositionKind::End
                                : Kind(r) == PositionKind::End ? PositionKind::Begin
                                                               : PositionKind::Centre;
    EXPECT_EQ(PositionKindOf(model->Sources[static_cast<std::size_t>(r)]), turned) << r;
    EXPECT_EQ(PositionKindOf(model->Loads[static_cast<std::size_t>(r)]), turned) << r;
    EXPECT_EQ(model->Sources[static_cast<std::size_t>(r)].I3, Segments(r) + 1 - Segment(r)) << r;
  }
}

}  // namespace
}  // namespace vorlix
