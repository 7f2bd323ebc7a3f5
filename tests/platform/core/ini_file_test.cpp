/*
 * Exercises IniFile against a copy of a settings fixture. Reads match sections and keys without
 * regard to case, and they fall back to the caller's default when a key is missing or its text
 * does not parse. Writes stay in memory until UpdateFile writes the file. Several tests compare
 * the file's raw bytes before and after an update, so a change must touch only the lines it names
 * and keep line ends, comments and spacing. Other tests cover two objects on one file, names that
 * cannot be stored, a missing file and a failed save.
 */
#include "platform/core/ini_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorlix {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps each CR before LF, so expected texts can be compared byte for byte.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// Each test works on its own copy of the fixture: a settings file with foreign sections,
// comments, odd spacing, stale recent-file keys and unreadable values.
class IniFileTest : public ::testing::Test {
 protected:
  // mkdtemp rewrites the trailing XXXXXX in place, which is why it gets the writable
  // pattern.data(). A fatal assertion here skips the test body. original_ holds the fixture's
  // bytes so tests can build the expected file by replacing pieces of it.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vorlix-ini-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    path_ = (folder_ / "Kivra.ini").string();
    fs::copy_file(fs::path(VORLIX_TEST_DATA) / "ini_settings.ini", path_);
    original_ = ReadBytes(path_);
  }
  // remove_all also clears subfolders a test made, such as "locked".
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  std::string path_;
  std::string original_;
};

TEST_F(IniFileTest, ReadsWithoutRegardToCaseAndGivesDefaultsForMissingOrBadValues) {
  const IniFile ini(path_);
  ASSERT_TRUE(ini.FileExisted());
  ASSERT_TRUE(ini.LoadResult());
  // "position" and "LEFT" find the fixture's Position section and Left key, since names match
  // without regard to case.
  EXPECT_EQ(ini.ReadInteger("position", "LEFT", 0), 120);
  EXPECT_EQ(ini.ReadInteger("Position", "Top", 0), 80);  // blanks around "=" ignored
  EXPECT_EQ(ini.ReadInteger("Move", "Left", 0), 300);    // same key in another section
  EXPECT_EQ(ini.ReadInteger("Language", "langua", 0), -1);
  EXPECT_TRUE(ini.ReadBool("Position", "ToolBar", false));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Env", "RadialRadius", 0), 0.0008);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("plot", "v-h", 1.0), 1.5);
  EXPECT_EQ(ini.ReadInteger("Plot", "colours/wire", 0), 255);  // "/" is an ordinary key character
  EXPECT_EQ(ini.ReadString("Recent File", "file2", ""), "/home/ham/dipole.pzl");

  // Bad values and missing keys give the default.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Env", "Conductivity1", 0.005), 0.005);
  EXPECT_EQ(ini.ReadInteger("Env", "Type", 3), 3);          // "2x"
  EXPECT_EQ(ini.ReadInteger("Env", "RadialRadius", 7), 7);  // not an integer
  // A value that is refused as an integer is not read as a bool either, so the default true comes
  // back.
  EXPECT_TRUE(ini.ReadBool("Env", "Conductivity1", true));  // not an integer either
  EXPECT_EQ(ini.ReadInteger("Env", "Missing", 8), 8);
  EXPECT_EQ(ini.ReadString("Nowhere", "Name", "Microsoft San Serif"), "Microsoft San Serif");
  EXPECT_EQ(ini.ReadString(";", "Vorlix settings", "d"), "d");  // a comment is no key
}

TEST_F(IniFileTest, OutOfRangeAndNonFiniteNumbersGiveTheDefault) {
  IniFile ini(path_);
  // 4294967296 is 2^32, beyond what ReadInteger accepts, so the default 1 comes back. "1e999"
  // overflows to infinity and "nan" is no finite number, so both floats give their defaults too.
  ASSERT_TRUE(ini.WriteString("N", "Big", "4294967296"));
  ASSERT_TRUE(ini.WriteString("N", "Nan", "nan"));
  ASSERT_TRUE(ini.WriteString("N", "Inf", "1e999"));
  EXPECT_EQ(ini.ReadInteger("N", "Big", 1), 1);
  EXPECT_EQ(ini.ReadFloat("N", "Nan", 2.0), 2.0);
  EXPECT_EQ(ini.ReadFloat("N", "Inf", 3.0), 3.0);
}

TEST_F(IniFileTest, SectionQueries) {
  const IniFile ini(path_);
  EXPECT_TRUE(ini.SectionExists("recent file"));
  EXPECT_FALSE(ini.SectionExists("Job"));
  EXPECT_TRUE(ini.ValueExists("ENV", "conductivity1"));
  EXPECT_FALSE(ini.ValueExists("Env", "Left"));
  // Keys come back in file order and spelled as the file has them; a section that is absent gives
  // an empty list rather than a failure.
  EXPECT_EQ(ini.ReadSection("Recent File"),
            (std::vector<std::string>{"Max", "OnlyPZL", "File1", "File2", "File3", "File4"}));
  EXPECT_TRUE(ini.ReadSection("Job").empty());
}

