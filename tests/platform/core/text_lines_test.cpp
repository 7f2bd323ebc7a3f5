/*
 * Tests TextLines reading and writing files. Loading recognises each line-end form and reports the
 * break it found, drops a byte order mark and decodes lines that are not UTF-8 as Windows-1252. A
 * failed load keeps the lines already held. Saving writes CRLF unless asked otherwise, replaces
 * the whole file without leaving a temporary beside it, keeps the file's permissions, writes
 * through a symbolic link and refuses a folder.
 */
#include "platform/core/text_lines.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TextLinesFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vorlix-text-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string PathOf(const char* name) const { return (folder_ / name).string(); }
  // The temporary stream closes at the end of the statement, so the bytes are on disk before a
  // load reads them.
  void WriteBytes(const char* name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
  }
  std::string ReadBytes(const char* name) const {
    std::ifstream file(PathOf(name), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
  }

  fs::path folder_;
};

TEST_F(TextLinesFiles, ReadsEveryLineEndAndKeepsEmptyLines) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
    LineBreak line_break;
  };
  // A final line end adds no empty line, but an empty line between two ends is kept. A lone CR
  // ends a line too. A mixed file whose first end is CRLF reports CrLf, and so does an empty file.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}, LineBreak::CrLf},
      {"a\nb\n", {"a", "b"}, LineBreak::Lf},
      {"a\n\nb", {"a", "", "b"}, LineBreak::Lf},  // no line end after the last line
      {"a\r\nb\nc\r\n", {"a", "b", "c"}, LineBreak::CrLf},
      {"a\rb", {"a", "b"}, LineBreak::CrLf},
      {"\xEF\xBB\xBFx=1\r\n", {"x=1"}, LineBreak::CrLf},  // byte order mark dropped
      {"", {}, LineBreak::CrLf},
  };
  for (const Case& c : cases) {
    WriteBytes("in.txt", c.bytes);
    TextLines lines;
    ASSERT_TRUE(lines.LoadFromFile(PathOf("in.txt"))) << c.bytes;
    EXPECT_EQ(lines.Lines(), c.lines) << c.bytes;
    EXPECT_EQ(lines.LoadedLineBreak(), c.line_break) << c.bytes;
  }
}

TEST_F(TextLinesFiles, LinesThatAreNotUtf8AreReadAsWindows1252) {
  WriteBytes("in.txt",
             "Gr\xFC\xDF"
             "e \x80 5\xB0\r\n\xC3\xA9t\xC3\xA9\r\n\x81\x9D\r\n");
  TextLines lines;
  ASSERT_TRUE(lines.LoadFromFile(PathOf("in.txt")));
  ASSERT_EQ(lines.Count(), 3u);
  // Decoding goes line by line: the first line is not UTF-8 and is mapped, while the next line is
  // valid UTF-8 and stays as it is.
  EXPECT_EQ(lines[0], "Grüße € 5°");
  EXPECT_EQ(lines[1], "été");           // valid UTF-8 stays as it is
  EXPECT_EQ(lines[2], "\u0081\u009D");  // unassigned bytes become the matching C1 controls
}

TEST(TextLinesDecode, RejectsMalformedUtf8) {
  // Overlong "/", a lone continuation byte, a surrogate and a cut sequence are not UTF-8.
  EXPECT_EQ(DecodeWindowsText("\xC0\xAF"), "\u00C0\u00AF");
  EXPECT_EQ(DecodeWindowsText("a\xA9"), "a\u00A9");
  EXPECT_EQ(DecodeWindowsText("\xED\xA0\x80"), "\u00ED\u00A0\u20AC");
  EXPECT_EQ(DecodeWindowsText("\xE2\x82"), "\u00E2\u201A");
  EXPECT_EQ(DecodeWindowsText("\xF0\x9F\x93\xA1"), "\xF0\x9F\x93\xA1");
}

TEST_F(TextLinesFiles, MissingFileFailsAndKeepsTheLines) {
  // Neither a missing path nor a folder replaces the held lines. The failure's message names the
  // path.
  TextLines lines({"kept"});
  const FileResult result = lines.LoadFromFile(PathOf("missing.txt"));
  EXPECT_FALSE(result);
  EXPECT_NE(result.message.find("missing.txt"), std::string::npos);
  EXPECT_EQ(lines.Lines(), std::vector<std::string>{"kept"});
  EXPECT_FALSE(lines.LoadFromFile(folder_.string()));  // a folder is no text file
  EXPECT_EQ(lines.Lines(), std::vector<std::string>{"kept"});
}

TEST_F(TextLinesFiles, SavesCrLfUnlessAskedAndReplacesTheFileWhole) {
  WriteBytes("out.txt", "old content that is longer than the new one\n");
  const TextLines lines({"a", "", "b"});
  ASSERT_TRUE(lines.SaveToFile(PathOf("out.txt")));
  // The old, longer content leaves nothing past the new end, so the file is replaced whole rather
  // than overwritten in place.
  EXPECT_EQ(ReadBytes("out.txt"), "a\r\n\r\nb\r\n");
  ASSERT_TRUE(lines.SaveToFile(PathOf("out.txt"), LineBreak::Lf));
  EXPECT_EQ(ReadBytes("out.txt"), "a\n\nb\n");
  // No temporary file is left beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(TextLinesFiles, SaveKeepsPermissionsOfTheFileItReplaces) {
  WriteBytes("out.txt", "x\n");
  fs::permissions(PathOf("out.txt"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(TextLines({"y"}).SaveToFile(PathOf("out.txt")));
  // The owner and group bits the replaced file had are carried over to the new one.
  EXPECT_EQ(fs::status(PathOf("out.txt")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(TextLinesFiles, SaveThroughALinkReplacesTheFileItPointsTo) {
  WriteBytes("real.ini", "x\n");
  fs::create_symlink(PathOf("real.ini"), PathOf("link.ini"));
  ASSERT_TRUE(TextLines({"y"}).SaveToFile(PathOf("link.ini")));
  // The link itself stays a link, and the new bytes land in the file it points to.
  EXPECT_TRUE(fs::is_symlink(PathOf("link.ini")));
  EXPECT_EQ(ReadBytes("real.ini"), "y\r\n");
}

TEST_F(TextLinesFiles, SaveIntoAMissingFolderReportsFailure) {
  const FileResult result = TextLines({"a"}).SaveToFile(PathOf("no/such/folder/out.txt"));
  EXPECT_FALSE(result);
  EXPECT_NE(result.message.find("out.txt"), std::string::npos);
}

TEST_F(TextLinesFiles, SaveOverAFolderFailsAndLeavesItAlone) {
  fs::create_directory(PathOf("target"));
  EXPECT_FALSE(TextLines({"a"}).SaveToFile(PathOf("target")));
  EXPECT_TRUE(fs::is_directory(PathOf("target")));
  // One entry left shows that the failed save did not leave a temporary file either.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST(TextLinesText, SetTextAndTextRoundTrip) {
  TextLines lines;
  // SetText accepts mixed ends. Text ends every line, the last included, with CRLF by default.
  // Insert(1, "mid") gives one, mid, two, three, and Delete(0) then drops "one".
  lines.SetText("one\r\ntwo\nthree");
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(lines.Text(), "one\r\ntwo\r\nthree\r\n");
  lines.Insert(1, "mid");
  lines.Delete(0);
  lines.Delete(99);  // outside the list: nothing happens
  EXPECT_EQ(lines.Text(LineBreak::Lf), "mid\ntwo\nthree\n");
}

}  // namespace
}  // namespace vorlix
