// Records on tag 0 through the steps that renumber segments, below the engines: the deck
// import's raise of even counts, a new segmentation of a range across wires, and the model
// text's editor, which keeps the place of what the user did not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/document/document.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/files/pzl_text.h"
#include "model/wires/held_places.h"
#include "model/wires/real_wires.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"
#include "tests/model/vxq_model_compare.h"
#include "tests/model/wire_cards.h"

namespace vorlix {
namespace tag_zero_renumbering_test {

struct ReadDeck {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  ModelFileResult result = ModelFileResult::Success();
};
ReadDeck Read(const std::vector<std::string>& lines) {
  ReadDeck read;
  read.model->Reset();
  NecDeck deck;
  std::string comment;
  read.result = ParseNecDeck(TextLines(lines), deck, "deck.nec");
  if (read.result) read.result = BuildFromNecCards(*read.model, deck, comment, "deck.nec");
  return read;
}

std::vector<std::string> TenAndTen(const std::vector<std::string>& records) {
  std::vector<std::string> lines = {"CM Q", "CE", "GW 1 10 -5 0 10 5 0 10 0.001", "GW 2 10 -3 2 10 3 2 10 0.001",
                                    "GE 0"};
  lines.insert(lines.end(), records.begin(), records.end());
  lines.insert(lines.end(), {"FR 0 1 0 0 14.2 0", "EN"});
  return lines;
}

// Wires of 10 segments become 11: segment 11 of the deck, wire 2's first, is the model's 12;
// a range keeps both ends on their wires; one beyond the deck's 20 segments is refused with
// its card's line, though the model has 22.
TEST(TagZeroRenumbering, TheImportCountsTagZeroInTheDecksOwnSegments) {
  const struct {
    const char* record;
    std::vector<std::int32_t> segments;  // I3 and I4 as read
    const char* note;                    // null: none
  } cases[] = {
      {"EX 0 0 11 0 1 0",
       {12, 0},
       "line 7: segment 11 of the deck is segment 12 of the model, where the wires before it have odd segment "
       "counts"},
      {"LD 4 0 9 12 50 0",
       {9, 13},
       "line 7: segments 9 to 12 of the deck are segments 9 to 13 of the model, where the wires before them have "
       "odd segment counts"},
      {"LD 4 0 0 11 50 0",
       {0, 12},
       "line 7: segment 11 of the deck is segment 12 of the model, where the wires before it have odd segment "
       "counts"},
      {"LD 4 0 3 3 50 0", {3, 3}, nullptr},
      {"LD 5 0 0 0 1e3", {0, 0}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    const ReadDeck read = Read(TenAndTen({"EX 0 1 5 0 1 0", c.record}));
    ASSERT_TRUE(read.result) << read.result.MessageWithDetail();
    const bool source = std::string(c.record).starts_with("EX");
    const ANTCARD& record = source ? read.model->Sources[1] : read.model->Loads[0];
    EXPECT_EQ(record.I3, c.segments[0]);
    if (!source) {
      EXPECT_EQ(record.I4, c.segments[1]);
    }
    const std::vector<std::string>& notes = read.result.notes;
    EXPECT_EQ(std::count(notes.begin(), notes.end(), c.note ? c.note : ""), c.note ? 1 : 0)
        << ::testing::PrintToString(notes);
  }
  const ReadDeck beyond = Read(TenAndTen({"EX 0 1 5 0 1 0", "LD 4 0 21 21 50 0"}));
  EXPECT_FALSE(beyond.result);
  EXPECT_EQ(beyond.result.position, 7);
  EXPECT_NE(beyond.result.MessageWithDetail().find("line 7: no segment 21 in the structure, which has 20 segments"),
            std::string::npos)
      << beyond.result.MessageWithDetail();
}

// A wire of 11 segments, an arc of 6 pieces (or a helix of 12) that the reading raises by one,
// a wire of 5: the deck's segment after the arc is the model's one after the piece the raise
// added, a range ending there takes that piece in, a segment on the arc keeps its number, and
// one past the deck's own segments is refused with its line, though the model has one more.
TEST(TagZeroRenumbering, TheImportCountsAnArcOrHelixAsTheDeckGaveIt) {
  const struct {
    const char* curve;
    int deck;  // the deck's segments
  } curves[] = {{"GA 2 6 2 0 90 0.001", 22}, {"GH 2 12 1 4 0.5 0.5 0.5 0.5 0.001", 28}};
  for (const auto& curve : curves) {
    SCOPED_TRACE(curve.curve);
    const auto deck = [&](const std::string& record) {
      return Read({"CM arc", "CE", "GW 1 11 2 0 -5 2 0 0 0.001", curve.curve, "GW 3 5 0 0 2 -3 0 2 0.001", "GE 0",
                   record, "FR 0 1 0 0 14.2 0", "EN"});
    };
    const int after = curve.deck - 4;  // wire 3's first segment in the deck
    const struct {
      std::string record;
      std::vector<std::int32_t> segments;  // I3 and I4 as read
      std::string note;                    // empty: none
    } cases[] = {
        {FormatText("EX 0 0 %d 0 1 0", after),
         {after + 1, 0},
         FormatText("line 7: segment %d of the deck is segment %d of the model, where the wires before it have odd "
                    "segment counts",
                    after, after + 1)},
        {FormatText("LD 4 0 %d %d 50 0", after - 1, after),
         {after - 1, after + 1},
         FormatText("line 7: segments %d to %d of the deck are segments %d to %d of the model, where the wires before "
                    "them have odd segment counts",
                    after - 1, after, after - 1, after + 1)},
        {"EX 0 0 13 0 1 0", {13, 0}, ""},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.record);
      const ReadDeck read = deck(c.record);
      ASSERT_TRUE(read.result) << read.result.MessageWithDetail();
      const bool source = c.record.starts_with("EX");
      const ANTCARD& record = source ? read.model->Sources[0] : read.model->Loads[0];
      EXPECT_EQ(record.I3, c.segments[0]);
      if (!source) {
        EXPECT_EQ(record.I4, c.segments[1]);
      }
      const std::vector<std::string>& notes = read.result.notes;
      EXPECT_EQ(std::count(notes.begin(), notes.end(), c.note), c.note.empty() ? 0 : 1)
          << ::testing::PrintToString(notes);
    }
    const ReadDeck beyond = deck(FormatText("LD 4 0 %d %d 50 0", curve.deck + 1, curve.deck + 1));
    EXPECT_FALSE(beyond.result);
    EXPECT_EQ(beyond.result.position, 7);
    EXPECT_NE(beyond.result.MessageWithDetail().find(FormatText(
                  "line 7: no segment %d in the structure, which has %d segments", curve.deck + 1, curve.deck)),
              std::string::npos)
        << beyond.result.MessageWithDetail();
  }
}

// A lumped load on tag 0 across the joint of two wires keeps each of its loads where it sat when
// both are segmented again through the document: each on the new segment its old segment's
// centre lies in, now apart, so one load on each, and the memo says so.
TEST(TagZeroRenumbering, ANewSegmentationKeepsEachLoadOfARangeWhereItSat) {
  auto model = testing_cards::TwoParallelWires();
  ANTCARD& load = model->Loads[0];
  load.Kind = CardKind::LD;
  load.I1 = LoadType::ResistanceReactance;
  load.I3 = 10;  // wire 1's last two segments and wire 2's first two
  load.I4 = 13;
  load.F1 = 300.0;
  load.Flag = 1;
  model->LoadCount = 1;
  Document document;
  document.Load(*model, "", "");
  document.Change(ModelChange::kRunSettings | ModelChange::kGeometry, [](ANTDEF& m) { m.AutoSegment(); });
  const ANTDEF& segmented = document.TheAntDef();
  ASSERT_EQ(segmented.Elements[0].I2, 37);
  ASSERT_EQ(segmented.Elements[1].I2, 37);
  // Centres 9.5/11, 10.5/11 of wire 1 and 0.5/11, 1.5/11 of wire 2 in segments of 37.
  ASSERT_EQ(segmented.LoadCount, 4);
  const std::int32_t at[] = {32, 36, 37 + 2, 37 + 6};
  for (int l = 0; l < 4; ++l) {
    EXPECT_EQ(segmented.Loads[static_cast<std::size_t>(l)].I3, at[l]) << l;
    EXPECT_EQ(segmented.Loads[static_cast<std::size_t>(l)].I4, at[l]) << l;
    EXPECT_EQ(segmented.Loads[static_cast<std::size_t>(l)].F1, 300.0) << l;
  }
  EXPECT_EQ(document.MovedLoadRanges().Line(),
            "Segmented again, each segment of a lumped load range keeps its load where it sat (loads that meet on one "
            "segment add in series) and a load per metre keeps its length along the wire: load 1 (before 10 to 13) "
            "is now loads 1 to 4, on segments 32, 36, 39 and 43 of the model");
}

// "antenna deFinition edit" of the off-centre-fed dipole (51 segments, fed on the 17th, more
// than the rule's 39): the text reads back with the counts it gives, so with the radius changed
// the wire keeps its 51 segments and the source its segment, without a note. With the count
// changed to 39 the source's unchanged line keeps its place along the wire, and the note says
// the counts changed; a source whose line was changed takes the place its new line names.
TEST(TagZeroRenumbering, TheTextEditorKeepsTheCountsAndThePlacesOfUnchangedLines) {
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  model->SetDesignFrequency(14.15);
  model->CalcFrequency = 14.15;
  model->Elements[0] = testing_cards::StraightWire(1, 51, 0, -5.1, 10, 0, 5.1, 10);
  model->ElementCount = 1;
  model->Sources[0] = testing_cards::VoltageSource(0, 17);  // on tag 0: written by its wire
  model->SourceCount = 1;
  auto wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*wires, *model, summary);
  const double fraction = model->Sources[0].F7;
  ASSERT_DOUBLE_EQ(fraction, 16.5 / 51.0);

