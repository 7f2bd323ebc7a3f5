#include <gtest/gtest.h>

#include <clocale>

#include "platform/gui/command_application.h"

int main(int argc, char** argv) {
  vorlix::CommandApplication app(argc, argv);  // the user's commands are marked as in the program
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
