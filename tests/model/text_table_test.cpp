#include "model/text/text_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace vorlix {
namespace {

struct ExpectedGroup {
  TextGroup group;
  std::vector<std::string> texts;
};

// Every text as the program shows it, typos and double blanks included.
const std::vector<ExpectedGroup>& ExpectedTexts() {
  static const std::vector<ExpectedGroup> expected = {
      {TextGroup::Prompts,
       {
           "Antenna or part of antenna is under ground. Increase height?",
           "Can not load %s",
           "Invalid format of file %s.",
           "File modifyed. Save changes?",
           "Save optimization log as *.wql file?",
           "All X-,Y- and Z- coordinates will be change.\r\n\r\nMake it?",
           "All additional digits after point will be cut. Make it?",
           "restoremes Restore data?",
           "Restore data from temporery?",
           "Cahge radius of wires?",
       }},
      {TextGroup::PolarisationNames,
       {
           "Vert.",
           "Hori.",
       }},
      {TextGroup::ModelMessages,
       {
           "Too mauch wires!",
           "Line.(%d): Variable is not exist!",
           "Line.(%d): Variable is not exist!",
           "Line.(%d): Cannot change this parameter!",
           "Load (%d): You can not modify this load!",
           "Line(%d): Can not change height in the free space!",
           "Line.(%d): Cannot find variable!",
           "Line (%d): Line (%d) equal lines",
           "No description for this R(Taper wire set)",
       }},
      {TextGroup::ResultColumnHeads,
       {
           "No.",
           "F (MHz)",
           "R (Ohm)",
           "jX (Ohm)",
           "SWR",
           "Gh dBd",
           "Ga dBi",
           "F/B dB",
           "Elev.",
           "Ground",
           "Add H.",
           "Polar.",
       }},
      {TextGroup::GroundNames,
       {
           "Free",
           "Perfect",
           "Real",
       }},
      {TextGroup::Hints,
       {
           "Current frequency",
           "Winn vs 1/2LW Dipol in the free spasce",
           "Elevation angle of max GA (deg).",
           "This value add automaticaly to all Z-coordinate",
           "Type of the polarization",
       }},
      {TextGroup::InfoTexts,
       {
           "Free space",
           "Perfect GND",
           "Real GND",
           "Vertical polarization",
           "Horizontal polarization",
           "%d dg.",
           "Azim. %u dg,  Elev. %u dg",
           "F/B: %.2f dB; Rear:",
           "Freq: %.3f MHz",
           "Z: %.3f %c j%.3f Ohm",
           "%.1f (600 Ohm)",
           "SWR: %.1f (%s Ohm),",
           ":%.2f m height",
           "Elev: %.1f dg (%s",
           "(For elev.angle %.1f dg Peak:%.1f dBi)",
       }},
      {TextGroup::ColumnHeads,
       {
           "WIRE,PULSE,X(m),Y(m),Z(m),REAL(A),IMAGINARY(A),MAGNITUDE(A),PHASE(DEG)",
           "X(m),Y(m),Z(m),VECTOR,REAL(AT/m),IMAGINARY(AT/m),MAGNITUDE(AT/m),PHASE(DEG)",
           "X(m),Y(m),Z(m),VECTOR,REAL(V/m),IMAGINARY(V/m),MAGNITUDE(V/m),PHASE(DEG)",
           "ZENITH(DEG),AZIMUTH(DEG),VERT(dBi),HORI(dBi),TOTAL(dBi)",
           "Save table of currents",
       }},
      {TextGroup::Labels,
       {
           "Wire",
           "taper",
           "insulator",
           "Length",
           "Azim.",
           "Zenith",
           "deg",
           "Source",
           "Load",
           "Tr. line",
           "Network",
           "Start/Stop",
       }},
  };
  return expected;
}

TEST(TextTable, HoldsEveryTextExactlyInItsGroupAndPosition) {
  const TextTable table;
  for (const ExpectedGroup& g : ExpectedTexts()) {
    ASSERT_EQ(table.Count(g.group), static_cast<int>(g.texts.size())) << "group " << static_cast<int>(g.group);
    for (int i = 0; i < table.Count(g.group); ++i) {
      EXPECT_EQ(table.Text(g.group, i), g.texts[i]) << "group " << static_cast<int>(g.group) << " position " << i;
    }
  }
}

TEST(TextTable, HasFiftySixMessagesFiveColumnHeadsTwelveLabelsAndAnEmptyFurtherText) {
  const TextTable table;
  EXPECT_EQ(table.MessageCount(), 10 + 2 + 9 + 12 + 3 + 5 + 15);
  EXPECT_EQ(table.Count(TextGroup::ColumnHeads), 5);
  EXPECT_EQ(table.Count(TextGroup::Labels), 12);
  EXPECT_TRUE(table.FurtherText().empty());
}

TEST(TextTable, CoordinatePromptHasTwoCrLfPairsInTheMiddle) {
  const TextTable table;
  const std::string_view prompt = table.Text(TextGroup::Prompts, 5);
  EXPECT_EQ(prompt.find("\r\n\r\n"), prompt.find("change.") + 7);
  EXPECT_EQ(prompt.substr(prompt.size() - 8), "Make it?");
  EXPECT_EQ(prompt.size(), std::string_view("All X-,Y- and Z- coordinates will be change.").size() + 4 + 8);
}

TEST(TextTable, PositionsOutsideAGroupGiveAnEmptyText) {
  const TextTable table;
  EXPECT_TRUE(table.Text(TextGroup::Prompts, -1).empty());
  EXPECT_TRUE(table.Text(TextGroup::Prompts, 10).empty());
  EXPECT_TRUE(table.Text(TextGroup::GroundNames, 3).empty());
  EXPECT_TRUE(table.Text(TextGroup::Labels, 12).empty());
  EXPECT_EQ(table.Text(TextGroup::PolarisationNames, 1), "Hori.") << "groups do not bleed into each other";
}

// The main window copies these groups into fixed buffers; every text must fit whole.
TEST(TextTable, CopiedGroupsFitTheirBuffersWhole) {
  const TextTable table;
  struct Limit {
    TextGroup group;
    int count;
    int bufferSize;
  };
  const Limit limits[] = {
      {TextGroup::Prompts, 10, kPromptBufferSize},           {TextGroup::ModelMessages, 9, kModelMessageBufferSize},
      {TextGroup::InfoTexts, 15, kInfoTextBufferSize},       {TextGroup::Labels, kCopiedLabelCount, kLabelBufferSize},
      {TextGroup::ColumnHeads, 5, kColumnHeadMaxLength + 1},
  };
  for (const Limit& limit : limits) {
    for (int i = 0; i < limit.count; ++i) {
      std::vector<char> buffer(limit.bufferSize, 'x');
      CopyTextToBuffer(buffer, table.Text(limit.group, i));
      EXPECT_EQ(std::string(buffer.data()), table.Text(limit.group, i))
          << "group " << static_cast<int>(limit.group) << " position " << i;
    }
  }
}

TEST(TextTable, CopyIntoATooSmallBufferIsCutAndTerminated) {
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  CopyTextToBuffer(buffer, "Antenna or part of antenna");
  EXPECT_EQ(std::string(buffer), "Antenna");
  CopyTextToBuffer(std::span<char>(), "ignored");  // an empty buffer is left alone
}

TEST(TextTable, StartButtonShowsTheHalvesOfStartStop) {
  const TextTable table;
  EXPECT_EQ(StartStopCaption(table, false), "Start");
  EXPECT_EQ(StartStopCaption(table, true), "Stop");
}

TEST(TextTable, ProgramTableLivesFromInitToFree) {
  FreeTextTable();
  EXPECT_EQ(ProgramTextTable(), nullptr);
  EXPECT_TRUE(ProgramText(TextGroup::Prompts, 1).empty());
  InitTextTable();
  ASSERT_NE(ProgramTextTable(), nullptr);
  EXPECT_EQ(ProgramText(TextGroup::Prompts, 1), "Can not load %s");
  EXPECT_EQ(ProgramText(TextGroup::ModelMessages, 8), "No description for this R(Taper wire set)");
  FreeTextTable();
  EXPECT_EQ(ProgramTextTable(), nullptr);
  EXPECT_TRUE(ProgramText(TextGroup::Prompts, 1).empty());
}

}  // namespace
}  // namespace vorlix
