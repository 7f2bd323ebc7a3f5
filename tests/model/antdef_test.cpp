/*
 * Tests for the model's record types: the byte layout of each fixed-size record, the packed
 * front/back word, the defaults `Reset` sets and the fields it leaves alone, the field-by-field
 * `CopyTo` and how it limits corrupt counts, taper-set matching, and the name buffer. `Bytes`
 * copies a record's raw memory into a string and `At` reads a typed value at a byte offset, so
 * each layout test checks offsets directly against the file layout. `FillEveryField` gives a model
 * values derived from a mark, so filling a source and a target with different marks exposes any
 * field a copy or reset handles wrongly. The model tests keep `ANTDEF` on the heap because of its
 * size.
 */
#include "model/records/antdef.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace vorlix {
namespace {

// --- byte images: the records are the ".vxq" layout -------------------------------

template <typename Record>
std::string Bytes(const Record& record) {
  // The string starts as zero bytes of the record's size and then takes every byte of the object,
  // padding included, so the layout tests can see padding as well as fields.
  std::string bytes(sizeof(Record), '\0');
  std::memcpy(bytes.data(), &record, sizeof(Record));
  return bytes;
}

// Reading through `memcpy` lets a test read a double at any offset, such as 88, without an aligned
// or typed pointer into the string.
template <typename T>
T At(const std::string& bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// Expected layout: a 4-byte mnemonic, the kind as int32 at 4, six int32 at 8 to 28, seven doubles
// at 32 to 80, `Extra` at 88, the flag byte at 96, then 7 padding bytes up to 104.
TEST(AntdefLayout, CardRecordIsThe104ByteFileRecord) {
  ANTCARD card;
  card.Mnemonic[0] = 'G';
  card.Mnemonic[1] = 'W';
  card.Kind = CardKind::GW;
  card.I1 = 11;
  card.I2 = 12;
  card.I3 = 13;
  card.I4 = 14;
  card.I5 = 15;
  card.I6 = 16;
  card.F1 = 1.5;
  card.F2 = 2.5;
  card.F3 = 3.5;
  card.F4 = 4.5;
  card.F5 = 5.5;
  card.F6 = 6.5;
  card.F7 = 7.5;
  card.Extra = 8.5;
  card.Flag = 1;
  const std::string b = Bytes(card);
  ASSERT_EQ(b.size(), 104u);
  EXPECT_EQ(b.substr(0, 4), std::string("GW\0\0", 4));
  // The `GW` kind is written into the kind word as the value 9.
  EXPECT_EQ(At<std::int32_t>(b, 4), 9);
  // Each field gets a distinct value (I1 = 11 up to I6 = 16, F1 = 1.5 up to F7 = 7.5), so a
  // misplaced field reads as the wrong number rather than as another field's equal value.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At<std::int32_t>(b, 8 + 4 * i), 11 + i) << "I" << i + 1;
  for (int i = 0; i < 7; ++i) EXPECT_EQ(At<double>(b, 32 + 8 * i), 1.5 + i) << "F" << i + 1;
  EXPECT_EQ(At<double>(b, 88), 8.5);
  EXPECT_EQ(b[96], 1);
  EXPECT_EQ(b.substr(97), std::string(7, '\0')) << "padding is written, so it must be zero";
}

// Expected layout: ground type at 0, antenna height at 8, three int32 at 16 to 24, radial radius
// at 32, then the media from 40 at 32 bytes each (four doubles), which must end by 520, where the
// packed range word lies, followed by two floats and three int32 up to 544.
TEST(AntdefLayout, EnvironmentBlockIsThe544ByteFileBlock) {
  ENVDEF env;
  env.GroundType = 3;
  env.AntHeight = 12.25;
  env.MediaMax = 2;
  env.MediaType = 1;
  env.RadialCount = 16;
  env.RadialRadius = 0.001;
  for (int m = 0; m < kGroundMediaCapacity; ++m) env.Media[m] = GroundMedium{10.0 + m, 0.01 * m, 5.0 * m, 0.5 * m};
  env.FrontBackRanges = PackFrontBackRanges(120, 60);
  env.Z0R = 75.0f;
  env.Z0jX = -12.5f;
  env.Material = 8;
  env.KernelFlag = -1;
  env.Reserved = 77;
  const std::string b = Bytes(env);
  ASSERT_EQ(b.size(), 544u);
  EXPECT_EQ(At<std::int32_t>(b, 0), 3);
  // Bytes 4 and 28 hold no field; they are the gaps before the doubles at 8 and 32, and the test
  // expects them to be zero.
  EXPECT_EQ(At<std::int32_t>(b, 4), 0);
  EXPECT_EQ(At<double>(b, 8), 12.25);
  EXPECT_EQ(At<std::int32_t>(b, 16), 2);
  EXPECT_EQ(At<std::int32_t>(b, 20), 1);
  EXPECT_EQ(At<std::int32_t>(b, 24), 16);
  EXPECT_EQ(At<std::int32_t>(b, 28), 0);
  EXPECT_EQ(At<double>(b, 32), 0.001);
  for (int m = 0; m < kGroundMediaCapacity; ++m) {
    const std::size_t o = 40 + 32 * m;
    EXPECT_EQ(At<double>(b, o), 10.0 + m);
    EXPECT_EQ(At<double>(b, o + 8), 0.01 * m);
    EXPECT_EQ(At<double>(b, o + 16), 5.0 * m);
    EXPECT_EQ(At<double>(b, o + 24), 0.5 * m);
  }
  // On a little-endian platform the low half of the packed word comes first in memory, so the two
  // 16-bit reads give the two ranges separately.
  EXPECT_EQ(At<std::uint16_t>(b, 520), 120) << "azimuth range in the low 16 bits";
  EXPECT_EQ(At<std::uint16_t>(b, 522), 60) << "vertical range in the high 16 bits";
  EXPECT_EQ(At<float>(b, 524), 75.0f);
  EXPECT_EQ(At<float>(b, 528), -12.5f);
  EXPECT_EQ(At<std::int32_t>(b, 532), 8);
  EXPECT_EQ(At<std::int32_t>(b, 536), -1);
  EXPECT_EQ(At<std::int32_t>(b, 540), 77);
}

// 8 head bytes, then the first column from 8 and the second from 248. Since 248 − 8 = 240 bytes
// and 8 + 2 × 240 = 488, each column holds 30 doubles. Row 29 of the first column sits at 8 + 29 ×
// 8 and holds 100 + 29 = 129.
TEST(AntdefLayout, LoadValueTableIsThe488ByteFileTable) {
  LoadValueTable table;
  for (int i = 0; i < 8; ++i) table.Head[i] = static_cast<std::uint8_t>(0xA0 + i);
  for (int j = 0; j < kLoadTableRowCapacity; ++j) {
    table.FirstColumn[j] = 100.0 + j;
    table.SecondColumn[j] = -1.0 - j;
  }
  const std::string b = Bytes(table);
  ASSERT_EQ(b.size(), 488u);
  EXPECT_EQ(static_cast<std::uint8_t>(b[7]), 0xA7);
  EXPECT_EQ(At<double>(b, 8), 100.0);
  EXPECT_EQ(At<double>(b, 8 + 29 * 8), 129.0);
  EXPECT_EQ(At<double>(b, 248), -1.0);
  EXPECT_EQ(At<double>(b, 248 + 29 * 8), -30.0);
}

// The azimuth range sits in the low 16 bits and the vertical range in the high 16 bits: 120 + (60
// << 16) = 3932280.
TEST(AntdefLayout, FrontBackWordPacksBothRanges) {
  const std::int32_t packed = PackFrontBackRanges(120, 60);
  EXPECT_EQ(packed, 120 + (60 << 16));
  EXPECT_EQ(FrontBackAzimuthRange(packed), 120);
  EXPECT_EQ(FrontBackVerticalRange(packed), 60);
  // A vertical range of 65535 shifted left by 16 sets the int32's sign bit, so the high half must
  // be read back unsigned to give 65535 and not −1.
  EXPECT_EQ(FrontBackVerticalRange(PackFrontBackRanges(359, 65535)), 65535) << "high half is unsigned";
}

// --- a model with a distinct, non-default value in every field ----------------------

ANTCARD MarkedCard(int mark) {
  // Only the integer fields, F1, F7, `Extra` and the flag are set; F2 to F6 keep the default. The
  // kind is `mark % 40`, so marks that differ by 40 share a kind while all their other set fields
  // still differ.
  ANTCARD card;
  card.Kind = mark % 40;
  card.I1 = mark + 1;
  card.I2 = mark + 2;
  card.I3 = mark + 3;
  card.I4 = mark + 4;
  card.I5 = mark + 5;
  card.I6 = mark + 6;
  card.F1 = mark + 0.1;
  card.F7 = mark + 0.7;
  card.Extra = mark + 0.8;
  card.Flag = 1;
  return card;
}

// Comparing every byte also compares padding and the unset fields, so two cards are equal only if
// their whole images match.
bool SameCard(const ANTCARD& a, const ANTCARD& b) { return std::memcmp(&a, &b, sizeof(ANTCARD)) == 0; }

// Every field of the model gets a value derived from mark, so two models filled with
// different marks differ in every field.
void FillEveryField(ANTDEF& m, int mark) {
  // Several counts are taken modulo 5 or 7, which keeps them small; with mark 1, for example,
  // SourceCount = 4 and LoadCount = 5.
  m.Origin = 2 + mark;
  m.SetName("model " + std::to_string(mark));
  m.Modified = 1 + mark;
  m.ElementCount = 5 + mark;
  m.TaperSetCount = 2 + mark % 5;
  m.CalcWireCount = 7 + mark;
  m.SourceCount = 3 + mark % 7;
  m.SourcesFlag = 5 + mark;
  m.LoadsFlag = 6 + mark;
  m.LoadCount = 4 + mark % 7;
  m.LineCount = 2 + mark % 7;
  m.SecondTwoPortCount = 3 + mark % 7;
  m.ImportedGmCount = 11 + mark;
  m.ImportedGrCount = 12 + mark;
  m.ImportedGxCount = 13 + mark;
  m.DesignFrequency = 7.05 + mark;
  m.CalcFrequency = 7.1 + mark;
  m.Wavelength = 42.5 + mark;
  m.LowestZ = -3.25 - mark;
  m.DM1 = 400 + mark;
  m.DM2 = 40 + mark;
  m.EC = 3 + mark;
  m.SC = 1.5 + mark;
  m.StackMode = 2 + mark;
  m.HorizontalStackCount = 3 + mark;
  m.VerticalStackCount = 4 + mark;
  m.HorizontalStackSpacing = 9.5 + mark;
  m.VerticalStackSpacing = 8.5 + mark;
  for (int i = 0; i < kElementCapacity; ++i) {
    // The offsets 1000 × mark, 2000, 3000, 4000 and 5000 keep the cards in different arrays, and
    // under different marks, distinct.
    m.Elements[i] = MarkedCard(1000 * mark + i);
    m.ElementTags[i] = 20 + i + mark;
    // Each calculation wire's second field is its own index i, and its radius grows with i, so a
    // wire copied to the wrong slot shows up.
    m.CalcWires[i] = CALCWIRE{i % 9 + 1 + mark, i, 3, 4, 5, 6, 1.0 + mark, 2.0, 3.0, 4.0, 5.0, 6.0, 0.001 * (i + 1)};
  }
  for (int t = 0; t < kTaperSetCapacity; ++t) {
    m.TaperSets[t].Mode = (t + mark) % 4;
    m.TaperSets[t].Id = -0.1 * (t + 1) - mark;
    m.TaperSets[t].Lengths.fill(1.0 + t + mark);
    m.TaperSets[t].Radii.fill(0.002 * (t + 1 + mark));
  }
  m.WireBackup = MarkedCard(500 + mark);
  for (int i = 0; i < kSourceCapacity; ++i) m.Sources[i] = MarkedCard(2000 + 100 * mark + i);
  for (int i = 0; i < kLoadCapacity; ++i) {
    m.Loads[i] = MarkedCard(3000 + 100 * mark + i);
    std::memset(m.LoadTables[i].Head, 0x11 * (mark + 1), sizeof m.LoadTables[i].Head);
    m.LoadTables[i].FirstColumn.fill(1.0 + i + mark);
    m.LoadTables[i].SecondColumn.fill(-1.0 - i - mark);
  }
  for (int i = 0; i < kLineCapacity; ++i) m.Lines[i] = MarkedCard(4000 + 100 * mark + i);
  for (int i = 0; i < kSecondTwoPortCapacity; ++i) m.SecondTwoPorts[i] = MarkedCard(5000 + 100 * mark + i);
  m.ConnectionCount = 4 + mark;
  for (int i = 0; i < kConnectionCapacity; ++i) m.Connections[i] = WireConnection{i + 1 + mark, 1 + (i + mark) % 2};
  m.Env.GroundType = 4 - mark % 4;
  m.Env.AntHeight = 33.0 + mark;
  m.Env.MediaMax = 3 + mark % 10;
  m.Env.MediaType = 1 + mark;
  m.Env.RadialCount = 24 + mark;
  m.Env.RadialRadius = 0.0025 + mark;
  for (int i = 0; i < kGroundMediaCapacity; ++i) m.Env.Media[i] = GroundMedium{5.0 + i + mark, 0.02, 3.0 * i, 0.1 * i};
  m.Env.FrontBackRanges = PackFrontBackRanges(90 + mark, 30 + mark);
  m.Env.Z0R = 75.0f + mark;
  m.Env.Z0jX = 10.0f + mark;
  m.Env.Material = 1 + mark % 8;
  m.Env.KernelFlag = 5 + mark;
  m.Env.Reserved = 99 + mark;
  // `GroundedWire` is 1 for every mark; tests that check it compare it with a saved copy rather
  // than with a mark-derived value.
  m.GroundedWire = 1;
}

class AntdefModel : public ::testing::Test {
 protected:
  // The model is some 1.5 MB with its arrays; keep it off the stack.
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
};

// Construction already sizes the three element arrays at 10000 entries and sets defaults, without
// any call to `Reset`.
TEST_F(AntdefModel, CreationAllocatesFixedArraysAndResets) {
  EXPECT_EQ(model->ElementCapacity, 10000);
  EXPECT_EQ(model->Elements.size(), 10000u);
  EXPECT_EQ(model->ElementTags.size(), 10000u);
  EXPECT_EQ(model->CalcWires.size(), 10000u);
  EXPECT_EQ(model->Origin, 1);
  EXPECT_EQ(model->DesignFrequency, 14.15);
  EXPECT_EQ(model->Env.KernelFlag, -1);
  EXPECT_EQ(model->NameText(), "");
}

TEST_F(AntdefModel, ResetSetsTheDefaults) {
  // Filling the model first makes every default checked here come from `Reset` itself and not from
  // construction.
  FillEveryField(*model, 1);
  model->Reset();
  const ANTDEF& m = *model;
  EXPECT_EQ(m.NameText(), "");
  EXPECT_EQ(m.SourcesFlag, 1);
  EXPECT_EQ(m.LoadsFlag, 1);
  EXPECT_EQ(m.DesignFrequency, 14.15);
  EXPECT_EQ(m.DM1, 800);
  EXPECT_EQ(m.DM2, 80);
  EXPECT_EQ(m.EC, 2);
  EXPECT_EQ(m.SC, 2.0);
  EXPECT_EQ(m.StackMode, 0);
  EXPECT_EQ(m.HorizontalStackCount, 1);
  EXPECT_EQ(m.VerticalStackCount, 1);
  EXPECT_EQ(m.ElementCount, 0);
  EXPECT_EQ(m.CalcWireCount, 0);
  EXPECT_EQ(m.SourceCount, 0);
  EXPECT_EQ(m.LoadCount, 0);
  EXPECT_EQ(m.TaperSetCount, 0);
  EXPECT_EQ(m.LineCount, 0);
  EXPECT_EQ(m.SecondTwoPortCount, 0);
  EXPECT_EQ(m.Origin, 1);
  // 299.8 / 14.15 = 21.1873…, which is also the default spacing of both stacks.
  EXPECT_NEAR(m.Wavelength, 21.187, 0.0005);
  EXPECT_EQ(m.Wavelength, 299.8 / 14.15);
  EXPECT_EQ(m.HorizontalStackSpacing, m.Wavelength);
  EXPECT_EQ(m.VerticalStackSpacing, m.Wavelength);
  EXPECT_EQ(m.ImportedGmCount, 0);
  EXPECT_EQ(m.ImportedGrCount, 0);
  EXPECT_EQ(m.ImportedGxCount, 0);
  EXPECT_EQ(FrontBackAzimuthRange(m.Env.FrontBackRanges), 120);
  EXPECT_EQ(FrontBackVerticalRange(m.Env.FrontBackRanges), 60);
  EXPECT_EQ(m.Env.Z0R, 50.0f);
  EXPECT_EQ(m.Env.Z0jX, 0.0f);
  EXPECT_EQ(m.Env.Media[0].Dieleciric, 13.0);
  EXPECT_EQ(m.Env.Media[0].Conductivity, 0.005);
  EXPECT_EQ(m.Env.Media[0].Coord, 0.0);
  EXPECT_EQ(m.Env.Media[0].Height, 0.0);
  EXPECT_EQ(m.Env.MediaMax, 1);
  EXPECT_EQ(m.Env.AntHeight, 0.0);
  EXPECT_EQ(m.Env.KernelFlag, -1) << "reset gives the thin-wire kernel, unlike the start-up default";
  EXPECT_EQ(m.GroundedWire, 0);
  // `ASSERT` stops at the first uncleared element instead of reporting up to 10000 failures.
  for (int i = 0; i < kElementCapacity; ++i) {
    ASSERT_TRUE(SameCard(m.Elements[i], ANTCARD{})) << "element " << i << " not cleared";
  }
  for (int i = 0; i < kLoadCapacity; ++i) {
    for (int j = 0; j < kLoadTableRowCapacity; ++j) {
      ASSERT_EQ(m.LoadTables[i].FirstColumn[j], 0.0) << "table " << i << " row " << j;
      ASSERT_EQ(m.LoadTables[i].SecondColumn[j], 0.0) << "table " << i << " row " << j;
    }
  }
}

TEST_F(AntdefModel, ResetLeavesWhatItDoesNotOwn) {
  FillEveryField(*model, 1);
  // A heap copy taken before `Reset` is the reference for the fields `Reset` must leave as they
  // were.
  const auto before = std::make_unique<ANTDEF>(*model);
  model->Reset();
  const ANTDEF& m = *model;
  const ANTDEF& b = *before;
  EXPECT_EQ(m.Modified, b.Modified);
  EXPECT_EQ(m.CalcFrequency, b.CalcFrequency);
  EXPECT_EQ(m.LowestZ, b.LowestZ);
  EXPECT_EQ(m.ElementCapacity, 10000);
  // The user's ground choice survives a new model.
  EXPECT_EQ(m.Env.GroundType, b.Env.GroundType);
  EXPECT_EQ(m.Env.Material, b.Env.Material);
  EXPECT_EQ(m.Env.MediaType, b.Env.MediaType);
  EXPECT_EQ(m.Env.RadialCount, b.Env.RadialCount);
  EXPECT_EQ(m.Env.RadialRadius, b.Env.RadialRadius);
  EXPECT_EQ(m.Env.Reserved, b.Env.Reserved);
  // The check starts at medium 1 because `Reset` rewrites medium 0 with the defaults checked in
  // the previous test.
  for (int i = 1; i < kGroundMediaCapacity; ++i) {
    EXPECT_EQ(std::memcmp(&m.Env.Media[i], &b.Env.Media[i], sizeof(GroundMedium)), 0) << "medium " << i + 1;
  }
  for (int t = 0; t < kTaperSetCapacity; ++t) {
    EXPECT_EQ(m.TaperSets[t].Mode, b.TaperSets[t].Mode);
    EXPECT_EQ(m.TaperSets[t].Id, b.TaperSets[t].Id);
    EXPECT_EQ(m.TaperSets[t].Lengths, b.TaperSets[t].Lengths);
    EXPECT_EQ(m.TaperSets[t].Radii, b.TaperSets[t].Radii);
  }
  for (int i = 0; i < kSourceCapacity; ++i) EXPECT_TRUE(SameCard(m.Sources[i], b.Sources[i])) << "source " << i;
  for (int i = 0; i < kLoadCapacity; ++i) {
    EXPECT_TRUE(SameCard(m.Loads[i], b.Loads[i])) << "load " << i;
    EXPECT_EQ(std::memcmp(m.LoadTables[i].Head, b.LoadTables[i].Head, 8), 0) << "table head " << i;
  }
  for (int i = 0; i < kLineCapacity; ++i) EXPECT_TRUE(SameCard(m.Lines[i], b.Lines[i])) << "line " << i;
  for (int i = 0; i < kSecondTwoPortCapacity; ++i) {
    EXPECT_TRUE(SameCard(m.SecondTwoPorts[i], b.SecondTwoPorts[i])) << "second two-port " << i;
  }
  EXPECT_EQ(m.ElementTags, b.ElementTags);
  for (int i = 0; i < kElementCapacity; ++i) {
    ASSERT_EQ(std::memcmp(&m.CalcWires[i], &b.CalcWires[i], sizeof(CALCWIRE)), 0) << "calculation wire " << i;
  }
  EXPECT_TRUE(SameCard(m.WireBackup, b.WireBackup));
  EXPECT_EQ(m.ConnectionCount, b.ConnectionCount);
  for (int i = 0; i < kConnectionCapacity; ++i) {
    EXPECT_EQ(m.Connections[i].Wire, b.Connections[i].Wire);
    EXPECT_EQ(m.Connections[i].End, b.Connections[i].End);
  }
}

TEST_F(AntdefModel, CopyToCopiesTheContentFieldByField) {
  FillEveryField(*model, 1);
  // The target carries mark 2, so any field `CopyTo` skips still holds a mark-2 value and fails
  // its comparison.
  auto target = std::make_unique<ANTDEF>();
  FillEveryField(*target, 2);
  model->CopyTo(*target);
  const ANTDEF& s = *model;
  const ANTDEF& t = *target;
  EXPECT_EQ(t.NameText(), "model 1");
  EXPECT_EQ(t.Modified, s.Modified);
  EXPECT_EQ(t.DesignFrequency, s.DesignFrequency);
  EXPECT_EQ(t.CalcFrequency, s.CalcFrequency);
  EXPECT_EQ(t.Wavelength, s.Wavelength);
  EXPECT_EQ(t.ElementCount, s.ElementCount);
  // Records are compared only up to each count; those past the counts are checked in the next
  // test.
  for (int i = 0; i < s.ElementCount; ++i) EXPECT_TRUE(SameCard(t.Elements[i], s.Elements[i])) << "element " << i;
  EXPECT_EQ(t.ImportedGmCount, s.ImportedGmCount);
  EXPECT_EQ(t.ImportedGrCount, s.ImportedGrCount);
  EXPECT_EQ(t.ImportedGxCount, s.ImportedGxCount);
  EXPECT_EQ(t.CalcWireCount, s.CalcWireCount);
  for (int i = 0; i < s.CalcWireCount; ++i) {
    EXPECT_EQ(std::memcmp(&t.CalcWires[i], &s.CalcWires[i], sizeof(CALCWIRE)), 0) << "calculation wire " << i;
  }
  EXPECT_EQ(t.TaperSetCount, s.TaperSetCount);
  for (int i = 0; i < kTaperSetCapacity; ++i) {  // all ten sets, not only the used ones
    EXPECT_EQ(t.TaperSets[i].Mode, s.TaperSets[i].Mode);
    EXPECT_EQ(t.TaperSets[i].Id, s.TaperSets[i].Id);
    EXPECT_EQ(t.TaperSets[i].Lengths, s.TaperSets[i].Lengths);
    EXPECT_EQ(t.TaperSets[i].Radii, s.TaperSets[i].Radii);
  }
  EXPECT_EQ(t.SourceCount, s.SourceCount);
  EXPECT_EQ(t.SourcesFlag, s.SourcesFlag);
  for (int i = 0; i < s.SourceCount; ++i) EXPECT_TRUE(SameCard(t.Sources[i], s.Sources[i])) << "source " << i;
  EXPECT_EQ(t.LoadsFlag, s.LoadsFlag);
  EXPECT_EQ(t.LoadCount, s.LoadCount);
  for (int i = 0; i < s.LoadCount; ++i) {
    EXPECT_TRUE(SameCard(t.Loads[i], s.Loads[i])) << "load " << i;
    EXPECT_EQ(std::memcmp(&t.LoadTables[i], &s.LoadTables[i], sizeof(LoadValueTable)), 0) << "table " << i;
  }
  EXPECT_EQ(t.LineCount, s.LineCount);
  for (int i = 0; i < s.LineCount; ++i) EXPECT_TRUE(SameCard(t.Lines[i], s.Lines[i])) << "line " << i;
  EXPECT_EQ(t.LowestZ, s.LowestZ);
  // The environment is compared as one byte block, so even its padding must match.
  EXPECT_EQ(std::memcmp(&t.Env, &s.Env, sizeof(ENVDEF)), 0) << "the whole environment block";
  EXPECT_EQ(t.DM1, s.DM1);
  EXPECT_EQ(t.DM2, s.DM2);
  EXPECT_EQ(t.EC, s.EC);
  EXPECT_EQ(t.SC, s.SC);
  EXPECT_EQ(t.StackMode, s.StackMode);
  EXPECT_EQ(t.HorizontalStackCount, s.HorizontalStackCount);
  EXPECT_EQ(t.VerticalStackCount, s.VerticalStackCount);
  EXPECT_EQ(t.HorizontalStackSpacing, s.HorizontalStackSpacing);
  EXPECT_EQ(t.VerticalStackSpacing, s.VerticalStackSpacing);
}

TEST_F(AntdefModel, CopyToLeavesTheTargetsOwnState) {
  FillEveryField(*model, 1);
  auto target = std::make_unique<ANTDEF>();
  FillEveryField(*target, 2);
  // The target's own state is saved before the copy so that what `CopyTo` leaves can be compared
  // afterwards.
  const auto before = std::make_unique<ANTDEF>(*target);
  model->CopyTo(*target);
  const ANTDEF& t = *target;
  const ANTDEF& b = *before;
  EXPECT_EQ(t.Origin, b.Origin);
  EXPECT_EQ(t.ElementTags, b.ElementTags);
  EXPECT_TRUE(SameCard(t.WireBackup, b.WireBackup));
  EXPECT_EQ(t.SecondTwoPortCount, b.SecondTwoPortCount);
  for (int i = 0; i < kSecondTwoPortCapacity; ++i) {
    EXPECT_TRUE(SameCard(t.SecondTwoPorts[i], b.SecondTwoPorts[i])) << "second two-port " << i;
  }
  EXPECT_EQ(t.ConnectionCount, b.ConnectionCount);
  for (int i = 0; i < kConnectionCapacity; ++i) EXPECT_EQ(t.Connections[i].Wire, b.Connections[i].Wire);
  EXPECT_EQ(t.GroundedWire, b.GroundedWire);
  // Only the used records travel: the ones past each count keep the target's.
  EXPECT_TRUE(SameCard(t.Elements[model->ElementCount], b.Elements[model->ElementCount]));
  EXPECT_TRUE(SameCard(t.Sources[model->SourceCount], b.Sources[model->SourceCount]));
  EXPECT_TRUE(SameCard(t.Loads[model->LoadCount], b.Loads[model->LoadCount]));
  EXPECT_EQ(t.LoadTables[model->LoadCount].FirstColumn, b.LoadTables[model->LoadCount].FirstColumn);
  EXPECT_TRUE(SameCard(t.Lines[model->LineCount], b.Lines[model->LineCount]));
  EXPECT_EQ(std::memcmp(&t.CalcWires[model->CalcWireCount], &b.CalcWires[model->CalcWireCount], sizeof(CALCWIRE)), 0);
}

TEST_F(AntdefModel, CopyToWithoutCalculationWiresCopiesNoneAndAlwaysCarriesTheName) {
  FillEveryField(*model, 1);
  // With the count at 0, `CalcWires[0]` of the target must stay exactly as it was.
  model->CalcWireCount = 0;
  model->SetName("");
  auto target = std::make_unique<ANTDEF>();
  FillEveryField(*target, 2);
  const CALCWIRE first = target->CalcWires[0];
  model->CopyTo(*target);
  EXPECT_EQ(target->CalcWireCount, 0);
  EXPECT_EQ(std::memcmp(&target->CalcWires[0], &first, sizeof(CALCWIRE)), 0);
  EXPECT_EQ(target->NameText(), "") << "an empty name replaces the target's name too";
}

// A corrupt count must not make the copy run past the arrays; the target then holds
// the count limited to its capacity, so its readers stay inside as well.
TEST_F(AntdefModel, CopyToLimitsCorruptCountsToTheCapacities) {
  // A pointer to member lets one loop set and read a different count field in each case.
  struct Case {
    const char* what;
    std::int32_t ANTDEF::*count;
    std::int32_t value;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"elements", &ANTDEF::ElementCount, 20000, kElementCapacity},
      {"calculation wires", &ANTDEF::CalcWireCount, 10001, kElementCapacity},
      {"taper sets", &ANTDEF::TaperSetCount, 11, kTaperSetCapacity},
      {"sources", &ANTDEF::SourceCount, 65, kSourceCapacity},
      {"loads", &ANTDEF::LoadCount, 1000, kLoadCapacity},
      {"lines", &ANTDEF::LineCount, 101, kLineCapacity},
      {"negative", &ANTDEF::SourceCount, -3, 0},
  };
  for (const Case& c : cases) {
    // `Reset` before each case leaves only one count corrupt, and a fresh target means that any
    // earlier case cannot affect the result.
    model->Reset();
    (*model).*c.count = c.value;
    auto target = std::make_unique<ANTDEF>();
    model->CopyTo(*target);
    // Counts above a capacity become the capacity, and a negative count becomes 0.
    EXPECT_EQ((*target).*c.count, c.expected) << c.what;
  }
}

// The match is exact: a radius that differs in the seventh decimal place, or that has the opposite
// sign, does not select the set.
TEST(AntdefTaperSet, MatchesOnlyItsOwnNegativeId) {
  TAPERSET set;
  set.Id = -0.5;
  EXPECT_TRUE(set.MatchesRadius(-0.5));
  EXPECT_FALSE(set.MatchesRadius(-0.5000001));
  EXPECT_FALSE(set.MatchesRadius(0.5));
  set.Id = 0.5;  // a corrupt positive id is never used by a plain wire
  EXPECT_FALSE(set.MatchesRadius(0.5));
}

TEST(AntdefName, IsCutToTheBufferAndReadSafelyWithoutTerminator) {
  auto model = std::make_unique<ANTDEF>();
  // 300 characters are cut to 127 so the last byte of the 128-byte buffer holds the terminator.
  model->SetName(std::string(300, 'x'));
  EXPECT_EQ(model->NameText(), std::string(127, 'x'));
  EXPECT_EQ(model->Name[127], '\0');
  // With no terminator at all, `NameText` stops at the end of the buffer and returns 128
  // characters.
  model->Name.fill('y');  // as a file without terminator could leave it
  EXPECT_EQ(model->NameText(), std::string(128, 'y'));
  // Setting a shorter name clears the buffer beyond it, so `Name[7]` is zero even though the
  // previous name filled every byte.
  model->SetName("Dipole");
  EXPECT_EQ(model->NameText(), "Dipole");
  EXPECT_EQ(model->Name[6], '\0');
  EXPECT_EQ(model->Name[7], '\0') << "the old name's tail is cleared";
}

}  // namespace
}  // namespace vorlix
