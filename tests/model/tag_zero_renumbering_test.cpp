// Records on tag 0 through the steps that renumber segments, below the engines: the deck
// import's raise of even counts, a new segmentation of a range across wires, and the model
// text's editor, which keeps the place of what the user did not change.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/files/pzl_text.h"
#include "model/wires/held_places.h"
#include "model/wires/real_wires.h"
#include "model/wires/segmentation.h"
#include "platform/core/text_lines.h"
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

// A load on tag 0 across the joint of two wires stays one range of as many segments when both
// are segmented again, about the same place: wire 1's last two and wire 2's first two.
TEST(TagZeroRenumbering, ANewSegmentationKeepsARangeAcrossWiresOneRange) {
  auto model = testing_cards::TwoParallelWires();
  ANTCARD& load = model->Loads[0];
  load.Kind = CardKind::LD;
  load.I1 = LoadType::ResistanceReactance;
  load.I3 = 10;  // wire 1's last two segments and wire 2's first two
  load.I4 = 13;
  load.F1 = 300.0;
  load.Flag = 1;
  model->LoadCount = 1;
  model->AutoSegment();
  const int n = model->Elements[0].I2;
  ASSERT_GT(n, 11);
  EXPECT_EQ(model->Loads[0].I3, n - 1);
  EXPECT_EQ(model->Loads[0].I4, n + 2);
}

// "antenna deFinition edit" of the off-centre-fed dipole (51 segments, fed on the 17th): with
// the radius changed the text reads back as 39 segments; the source's line is unchanged, so it
// keeps its place along the wire, and the note says the counts changed. A source whose line
// was changed takes the place its new line names.
TEST(TagZeroRenumbering, TheTextEditorKeepsThePlacesOfUnchangedLines) {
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
  const auto edit = [&](const std::string& from, const std::string& to) {
    std::string edited = written;
    edited.replace(edited.find(from), from.size(), to);
    auto read = std::make_unique<ANTDEF>(*model);
    read->Reset();
    std::string comment;
    EXPECT_TRUE(ParsePzlText(*read, edited, comment, "antenna definition"));
    const std::string note = KeepUnchangedPlaces(*model, written, edited, *read);
    read->AutoSegment();
    return std::pair{std::move(read), note};
  };
  const auto [kept, note] = edit("0.001,", "0.0011,");
  ASSERT_EQ(kept->Elements[0].I2, 39);
  EXPECT_EQ(kept->Sources[0].I2, 1);
  EXPECT_EQ(kept->Sources[0].F7, fraction);
  EXPECT_EQ(kept->Sources[0].I3, 13) << "16.5 / 51 of the wire lies in segment 13 of 39";
  EXPECT_EQ(note,
            "The model text gives other segment counts (wire 1 from 51 to 39 segments); the sources and loads whose "
            "lines are unchanged keep their places along their wires");

  const auto [moved, moved_note] = edit("w1c-9", "w1c-5");
  EXPECT_EQ(moved->Sources[0].I3, 20 - 5) << "the middle of 39 and 5 below";
  EXPECT_FALSE(moved_note.empty());
}

}  // namespace tag_zero_renumbering_test
}  // namespace vorlix
