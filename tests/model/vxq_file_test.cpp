#include "model/files/vxq_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/wires/calc_wires.h"
#include "model/wires/real_wires.h"
#include "platform/core/text_lines.h"
#include "vxq_model_compare.h"

namespace vorlix {
namespace {

using model_test::ModelFingerprint;

constexpr std::size_t kHeader = 4;  // the header follows the version word
constexpr std::size_t kFirstRecord = kHeader + kVxqHeaderSize;
constexpr std::size_t kRecord = sizeof(ANTCARD);

template <typename T>
T At(const std::string& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

template <typename T>
void PutAt(std::string& bytes, std::size_t offset, T value) {
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

bool AllZero(const std::string& bytes, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i)
    if (bytes[i] != '\0') return false;
  return true;
}

// A model with something in every list: a wire, a source, a value-table load, a line,
// a second two-port, a taper set of ten steps, stacking, segmentation and ground values.
ANTDEF FilledModel() {
  ANTDEF model;
  model.SetName("Test dipole");
  model.DesignFrequency = 7.05;
  model.CalcFrequency = 7.05;
  model.Wavelength = kSpeedOfLight / 7.05;
  model.DM1 = 400;
  model.DM2 = 60;
  model.EC = 3;
  model.SC = 1.5;
  model.StackMode = 1;
  model.HorizontalStackCount = 2;
  model.VerticalStackCount = 3;
  model.HorizontalStackSpacing = 4.5;
  model.VerticalStackSpacing = 6.25;

  ANTCARD& wire = model.Elements[0];
  wire.Kind = CardKind::GW;
  wire.I1 = 1;
  wire.I4 = 1;
  wire.F2 = -10.1;
  wire.F3 = 12.0;
  wire.F5 = 10.1;
  wire.F6 = 12.0;
  wire.F7 = 0.0004;
  wire.Flag = 1;
  ANTCARD& second = model.Elements[1];
  second = wire;
  second.I1 = 2;
  second.F1 = second.F4 = 3.0;
  model.ElementCount = 2;
  model.ElementTags[0] = 1;
  model.ElementTags[1] = 2;

  ANTCARD& source = model.Sources[0];
  source.Kind = CardKind::EX;
  source.I2 = 1;
  source.I6 = PositionKind::Centre;
  source.F1 = 1.0;
  source.F2 = -0.5;
  source.F7 = 0.5;
  source.Flag = 1;
  model.SourceCount = 1;

  ANTCARD& load = model.Loads[0];
  load.Kind = CardKind::LD;
  load.I1 = LoadType::ValueTable;
  load.I2 = 2;
  load.I3 = 4;
  load.I4 = 3;
  load.Flag = 1;
  LoadValueTable& table = model.LoadTables[0];
  for (int row = 0; row < 3; ++row) {
    table.FirstColumn[row] = 7.0 + row;
    table.SecondColumn[row] = 50.0 - 10.0 * row;
  }
  std::memcpy(table.Head, "HEADBYTE", 8);
  model.LoadCount = 1;

  ANTCARD& line = model.Lines[0];
  line.Kind = CardKind::TL;
  line.I1 = 1;
  line.I2 = 3;
  line.I3 = 2;
  line.I4 = 5;
  line.F1 = -75.0;
  line.F2 = 2.5;
  line.Flag = 1;
  model.LineCount = 1;
  model.SecondTwoPorts[0] = line;
  model.SecondTwoPorts[0].Kind = CardKind::NT;
  model.SecondTwoPorts[0].F6 = 0.01;
  model.SecondTwoPortCount = 1;

  TAPERSET& set = model.TaperSets[0];
  set.Mode = TAPERSET::kEndToEnd;
  set.Id = -0.002;
  for (int k = 0; k < kTaperStepCount - 1; ++k) {  // nine steps: a file holds no tenth
    set.Lengths[k] = 0.5 + k;
    set.Radii[k] = 0.001 * (k + 1);
  }
  model.TaperSetCount = 1;

  model.Env.GroundType = GroundType::RealSN;
  model.Env.AntHeight = 11.5;
  model.Env.MediaMax = 2;
  model.Env.MediaType = 1;
  model.Env.RadialCount = 16;
  model.Env.RadialRadius = 0.0012;
  model.Env.Media[1] = GroundMedium{5.0, 0.001, 30.0, -2.0};
  model.Env.FrontBackRanges = PackFrontBackRanges(90, 45);
  model.Env.Z0R = 75.0f;
  model.Env.Z0jX = -5.0f;
  model.Env.Material = 8;
  model.Env.KernelFlag = kExtendedKernel;
  model.Env.Reserved = 77;

  // The reader segments the model again; start from a segmented model so what comes
  // back can be compared with what went out.
  model.AutoSegment();
  model.Lines[0].I5 = model.Lines[0].I6 = 0;  // derived again from the segments found above
  model.SecondTwoPorts[0].I5 = model.SecondTwoPorts[0].I6 = 0;
  model.AutoSegment();
  model.Loads[0].F7 = static_cast<double>(model.Loads[0].I3) / (model.Elements[1].I2 + 1);
  return model;
}

TEST(VxqFile, ResetModelImageHasThePinnedOffsets) {
  const ANTDEF model;
  const std::string bytes = ModelFileBytes(model, "", kVxqElementsFirst);
  ASSERT_EQ(bytes.size(), 4 + kVxqHeaderSize + 2 * kRecord);  // stack and segmentation records only

  EXPECT_EQ(At<std::int32_t>(bytes, 0), 0);                   // version word
  EXPECT_TRUE(AllZero(bytes, kHeader, kHeader + 128));        // empty name
  EXPECT_EQ(At<std::int32_t>(bytes, kHeader + 128), 0);       // comment length
  EXPECT_TRUE(AllZero(bytes, kHeader + 132, kHeader + 160));  // zero word and all counts
  EXPECT_EQ(At<std::int32_t>(bytes, kHeader + 160), 1);       // order word
  EXPECT_EQ(At<std::int32_t>(bytes, kHeader + 164), 0);
  EXPECT_EQ(At<std::int32_t>(bytes, kHeader + 168), 1);  // order word again
  EXPECT_TRUE(AllZero(bytes, kHeader + 172, kHeader + 256));
  EXPECT_DOUBLE_EQ(At<double>(bytes, kHeader + 256), 14.15);
  EXPECT_TRUE(AllZero(bytes, kHeader + 264, kHeader + 280));
  const std::size_t env = kHeader + 280;
  EXPECT_EQ(At<std::int32_t>(bytes, env + 16), 1);      // MediaMax
  EXPECT_DOUBLE_EQ(At<double>(bytes, env + 40), 13.0);  // first medium
  EXPECT_DOUBLE_EQ(At<double>(bytes, env + 48), 0.005);
  EXPECT_EQ(At<std::int32_t>(bytes, env + 520), 120 | (60 << 16));  // front/back ranges
  EXPECT_FLOAT_EQ(At<float>(bytes, env + 524), 50.0f);
  EXPECT_EQ(At<std::int32_t>(bytes, env + 536), -1);  // kernel flag

  const std::size_t stack = kFirstRecord;
  EXPECT_EQ(At<std::int32_t>(bytes, stack + 4), 6);
  EXPECT_EQ(At<std::int32_t>(bytes, stack + 8), 1);
  EXPECT_EQ(At<std::int32_t>(bytes, stack + 12), 1);
  EXPECT_DOUBLE_EQ(At<double>(bytes, stack + 32), 299.8 / 14.15);
  EXPECT_DOUBLE_EQ(At<double>(bytes, stack + 48), 299.8 / 14.15);
  EXPECT_TRUE(AllZero(bytes, stack, stack + 4));
  EXPECT_TRUE(AllZero(bytes, stack + 16, stack + 32));
  EXPECT_TRUE(AllZero(bytes, stack + 40, stack + 48));
  EXPECT_TRUE(AllZero(bytes, stack + 56, stack + kRecord));

  const std::size_t segmentation = stack + kRecord;
  EXPECT_EQ(At<std::int32_t>(bytes, segmentation + 4), 36);
  EXPECT_EQ(At<std::int32_t>(bytes, segmentation + 8), 800);
  EXPECT_EQ(At<std::int32_t>(bytes, segmentation + 12), 80);
  EXPECT_EQ(At<std::int32_t>(bytes, segmentation + 16), 2);
  EXPECT_DOUBLE_EQ(At<double>(bytes, segmentation + 32), 2.0);
  EXPECT_TRUE(AllZero(bytes, segmentation + 20, segmentation + 32));
  EXPECT_TRUE(AllZero(bytes, segmentation + 40, segmentation + kRecord));
}

TEST(VxqFile, NameIsZeroPaddedBehindItsTerminator) {
  ANTDEF model;
  model.Name.fill('x');  // what a longer earlier name may leave behind the terminator
  model.Name[2] = '\0';
  model.Name[0] = model.Name[1] = 'a';
  const std::string bytes = ModelFileBytes(model, "", kVxqElementsFirst);
  EXPECT_EQ(bytes.substr(kHeader, 2), "aa");
  EXPECT_TRUE(AllZero(bytes, kHeader + 2, kHeader + 128));
}

TEST(VxqFile, FilledModelRecordsAreWrittenInOrder) {
  const ANTDEF model = FilledModel();
  const std::string comment = "Two wires\r\nfor the test";
  const std::string bytes = ModelFileBytes(model, comment, kVxqElementsFirst);
  const std::size_t records = 1 + 2 + 1 + 3 + 1 + 1 + 1 + 1;  // stack, wires, source, taper, load, 2nd, line, seg
  ASSERT_EQ(bytes.size(), 4 + kVxqHeaderSize + records * kRecord + sizeof(LoadValueTable) + comment.size());
  EXPECT_EQ(std::string(bytes.data() + kHeader, 11), "Test dipole");
  EXPECT_EQ(At<std::int32_t>(bytes, kHeader + 128), static_cast<std::int32_t>(comment.size()));
  EXPECT_EQ(At<std::int32_t>(bytes, kHeader + 136), 2);
  EXPECT_EQ(At<std::int32_t>(bytes, kHeader + 140), 1);
  EXPECT_EQ(At<std::int32_t>(bytes, kHeader + 156), 3);  // taper records, not sets
  EXPECT_EQ(std::memcmp(bytes.data() + kHeader + 280, &model.Env, sizeof(ENVDEF)), 0);

  std::size_t offset = kFirstRecord + kRecord;
  EXPECT_EQ(std::memcmp(bytes.data() + offset, &model.Elements[0], kRecord), 0);
  offset += 2 * kRecord;
  EXPECT_EQ(std::memcmp(bytes.data() + offset, &model.Sources[0], kRecord), 0);
  offset += kRecord;
  // Taper record 1 holds steps 3..5, its first record the mode and id.
  EXPECT_EQ(At<std::int32_t>(bytes, offset + 4), 35);
  EXPECT_EQ(At<std::int32_t>(bytes, offset + 8), TAPERSET::kEndToEnd);
  EXPECT_DOUBLE_EQ(At<double>(bytes, offset + 80), -0.002);
  EXPECT_DOUBLE_EQ(At<double>(bytes, offset + kRecord + 32), 3.5);
  EXPECT_DOUBLE_EQ(At<double>(bytes, offset + kRecord + 56), 0.004);
  offset += 3 * kRecord;
  EXPECT_EQ(std::memcmp(bytes.data() + offset, &model.Loads[0], kRecord), 0);
  offset += kRecord;
  EXPECT_EQ(std::memcmp(bytes.data() + offset, &model.LoadTables[0], sizeof(LoadValueTable)), 0);
  offset += sizeof(LoadValueTable);
  EXPECT_EQ(std::memcmp(bytes.data() + offset, &model.SecondTwoPorts[0], kRecord), 0);
  offset += kRecord;
  EXPECT_EQ(std::memcmp(bytes.data() + offset, &model.Lines[0], kRecord), 0);
  EXPECT_EQ(bytes.substr(bytes.size() - comment.size()), comment);
}

TEST(VxqFile, WriteReadRoundTripKeepsEveryField) {
  for (const std::int32_t order : {kVxqElementsFirst, kVxqSourcesFirst}) {
    SCOPED_TRACE(order);
    ANTDEF written = FilledModel();
    written.Origin = order;
    const std::string comment = "Line one\r\nline two\r\n";
    const std::string bytes = ModelFileBytes(written, comment, order);
    // The source record comes right after the stack record when sources go first.
    EXPECT_EQ(At<std::int32_t>(bytes, kFirstRecord + kRecord + 4),
              order == kVxqSourcesFirst ? CardKind::EX : CardKind::GW);

    ANTDEF read;
    std::string readComment = "old";
    const ModelFileResult result = ReadModelFileBytes(read, bytes, readComment, "model.vxq");
    ASSERT_TRUE(result) << result.detail;
    EXPECT_EQ(readComment, comment);
    EXPECT_EQ(read.Origin, order);
    EXPECT_EQ(read.NameText(), "Test dipole");
    EXPECT_EQ(read.Elements[0].I2, written.Elements[0].I2);
    EXPECT_EQ(read.Sources[0].I3, written.Sources[0].I3);
    EXPECT_EQ(read.LoadTables[0].SecondColumn[2], 30.0);
    EXPECT_EQ(read.Lines[0].I5, written.Lines[0].I5);
    EXPECT_EQ(ModelFingerprint(read), ModelFingerprint(written));
  }
}

// Wires whose segment counts the rule would replace (a deck's, or those a model text gave)
// keep them through a save and a read: the file marks such a model in a header word that every
// older file holds as 0, and a model without the mark is segmented again as before.
TEST(VxqFile, OwnSegmentCountsSurviveTheFile) {
  const ANTDEF ruled = [] {
    ANTDEF model = FilledModel();
    model.AutoSegment();
    return model;
  }();
  const struct {
    const char* what;
    std::int32_t origin;
    bool own;  // the wire's count is not the rule's
    bool marked;
  } cases[] = {
      {"a deck's own count", kOriginNecImport, true, true},
      {"a text's own count", kOriginBuilt, true, true},
      {"the rule's count", kOriginBuilt, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ANTDEF written = ruled;
    written.Origin = c.origin;
    if (c.own) written.Elements[0].I2 = ruled.Elements[0].I2 + 2;
    const std::int32_t count = written.Elements[0].I2;
    const std::string bytes = ModelFileBytes(written, "", kVxqElementsFirst);
    EXPECT_EQ(At<std::int32_t>(bytes, kHeader + 132), c.marked ? 1 : 0);

    ANTDEF read;
    std::string comment;
    ASSERT_TRUE(ReadModelFileBytes(read, bytes, comment, "model.vxq"));
    EXPECT_EQ(read.Elements[0].I2, count);
    ANTDEF again;  // saved once more
    ASSERT_TRUE(ReadModelFileBytes(again, ModelFileBytes(read, "", kVxqElementsFirst), comment, "again.vxq"));
    EXPECT_EQ(again.Elements[0].I2, count);

    // The same file without the mark, as an older program wrote it, is segmented by the rule.
    std::string unmarked = bytes;
    std::memset(unmarked.data() + kHeader + 132, 0, sizeof(std::int32_t));
    ANTDEF older;
    ASSERT_TRUE(ReadModelFileBytes(older, unmarked, comment, "older.vxq"));
    EXPECT_EQ(older.Elements[0].I2, ruled.Elements[0].I2);
    EXPECT_EQ(older.Origin, kVxqElementsFirst);
  }
}

// A wire holding a count below 1 has none a run can take: the writer marks no such count as
// the model's own, and a reader that finds one in a file marked for its own counts (a deck's,
// or one an earlier program marked) takes the rule's for that wire alone, its source placed at
// its middle.
TEST(VxqFile, AWireOfNoSegmentsOpensWithTheRulesCount) {
  const ANTDEF ruled = [] {
    ANTDEF model = FilledModel();
    model.AutoSegment();
    return model;
  }();
  const std::int32_t rule = ruled.Elements[0].I2;
  const struct {
    const char* what;
    std::int32_t origin;
    std::int32_t count;
    bool marked;
  } cases[] = {
      {"a built model's count of 0", kOriginBuilt, 0, false},
      {"a built model's count of -1", kOriginBuilt, -1, false},
      {"a deck's count of 0", kOriginNecImport, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ANTDEF written = ruled;
    written.Origin = c.origin;
    written.Elements[0].I2 = c.count;
    if (c.marked) written.Elements[1].I2 = ruled.Elements[1].I2 + 2;  // the deck's own: kept
    written.Sources[0].I3 = 1;
    written.Sources[0].F7 = 0.0;  // no place of its own: its segment of none names none
    const std::string bytes = ModelFileBytes(written, "", kVxqElementsFirst);
    EXPECT_EQ(At<std::int32_t>(bytes, kHeader + 132), c.marked ? 1 : 0);

    ANTDEF read;
    std::string comment;
    ASSERT_TRUE(ReadModelFileBytes(read, bytes, comment, "model.vxq"));
    EXPECT_EQ(read.Elements[0].I2, rule);
    EXPECT_EQ(read.Elements[1].I2, c.marked ? ruled.Elements[1].I2 + 2 : ruled.Elements[1].I2);
    EXPECT_EQ(read.Sources[0].I3, (rule + 1) / 2);
  }
}

// An older file (no mark of its own counts) is segmented by the rule as it is read: a load
// range whose loads no longer make one range is said, as a new segmentation in the window says it.
TEST(VxqFile, AnOlderFileSegmentedAgainSaysWhatBecameOfItsRanges) {
  ANTDEF model;
  model.Reset();
  NecDeck deck;
  std::string comment;
  const std::vector<std::string> lines = {
      "CM K", "CE", "GW 1 11 -5 0 10 5 0 10 0.001", "GE 0", "EX 0 1 6 0 1 0", "LD 4 1 2 4 300 0", "FR 0 1 0 0 14.2 0",
      "EN"};
  ASSERT_TRUE(ParseNecDeck(TextLines(lines), deck, "k.nec"));
  ASSERT_TRUE(BuildFromNecCards(model, deck, comment, "k.nec"));
  std::string bytes = ModelFileBytes(model, "", kVxqElementsFirst);
  std::memset(bytes.data() + kHeader + 132, 0, sizeof(std::int32_t));

  ANTDEF read;
  const ModelFileResult result = ReadModelFileBytes(read, bytes, comment, "older.vxq");
  ASSERT_TRUE(result);
  ASSERT_EQ(read.Elements[0].I2, 37);
  ASSERT_EQ(read.LoadCount, 3);
  ASSERT_EQ(result.notes.size(), 1u);
  EXPECT_NE(result.notes[0].find("load 1 (before 2 to 4) is now loads 1 to 3, on segments 6, 9 and 12 of wire 1"),
            std::string::npos)
      << result.notes[0];
}

TEST(VxqFile, TenthTaperStepAndLongCommentAreCut) {
  ANTDEF written = FilledModel();
  written.TaperSets[0].Lengths[9] = 9.5;
  const std::string comment(1500, 'c');
  const std::string bytes = ModelFileBytes(written, comment, kVxqElementsFirst);
  EXPECT_EQ(At<std::int32_t>(bytes, kHeader + 128), kVxqCommentCapacity);

  ANTDEF read;
  read.TaperSets[0].Lengths[9] = 42.0;  // kept: the file has no tenth step
  std::string readComment;
  ASSERT_TRUE(ReadModelFileBytes(read, bytes, readComment, "model.vxq"));
  EXPECT_EQ(readComment, std::string(kVxqCommentCapacity, 'c'));
  EXPECT_DOUBLE_EQ(read.TaperSets[0].Lengths[8], 8.5);
  EXPECT_DOUBLE_EQ(read.TaperSets[0].Lengths[9], 42.0);
}

TEST(VxqFile, MalformedImagesAreRefusedAndLeaveTheModel) {
  const std::string good = ModelFileBytes(FilledModel(), "comment", kVxqElementsFirst);
  const std::size_t loadRecord = kFirstRecord + 7 * kRecord;
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  const std::vector<Case> cases = {
      {"wrong version", [](std::string& b) { PutAt<std::int32_t>(b, 0, 1); }},
      {"order word 3", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 168, 3); }},
      {"comment too long", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 128, 1025); }},
      {"negative element count", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 136, -1); }},
      {"10001 elements", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 136, 10001); }},
      {"65 sources", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 140, 65); }},
      {"101 loads", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 144, 101); }},
      {"101 second two-ports", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 148, 101); }},
      {"101 lines", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 152, 101); }},
      {"33 taper records", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 156, 33); }},
      {"4 taper records", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 156, 4); }},
      {"zero frequency", [](std::string& b) { PutAt<double>(b, kHeader + 256, 0.0); }},
      {"NaN frequency", [](std::string& b) { PutAt<double>(b, kHeader + 256, std::nan("")); }},
      {"ground type 7", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 280, 7); }},
      {"16 ground media", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 280 + 16, 16); }},
      {"stack count 0", [](std::string& b) { PutAt<std::int32_t>(b, kFirstRecord + 8, 0); }},
      {"1560281600 stacked copies", [](std::string& b) { PutAt<std::int32_t>(b, kFirstRecord + 8, 1560281600); }},
      // The second wire carries the load, whose fraction adds 1 to the count.
      {"wire of 2147483647 segments",
       [](std::string& b) { PutAt<std::int32_t>(b, kFirstRecord + 2 * kRecord + 12, 2147483647); }},
      {"source on segment 2147483647",
       [](std::string& b) { PutAt<std::int32_t>(b, kFirstRecord + 3 * kRecord + 16, 2147483647); }},
      {"value table of 31 rows", [loadRecord](std::string& b) { PutAt<std::int32_t>(b, loadRecord + 20, 31); }},
      {"more wires than records", [](std::string& b) { PutAt<std::int32_t>(b, kHeader + 136, 40); }},
      {"NaN wire end", [](std::string& b) { PutAt<double>(b, kFirstRecord + kRecord + 32, std::nan("")); }},
      {"infinite table value",
       [loadRecord](std::string& b) { PutAt<double>(b, loadRecord + kRecord + 8 + 16, HUGE_VAL); }},
      {"NaN ground medium", [](std::string& b) { PutAt<double>(b, kHeader + 280 + 40, std::nan("")); }},
      // A slot beyond the media in use is read too (the ground dialog offers it, a run's
      // summary once showed it): it holds a number as every other.
      {"NaN in the last ground medium's slot",
       [](std::string& b) { PutAt<double>(b, kHeader + 280 + 40 + 14 * 32 + 24, std::nan("")); }},
      {"no ground medium counted and NaN in the first slot",
       [](std::string& b) {
         PutAt<std::int32_t>(b, kHeader + 280 + 16, 0);
         PutAt<double>(b, kHeader + 280 + 40, std::nan(""));
       }},
      // Wire 2 of tag 10^9 in 2 x 3 copies: their tags would pass an integer.
      {"stacked copies' tags beyond an integer",
       [](std::string& b) { PutAt<std::int32_t>(b, kFirstRecord + 2 * kRecord + 8, 1'000'000'000); }},
  };
  ANTDEF model = FilledModel();
  std::string comment = "before";
  const std::string before = ModelFingerprint(model);
  auto expectRefused = [&](const std::string& bytes) {
    const ModelFileResult result = ReadModelFileBytes(model, bytes, comment, "bad.vxq");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, "Invalid format of file bad.vxq.");
    EXPECT_FALSE(result.detail.empty());
    EXPECT_EQ(ModelFingerprint(model), before);
    EXPECT_EQ(comment, "before");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.damage(bytes);
    expectRefused(bytes);
  }
  for (std::size_t size = 0; size < good.size(); size += 11) {  // truncated anywhere
    SCOPED_TRACE(size);
    expectRefused(good.substr(0, size));
  }
  expectRefused(good.substr(0, good.size() - 1));

  // The stack's refusal names its cause.
  std::string tags = good;
  PutAt<std::int32_t>(tags, kFirstRecord + 2 * kRecord + 8, 1'000'000'000);
  EXPECT_EQ(ReadModelFileBytes(model, tags, comment, "bad.vxq").detail,
            "stack: 2 x 3 copies of tag step 1000000000 take tags up to 6000000000; the largest tag is 2147483647");
}

// Values a file can hold but no model can: ground constants outside what a ground can be
// (the deck import's and the ground dialog's range), a line without impedance and a wire
// conductivity outside the range a run takes. Each is
// refused with its field, and the model stays as it was; a medium never given (0 and 0)
// and a crossed line (a negative Z0) are read.
TEST(VxqFile, ValuesNoModelCanHoldAreRefusedWithTheirField) {
  const std::string good = ModelFileBytes(FilledModel(), "comment", kVxqElementsFirst);
  constexpr std::size_t kFirstMedium = kHeader + 280 + 40;  // its permittivity, then its conductivity
  const std::size_t line_record = kFirstRecord + 7 * kRecord + kRecord + sizeof(LoadValueTable) + kRecord;
  const struct {
    const char* what;
    std::size_t at;
    double value;
    const char* detail;  // null: read
  } cases[] = {
      {"negative permittivity", kFirstMedium, -5.0,
       "header: ground medium 1 with a relative permittivity of -5, outside 1..1000"},
      {"permittivity 1e300", kFirstMedium, 1e300,
       "header: ground medium 1 with a relative permittivity of 1e+300, outside 1..1000"},
      {"negative conductivity", kFirstMedium + 8, -0.005,
       "header: ground medium 1 with a conductivity of -0.005 S/m, outside 0..10000"},
      {"line of Z0 0", line_record + 32, 0.0, "line or network 1: a transmission line with a Z0 of 0 Ohm"},
      {"crossed line", line_record + 32, -300.0, nullptr},
      {"sea water", kFirstMedium, 81.0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    PutAt<double>(bytes, c.at, c.value);
    ANTDEF model = FilledModel();
    std::string comment = "before";
    const std::string before = ModelFingerprint(model);
    const ModelFileResult result = ReadModelFileBytes(model, bytes, comment, "bad.vxq");
    if (c.detail == nullptr) {
      EXPECT_TRUE(result) << result.detail;
      continue;
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, "Invalid format of file bad.vxq.");
    EXPECT_EQ(result.detail, c.detail);
    EXPECT_EQ(ModelFingerprint(model), before);
    EXPECT_EQ(comment, "before");
  }
  // A medium never given, as a deck over perfect ground leaves it, is no ground to refuse.
  std::string unset = good;
  PutAt<double>(unset, kFirstMedium, 0.0);
  PutAt<double>(unset, kFirstMedium + 8, 0.0);
  ANTDEF model = FilledModel();
  std::string comment;
  EXPECT_TRUE(ReadModelFileBytes(model, unset, comment, "unset.vxq"));

  // A wire conductivity no run can use (it once opened, and NEC-2's run failed on it); a
  // conductivity of 0, which a new load turned into a conductivity load keeps, opens.
  const struct {
    double conductivity;
    const char* detail;  // null: read
  } conductivities[] = {
      {1e308, "load 1: a wire conductivity of 1e+308 S/m, outside 0.0001..1e+12 S/m"},
      {-5.0, "load 1: a wire conductivity of -5 S/m, outside 0.0001..1e+12 S/m"},
      {1e-300, "load 1: a wire conductivity of 1e-300 S/m, outside 0.0001..1e+12 S/m"},
      {0.0, nullptr},
      {5.8e7, nullptr},
  };
  for (const auto& c : conductivities) {
    SCOPED_TRACE(c.conductivity);
    ANTDEF written = FilledModel();
    written.Loads[0].I1 = LoadType::Conductivity;
    written.Loads[0].I4 = 0;
    written.Loads[0].F1 = c.conductivity;
    const std::string bytes = ModelFileBytes(written, "comment", kVxqElementsFirst);
    ANTDEF read = FilledModel();
    std::string text = "before";
    const std::string before = ModelFingerprint(read);
    const ModelFileResult result = ReadModelFileBytes(read, bytes, text, "sigma.vxq");
    EXPECT_EQ(result.ok, c.detail == nullptr) << result.detail;
    if (c.detail == nullptr) continue;
    EXPECT_EQ(result.detail, c.detail);
    EXPECT_EQ(ModelFingerprint(read), before);
    EXPECT_EQ(text, "before");
  }
}

// The segmentation settings come back within the limits the text format gives them, so
// an opened model never hangs its calculation-wire build.
TEST(VxqFile, SegmentationSettingsAreTakenWithTheTextFormatsLimits) {
  ANTDEF written;
  written.Reset();
  written.DesignFrequency = written.CalcFrequency = 299.8;
  ANTCARD& wire = written.Elements[0];
  wire.Kind = CardKind::GW;
  wire.I1 = 1;
  wire.I2 = 11;
  wire.F6 = 10.0;
  wire.F7 = 1e-12;
  wire.Flag = 1;
  written.ElementCount = 1;
  written.ElementTags[0] = 1;
  written.DM1 = 2000000000;
  written.EC = 2147483647;
  written.SC = 1.000000000001;
  ANTDEF read;
  std::string comment;
  ASSERT_TRUE(ReadModelFileBytes(read, ModelFileBytes(written, "", kVxqElementsFirst), comment, "graded.vxq"));
  EXPECT_EQ(read.DM1, 2000000000);
  EXPECT_EQ(read.EC, 2);  // beyond the calculation wires: the default
  EXPECT_EQ(read.SC, 1.000000000001);

  auto realWires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*realWires, read, summary);
  const CalcWireOutcome build = BuildCalcWiresCore(read, *realWires);
  EXPECT_FALSE(build.Ok);
  EXPECT_EQ(build.Messages.size(), 1u);

  for (const auto& [dm1, dm2, ec, sc] : {std::tuple{99, 39, 1, 1.0}, std::tuple{-5, -5, -5, 3.5}}) {
    written.DM1 = dm1;
    written.DM2 = dm2;
    written.EC = ec;
    written.SC = sc;
    ASSERT_TRUE(ReadModelFileBytes(read, ModelFileBytes(written, "", kVxqElementsFirst), comment, "low.vxq"));
    EXPECT_EQ(std::tuple(read.DM1, read.DM2, read.EC, read.SC), std::tuple(100, 40, 2, 2.0));
  }
}

class VxqFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("vxq_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(VxqFileOnDisk, SaveAndLoadThroughAFile) {
  const std::string path = (folder_ / "dipole.vxq").string();
  { std::ofstream(path) << "old content"; }
  const ANTDEF written = FilledModel();

  ModelFileResult saved = SaveModelFile(written, path, "note", 3);  // no such order word
  EXPECT_FALSE(saved);
  std::ifstream old(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "old content");

  ASSERT_TRUE(SaveModelFile(written, path, "note", kVxqElementsFirst));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);  // no temporary left
  ANTDEF read;
  std::string comment;
  ASSERT_TRUE(LoadModelFile(read, path, comment));
  EXPECT_EQ(comment, "note");
  EXPECT_EQ(ModelFingerprint(read), ModelFingerprint(written));

  saved = SaveModelFile(written, (folder_ / "missing" / "x.vxq").string(), "", kVxqElementsFirst);
  EXPECT_FALSE(saved);
  EXPECT_FALSE(saved.message.empty());
  const ModelFileResult missing = LoadModelFile(read, (folder_ / "none.vxq").string(), comment);
  EXPECT_FALSE(missing);
  EXPECT_EQ(ModelFingerprint(read), ModelFingerprint(written));
}

}  // namespace
}  // namespace vorlix