  std::string written;
  ASSERT_TRUE(WritePzlText(written, *model, ""));
  ASSERT_NE(written.find("w1c-9"), std::string::npos) << written;
  ASSERT_NE(written.find("0.001,\t51\r\n"), std::string::npos) << written;
  const auto edit = [&](const std::vector<std::pair<std::string, std::string>>& changes) {
    std::string edited = written;
    for (const auto& [from, to] : changes) edited.replace(edited.find(from), from.size(), to);
    auto read = std::make_unique<ANTDEF>(*model);
    read->Reset();
    std::string comment;
    EXPECT_TRUE(ParsePzlText(*read, edited, comment, "antenna definition"));
    const std::string note = KeepUnchangedPlaces(*model, written, edited, *read);
    return std::pair{std::move(read), note};
  };
  const auto [thicker, thicker_note] = edit({{"0.001,", "0.0011,"}});
  EXPECT_EQ(thicker->Elements[0].I2, 51);
  EXPECT_EQ(thicker->Elements[0].F7, 0.0011);
  EXPECT_EQ(thicker->Sources[0].I2, 1);
  EXPECT_EQ(thicker->Sources[0].I3, 17);
  EXPECT_EQ(thicker_note, "");

  const auto [kept, note] = edit({{"0.001,\t51", "0.001,\t39"}});
  ASSERT_EQ(kept->Elements[0].I2, 39);
  EXPECT_EQ(kept->Sources[0].I2, 1);
  EXPECT_DOUBLE_EQ(kept->Sources[0].F7, 12.5 / 39.0) << "the centre of its segment";
  EXPECT_EQ(kept->Sources[0].I3, 13) << "16.5 / 51 of the wire lies in segment 13 of 39";
  EXPECT_EQ(note,
            "The model text gives other segment counts (wire 1 from 51 to 39 segments); the sources and loads whose "
            "lines are unchanged keep their places along their wires");