TEST_F(IniFileTest, UpdateChangesOnlyWhatWasWritten) {
  IniFile ini(path_);
  ASSERT_TRUE(ini.WriteInteger("POSITION", "left", 130));   // existing key keeps its spelling "Left"
  ASSERT_TRUE(ini.WriteInteger("Position", "Width", 640));  // new key after the last key of the section
  ASSERT_TRUE(ini.WriteFloat("Env", "AntHeight", 12.5));
  ASSERT_TRUE(ini.WriteBool("Env", "Type", true));
  // Deleting matches names without regard to case, as the second call with "FILE4" shows.
  ini.DeleteKey("Recent File", "File3");  // stale recent files
  ini.DeleteKey("recent file", "FILE4");
  ASSERT_TRUE(ini.WriteInteger("Job", "Ant3D", 0));  // new section at the end
  EXPECT_EQ(ReadBytes(path_), original_) << "nothing reaches the disk before UpdateFile";

  ASSERT_TRUE(ini.UpdateFile());
  std::string expected = original_;
  // An ASSERT inside the lambda returns only from the lambda. If a text is not found, the test is
  // marked failed but the remaining replacements and checks still run.
  auto replace = [&expected](const std::string& old_text, const std::string& new_text) {
    const std::size_t at = expected.find(old_text);
    ASSERT_NE(at, std::string::npos) << old_text;
    expected.replace(at, old_text.size(), new_text);
  };
  // Each edit is made where the line stands. Left keeps its stored spelling, Width goes right
  // after ToolBar (the last key of Position), the bad "2x" becomes 1 because WriteBool writes true
  // as 1, and both stale recent files are gone.
  replace("Left=120\r\n", "Left=130\r\n");
  replace("ToolBar=1\r\n", "ToolBar=1\r\nWidth=640\r\n");
  replace("AntHeight=20\r\n", "AntHeight=12.5\r\n");
  replace("Type=2x\r\n", "Type=1\r\n");
  replace("File3=/home/ham/old.pzl\r\nFile4=/home/ham/stale.pzl\r\n", "");
  // A new section is appended after a blank line, using the CRLF ends the fixture already has.
  expected += "\r\n[Job]\r\nAnt3D=0\r\n";
  EXPECT_EQ(ReadBytes(path_), expected);
  EXPECT_FALSE(ini.HasUnsavedChanges());

  const IniFile reread(path_);
  EXPECT_EQ(reread.ReadInteger("Position", "Left", 0), 130);
  EXPECT_EQ(reread.ReadInteger("Job", "Ant3D", 1), 0);
  EXPECT_FALSE(reread.ValueExists("Recent File", "File3"));
}

TEST_F(IniFileTest, FloatsAreWrittenAsTheShortestExactText) {
  IniFile ini(path_);
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : {Case{0.0008, "0.0008"}, Case{13.0, "13"}, Case{1.724, "1.724"}, Case{-0.1, "-0.1"},
                        Case{299.8 / 14.15, "21.187279151943464"}}) {
    ASSERT_TRUE(ini.WriteFloat("Env", "RadialRadius", c.value));
    EXPECT_EQ(ini.ReadString("Env", "RadialRadius", ""), c.text);
    // Exact equality makes the shortest text round-trip: 299.8 / 14.15 needs all 17 digits, while
    // 13.0 needs only "13".
    EXPECT_EQ(ini.ReadFloat("Env", "RadialRadius", 0), c.value);
  }
}

TEST_F(IniFileTest, EraseSectionRemovesItsKeysAndCommentsOnly) {
  IniFile ini(path_);
  ini.EraseSection("position");
  EXPECT_FALSE(ini.SectionExists("Position"));
  EXPECT_EQ(ini.ReadInteger("Position", "Left", -5), -5);
  ASSERT_TRUE(ini.UpdateFile());
  std::string expected = original_;
  // The erased block runs from the header through its keys, the hand-written comment inside it and
  // the blank line after it; nothing outside the section changes.
  const std::string section = "[Position]\r\nLeft=120\r\nTop = 80\r\n; kept by hand\r\nToolBar=1\r\n\r\n";
  expected.erase(expected.find(section), section.size());
  EXPECT_EQ(ReadBytes(path_), expected);
}

