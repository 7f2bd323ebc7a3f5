/*
 * Checks the calls that reach the main window through the installed hooks. A fake window records
 * each call it gets, and the fixture installs it before each test and removes it after, so a test
 * sees only its own calls. With no window installed, the calls must leave both the fake and the
 * model untouched.
 */
#include "model/program/main_window_hooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vorlix {
namespace {

// Stands in for the main window: its "controls" hold a name and a frequency.
class FakeWindow : public MainWindowHooks {
 public:
  void GetAntDef(ANTDEF& model) override {
    ++getAntDefCalls;
    model.SetName("From the window");
    model.CalcFrequency = 7.05;
  }
  void SetRunFrequencyText(std::string_view text) override { runFrequencyTexts.emplace_back(text); }

  int getAntDefCalls = 0;
  std::vector<std::string> runFrequencyTexts;
};

class MainWindowHooksTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallMainWindowHooks(&window); }
  void TearDown() override { InstallMainWindowHooks(nullptr); }

  FakeWindow window;
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
};

TEST_F(MainWindowHooksTest, GetAntDefLetsTheWindowFillTheModel) {
  GetAntDefFromWindow(*model);
  EXPECT_EQ(window.getAntDefCalls, 1);
  EXPECT_EQ(model->NameText(), "From the window");
  EXPECT_EQ(model->CalcFrequency, 7.05);
}

TEST_F(MainWindowHooksTest, RunFrequencyBoxShowsThreeDecimalsOrTheDefault) {
  ShowRunFrequency(7.1);
  ShowRunFrequency(0.0);
  ShowRunFrequency(3.14159);
  EXPECT_EQ(window.runFrequencyTexts, (std::vector<std::string>{"7.100", "14.15", "3.142"}));
}

// Removing the hooks here, ahead of TearDown, is what keeps the fake's records empty.
TEST_F(MainWindowHooksTest, WithoutAWindowTheCallsDoNothing) {
  InstallMainWindowHooks(nullptr);
  EXPECT_EQ(InstalledMainWindowHooks(), nullptr);
  GetAntDefFromWindow(*model);
  ShowRunFrequency(7.1);
  EXPECT_EQ(window.getAntDefCalls, 0);
  EXPECT_TRUE(window.runFrequencyTexts.empty());
  EXPECT_EQ(model->NameText(), "");
}

}  // namespace
}  // namespace vorlix
