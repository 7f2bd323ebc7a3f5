// The scope of a user's command: what waits for its end is told once, after the outermost
// scope, nested inputs and typed keys inside it; a typed key is a scope of its own kind; and
// the scopes belong to the thread that made the first one.
#include "platform/core/command_scope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vorlix {
namespace {

TEST(CommandScope, WhatWaitsIsToldOnceWhenTheOutermostScopeEnds) {
  std::vector<std::string> told;
  EXPECT_FALSE(CommandScope::UnderWay());
  {
    CommandScope::Ending outside([&] { told.push_back("outside"); });  // no command: waits for nothing
  }
  {
    CommandScope command;
    CommandScope::Ending first([&] { told.push_back("first"); });
    std::optional<CommandScope::Ending> gone;
    gone.emplace([&] { told.push_back("gone"); });
    {
      CommandScope dialog_button;
      CommandScope::Ending second([&] { told.push_back("second"); });
      dialog_button.End();
      EXPECT_TRUE(told.empty());
    }
    {
      const CommandScope typed(CommandScope::Kind::kTypedKey);
      EXPECT_TRUE(CommandScope::TypedKeyUnderWay());
    }
    EXPECT_FALSE(CommandScope::TypedKeyUnderWay());
    gone.reset();
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(CommandScope::UnderWay());
    command.End();
    EXPECT_FALSE(CommandScope::UnderWay());
    EXPECT_EQ(told, (std::vector<std::string>{"first"}));
  }
  EXPECT_EQ(told, (std::vector<std::string>{"first"}));
}

// A value typed key by key outside any other input (as an input method's text once came) is a
// command of its own, told at its end; an input that ends before a typed key inside it leaves
// the command under way until the typed key ends.
TEST(CommandScope, ATypedKeyIsACommandOfItsOwnKind) {
  int told = 0;
  std::optional<CommandScope::Ending> ending;
  {
    const CommandScope typed(CommandScope::Kind::kTypedKey);
    EXPECT_TRUE(CommandScope::UnderWay());
    EXPECT_TRUE(CommandScope::TypedKeyUnderWay());
    ending.emplace([&] { ++told; });
  }
  EXPECT_EQ(told, 1);
  {
    std::optional<CommandScope> input;
    input.emplace();
    const CommandScope typed(CommandScope::Kind::kTypedKey);
    ending.emplace([&] { ++told; });
    input.reset();
    EXPECT_TRUE(CommandScope::TypedKeyUnderWay());
    EXPECT_EQ(told, 1);
  }
  EXPECT_EQ(told, 2);
  EXPECT_FALSE(CommandScope::UnderWay());
  EXPECT_FALSE(CommandScope::TypedKeyUnderWay());
}

#ifndef NDEBUG  // where assertions hold
// The scopes are the window thread's: a scope, or a question, on another thread is a fault.
TEST(CommandScope, AnotherThreadIsRefused) {
  { const CommandScope first; }  // this thread made the first scope
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(std::thread([] { const CommandScope elsewhere; }).join(), "thread");
  EXPECT_DEATH(std::thread([] { (void)CommandScope::UnderWay(); }).join(), "thread");
}
#endif

}  // namespace
}  // namespace vorlix