  const auto [moved, moved_note] = edit({{"0.001,\t51", "0.001,\t39"}, {"w1c-9", "w1c-5"}});
  EXPECT_EQ(moved->Sources[0].I3, 20 - 5) << "the middle of 39 and 5 below";
  EXPECT_FALSE(moved_note.empty());
}

// The model keeps odd counts: a text's even count is raised by one and a note names its line;
// a line without a count, or with 0, takes the rule's count; a count beyond the segments a wire
// can hold is refused with its line, and the model stays as it was.
TEST(TagZeroRenumbering, AModelTextsOwnCountsAreTheWiresCounts) {
  const auto text = [](const char* counts) {
    return std::string("counts\r\n*\r\n14.15\r\n***Wires***\r\n2\r\n") + counts +
           "***Source***\r\n1,1\r\nw1c,0,1\r\n***Load***\r\n0,0\r\n***Segmentation***\r\n800,80,2,2\r\n"
           "***G/H/M/R/AzEl/X***\r\n0,0\r\n";
  };
  const struct {
    const char* wires;
    int first;
    int second;
    std::vector<std::string> notes;
  } cases[] = {
      {"0,-5.1,10,0,5.1,10,0.001,51\r\n0,-5.1,12,0,5.1,12,0.001,1\r\n", 51, 1, {}},
      {"0,-5.1,10,0,5.1,10,0.001,50\r\n0,-5.1,12,0,5.1,12,0.001\r\n",
       51,
       39,
       {"line 6: wire 1's 50 segments are taken as 51 (a wire's segment count is odd)"}},
      {"0,-5.1,10,0,5.1,10,0.001,0\r\n0,-5.1,12,0,5.1,12,0.001,-2\r\n", 39, 39, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wires);
    auto model = std::make_unique<ANTDEF>();
    model->Reset();
    std::string comment;
    const PzlTextResult read = ParsePzlText(*model, text(c.wires), comment, "counts.pzl");
    ASSERT_TRUE(read) << read.MessageWithDetail();
    EXPECT_EQ(model->Elements[0].I2, c.first);
    EXPECT_EQ(model->Elements[1].I2, c.second);
    EXPECT_EQ(model->Sources[0].I3, c.first / 2 + 1) << "the centre of the wire as counted";
    EXPECT_EQ(read.notes, c.notes);
  }
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  std::string comment;
  ASSERT_TRUE(ParsePzlText(*model, text(cases[0].wires), comment, "counts.pzl"));
  const std::string before = model_test::ModelFingerprint(*model);
  const PzlTextResult beyond = ParsePzlText(
      *model, text("0,-5.1,10,0,5.1,10,0.001,1000000001\r\n0,-5.1,12,0,5.1,12,0.001\r\n"), comment, "counts.pzl");
  EXPECT_FALSE(beyond);
  EXPECT_EQ(beyond.detail, "line 6: 1000000001 segments, beyond 1000000000");
  EXPECT_EQ(model_test::ModelFingerprint(*model), before);
}

}  // namespace tag_zero_renumbering_test
}  // namespace vorlix
