// The application object marks each input the user gives as a command: a typed key and an
// input method's text alike are handled inside a command scope, and what waits for the
// command's end follows each.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <optional>

#include "platform/core/command_scope.h"

namespace vorlix {
namespace {

TEST(CommandApplicationTest, EveryInputThatEditsABoxIsACommand) {
  QLineEdit box;
  box.resize(200, 24);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  box.setFocus();
  int edits = 0;
  int in_command = 0;
  int ended = 0;
  std::optional<CommandScope::Ending> ending;
  QObject::connect(&box, &QLineEdit::textEdited, [&] {
    ++edits;
    if (!CommandScope::UnderWay()) return;
    ++in_command;
    ending.emplace([&] { ++ended; });
  });
  const std::function<void()> inputs[] = {
      [&] { QTest::keyClicks(&box, "12"); },
      [&] {
        QInputMethodEvent composed;
        composed.setCommitString("3");
        QApplication::sendEvent(&box, &composed);
      },
  };
  for (const auto& input : inputs) input();
  EXPECT_EQ(box.text(), "123");
  EXPECT_EQ(edits, 3);
  EXPECT_EQ(in_command, edits);
  EXPECT_EQ(ended, edits);
  EXPECT_FALSE(CommandScope::UnderWay());
}

}  // namespace
}  // namespace vorlix
