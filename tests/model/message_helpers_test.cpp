/*
 * Tests that the message helpers format printf-style text and pass it to whichever MessageBoxes is
 * installed, cut long text to 1023 bytes on a character boundary, and, with nothing installed,
 * drop messages and answer No. The installed boxes are shared state: the fixture installs a
 * recorder in SetUp and puts the earlier boxes back in TearDown.
 */
#include "model/text/message_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlix {
namespace {

// Each call is recorded with a prefix naming its box, so a test can check the routing and the
// final text together.
class RecordingBoxes : public MessageBoxes {
 public:
  void ShowError(std::string_view text) override { shown.push_back("error:" + std::string(text)); }
  void ShowInfo(std::string_view text) override { shown.push_back("info:" + std::string(text)); }
  DialogAnswer AskYesNo(std::string_view text) override {
    shown.push_back("ask:" + std::string(text));
    return DialogAnswer::Yes;
  }
  DialogAnswer AskYesNoCancel(std::string_view text) override {
    shown.push_back("ask3:" + std::string(text));
    return DialogAnswer::Cancel;
  }
  std::vector<std::string> shown;
};

class MessageHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = InstalledMessageBoxes();
    InstallMessageBoxes(&boxes_);
  }
  void TearDown() override { InstallMessageBoxes(previous_); }
  RecordingBoxes boxes_;
  MessageBoxes* previous_ = nullptr;
};

TEST_F(MessageHelpers, FormatAndRouteToTheRightBox) {
  ErrorBox("Can not load %s", "yagi.vxq");
  InfoBox("Wires = %d", 12);
  EXPECT_EQ(AskYesNo("F = %.3f MHz", 14.15), DialogAnswer::Yes);
  EXPECT_EQ(boxes_.shown,
            (std::vector<std::string>{"error:Can not load yagi.vxq", "info:Wires = 12", "ask:F = 14.150 MHz"}));
}

TEST_F(MessageHelpers, LongTextsAreCutTo1023BytesWithoutSplittingACharacter) {
  ErrorBox("%s", std::string(2000, 'x').c_str());
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0], "error:" + std::string(1023, 'x'));

  // 1022 bytes, then a two-byte character that would end at byte 1024.
  InfoBox("%s\u00B5tail", std::string(1022, 'y').c_str());
  EXPECT_EQ(boxes_.shown[1], "info:" + std::string(1022, 'y'));
  // A three-byte character that ends exactly at byte 1023 stays.
  InfoBox("%s\u20AC", std::string(1020, 'z').c_str());
  EXPECT_EQ(boxes_.shown[2], "info:" + std::string(1020, 'z') + "\u20AC");
}

TEST(MessageHelpersWithoutWindow, MessagesAreDroppedAndQuestionsAnswerNo) {
  MessageBoxes* previous = InstalledMessageBoxes();
  InstallMessageBoxes(nullptr);
  ErrorBox("ignored %d", 1);
  InfoBox("ignored");
  EXPECT_EQ(AskYesNo("Save?"), DialogAnswer::No);
  // EXPECT failures do not return early, so this restore always runs.
  InstallMessageBoxes(previous);
}

}  // namespace
}  // namespace vorlix