TEST_F(IniFileTest, UpdateKeepsWhatAnotherObjectSavedMeanwhile) {
  IniFile dialog(path_);
  // Both objects load the file before either saves. main_window's later save still keeps dialog's
  // Move/Left=11, so an update does not write back a stale copy of the whole file.
  IniFile main_window(path_);
  ASSERT_TRUE(dialog.WriteInteger("Move", "Left", 11));
  ASSERT_TRUE(dialog.UpdateFile());
  ASSERT_TRUE(main_window.WriteInteger("Position", "Left", 22));
  ASSERT_TRUE(main_window.UpdateFile());
  const IniFile reread(path_);
  EXPECT_EQ(reread.ReadInteger("Move", "Left", 0), 11);
  EXPECT_EQ(reread.ReadInteger("Position", "Left", 0), 22);
}

TEST_F(IniFileTest, KeysAndSectionsThatCannotBeStoredAreRefused) {
  IniFile ini(path_);
  // Each name would break the file's syntax: "=" splits key from value, an empty key or a line
  // break leaves no key, a leading ";" makes a comment, and "]" ends a section header. A refused
  // write leaves nothing pending.
  EXPECT_FALSE(ini.WriteString("Env", "a=b", "1"));
  EXPECT_FALSE(ini.WriteString("Env", "", "1"));
  EXPECT_FALSE(ini.WriteString("Env", "line\nbreak", "1"));
  EXPECT_FALSE(ini.WriteString("Env", ";comment", "1"));
  EXPECT_FALSE(ini.WriteString("a]b", "Key", "1"));
  EXPECT_FALSE(ini.HasUnsavedChanges());
  // A line break in a value would split the file: it becomes a blank.
  ASSERT_TRUE(ini.WriteString("Font", "Name", "Sans\r\n[Evil]"));
  // CR and LF each become one blank, hence two spaces, and "[Evil]" stays inside the value instead
  // of starting a section.
  EXPECT_EQ(ini.ReadString("Font", "Name", ""), "Sans  [Evil]");
  EXPECT_FALSE(ini.SectionExists("Evil"));
}

TEST_F(IniFileTest, MissingFileIsEmptyAndCreatedByTheFirstUpdateWithLfKeptForLfFiles) {
  const std::string fresh = (folder_ / "FarF.ini").string();
  IniFile ini(fresh);
  EXPECT_FALSE(ini.FileExisted());
  EXPECT_EQ(ini.ReadInteger("Form", "Left", 4), 4);
  // With no changes the update succeeds without creating the file.
  ASSERT_TRUE(ini.UpdateFile());  // nothing to write
  EXPECT_FALSE(fs::exists(fresh));
  ASSERT_TRUE(ini.WriteInteger("Form", "Left", 5));
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadBytes(fresh), "[Form]\r\nLeft=5\r\n");

  // The temporary stream closes at the end of the statement, so the LF text is on disk before lf
  // loads it; the added Top line then also ends with LF.
  std::ofstream(fresh, std::ios::binary) << "[Form]\nLeft=5\n";
  IniFile lf(fresh);
  ASSERT_TRUE(lf.WriteInteger("Form", "Top", 6));
  ASSERT_TRUE(lf.UpdateFile());
  EXPECT_EQ(ReadBytes(fresh), "[Form]\nLeft=5\nTop=6\n");
}

TEST_F(IniFileTest, FailedUpdateIsReportedAndKeepsTheChangesPending) {
  fs::create_directory(folder_ / "locked");
  const std::string target = (folder_ / "locked" / "Kivra.ini").string();
  IniFile ini(target);
  ASSERT_TRUE(ini.WriteInteger("Job", "IntPos", 1));
  // Removing the folder makes the save fail. The failure must name the file and leave the change
  // pending, so the retry after the folder is recreated still writes IntPos.
  fs::remove(folder_ / "locked");  // the folder is gone: no temporary file can be made
  const FileResult failed = ini.UpdateFile();
  EXPECT_FALSE(failed);
  EXPECT_NE(failed.message.find("Kivra.ini"), std::string::npos);
  EXPECT_TRUE(ini.HasUnsavedChanges());

  fs::create_directory(folder_ / "locked");
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(IniFile(target).ReadInteger("Job", "IntPos", 0), 1);
}

TEST_F(IniFileTest, DuplicateSectionsReadTheFirstAndEraseAll) {
  // "[A]" and "[a]" name the same section twice. Reads and DeleteKey use only the first, so z=4
  // and the second x=3 stay hidden, while EraseSection removes both, leaving only [B].
  std::ofstream(path_, std::ios::binary) << "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nx=3\r\nz=4\r\n";
  IniFile ini(path_);
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
  EXPECT_FALSE(ini.ValueExists("A", "z"));
  ini.DeleteKey("A", "x");
  EXPECT_FALSE(ini.ValueExists("A", "x"));  // the second section's x does not surface
  ini.EraseSection("A");
  ASSERT_TRUE(ini.UpdateFile());
  EXPECT_EQ(ReadBytes(path_), "[B]\r\ny=2\r\n");
}

}  // namespace
}  // namespace vorlix
