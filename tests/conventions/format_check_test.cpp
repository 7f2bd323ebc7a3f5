#include "tests/conventions/format_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/conventions/source_tree.h"

namespace vorlix::conventions {
namespace {

namespace fs = std::filesystem;

TEST(FormatCheck, TheProjectSourcesFollowTheRepositoryStyle) {
  ASSERT_TRUE(fs::exists(fs::path(VORLIX_SOURCE_ROOT) / ".clang-format"));
  const std::vector<std::string> files = ListSourcePaths(VORLIX_SOURCE_ROOT);
  // A listing that found almost nothing would pass whatever the formatting is.
  ASSERT_GT(files.size(), 100u);
  const FormatReport report = CheckFormat(VORLIX_CLANG_FORMAT, VORLIX_SOURCE_ROOT, files);
  EXPECT_TRUE(report.clean) << report.output << "\nRun clang-format -i on the files named above.";
}

// A scratch folder with the repository's style file, so the check runs as it does on the sources.
class FormatCheckSlip : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time from sharing one folder.
    folder_ = fs::temp_directory_path() / ("vorlix_format_check_" + std::to_string(getpid()));
    fs::create_directories(folder_);
    fs::copy_file(fs::path(VORLIX_SOURCE_ROOT) / ".clang-format", folder_ / ".clang-format");
  }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }

  fs::path folder_;
};

TEST_F(FormatCheckSlip, AFileOffTheStyleFailsAndIsNamed) {
  Write("neat.cpp", "int Add(int a, int b) { return a + b; }\n");
  Write("messy.cpp", "int Add(int a,int b){\nreturn a+b;}\n");
  const FormatReport report = CheckFormat(VORLIX_CLANG_FORMAT, folder_, {"neat.cpp", "messy.cpp"});
  EXPECT_FALSE(report.clean);
  EXPECT_NE(report.output.find("messy.cpp"), std::string::npos) << report.output;
  // With the colon, only a diagnostic naming neat.cpp as its file would match.
  EXPECT_EQ(report.output.find("neat.cpp:"), std::string::npos) << report.output;
}

TEST_F(FormatCheckSlip, FilesInTheStylePass) {
  Write("neat.cpp", "int Add(int a, int b) { return a + b; }\n");
  const FormatReport report = CheckFormat(VORLIX_CLANG_FORMAT, folder_, {"neat.cpp"});
  EXPECT_TRUE(report.clean) << report.output;
}

TEST(FormatCheck, AMissingFormatterFailsInsteadOfPassing) {
  // CheckFormat returns before it builds the command, so the listed file is never looked at.
  EXPECT_FALSE(CheckFormat("", VORLIX_SOURCE_ROOT, {"CMakeLists.txt"}).clean);
}

}  // namespace
}  // namespace vorlix::conventions
