/*
 * Tests the table of program texts, grouped by TextGroup and read by position: the size of each
 * group, the exact content of chosen entries, an empty text for any position outside a group, and
 * copying a text into a fixed char buffer that is cut and terminated when too small. The last test
 * reads the texts on another thread through ProgramText and ProgramTextTable, with no TextTable
 * built first.
 */
#include "model/text/text_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace vorlix {
namespace {

TEST(TextTable, HasFiftySixMessagesFiveColumnHeadsTwelveLabelsAndAnEmptyFurtherText) {
  const TextTable table;
  // The terms sum to 56, the count in the test's name.
  EXPECT_EQ(table.MessageCount(), 10 + 2 + 9 + 12 + 3 + 5 + 15);
  EXPECT_EQ(table.Count(TextGroup::ColumnHeads), 5);
  EXPECT_EQ(table.Count(TextGroup::Labels), 12);
  EXPECT_TRUE(table.FurtherText().empty());
}

TEST(TextTable, CoordinatePromptHasTwoCrLfPairsInTheMiddle) {
  const TextTable table;
  const std::string_view prompt = table.Text(TextGroup::Prompts, 5);
  // "change." is 7 characters long, so the first CR LF pair starts right after it.
  EXPECT_EQ(prompt.find("\r\n\r\n"), prompt.find("change.") + 7);
  EXPECT_EQ(prompt.substr(prompt.size() - 8), "Make it?");
  // The prompt's sentence, plus 4 bytes for the two CR LF pairs, plus 8 for "Make it?".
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
      // Filled with 'x', so a text copied without its terminator shows as trailing 'x's and fails
      // the comparison.
      std::vector<char> buffer(limit.bufferSize, 'x');
      CopyTextToBuffer(buffer, table.Text(limit.group, i));
      EXPECT_EQ(std::string(buffer.data()), table.Text(limit.group, i))
          << "group " << static_cast<int>(limit.group) << " position " << i;
    }
  }
}

TEST(TextTable, CopyIntoATooSmallBufferIsCutAndTerminated) {
  // Eight bytes hold 7 characters and the terminator, so the copy keeps only "Antenna".
  char buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), 'x');
  CopyTextToBuffer(buffer, "Antenna or part of antenna");
  EXPECT_EQ(std::string(buffer), "Antenna");
  // Only checks that an empty span is accepted without writing.
  CopyTextToBuffer(std::span<char>(), "ignored");  // an empty buffer is left alone
}

TEST(TextTable, StartButtonShowsTheHalvesOfStartStop) {
  const TextTable table;
  EXPECT_EQ(StartStopCaption(table, false), "Start");
  EXPECT_EQ(StartStopCaption(table, true), "Stop");
}

// The program's texts are constants: a program without the window (and an engine on its
// worker thread) reads them without any start-up.
TEST(TextTable, ProgramTextsNeedNoStartUp) {
  std::string_view prompt, model_message;
  // Reads on a fresh thread, where no TextTable has been built.
  std::thread reader([&] {
    prompt = ProgramText(TextGroup::Prompts, 1);
    model_message = ProgramText(TextGroup::ModelMessages, 8);
  });
  reader.join();
  EXPECT_EQ(prompt, "Can not load %s");
  EXPECT_EQ(model_message, "No description for this R(Taper wire set)");
  EXPECT_EQ(StartStopCaption(ProgramTextTable(), true), "Stop");
  EXPECT_TRUE(ProgramText(TextGroup::Prompts, 10).empty());
}

}  // namespace
}  // namespace vorlix
