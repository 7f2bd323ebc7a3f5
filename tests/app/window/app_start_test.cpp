// Start-up rules that need no window: command line, settings folder, pulse limit, the
// engine-busy state and the recent-file filter.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

#include "app/calculation/engine_busy.h"
#include "app/window/recent_files.h"
#include "app/window/start_options.h"
#include "app/window/window_start_defaults.h"

namespace vorlix {
namespace {

TEST(StartOptionsTest, OptionsBeginWithAMinusEverythingElseIsAModelFile) {
  const QStringList files =
      ModelFileArguments({"-test", "/home/user/dipole.vxq", "--screenshot=x.png", "yagi.pzl", "", "-", "deck.nec"});
  EXPECT_EQ(files, QStringList({"/home/user/dipole.vxq", "yagi.pzl", "deck.nec"}));
}

// Restores an environment variable however the test ends.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const QByteArray& value)
      : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
  }
  ~ScopedEnvironment() {
    if (had_) {
      qputenv(name_, old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  QByteArray old_;
  bool had_;
};

TEST(StartOptionsTest, SettingsFolderIsTheNamedOneOrTheProgramFolderOrTheUserConfig) {
  QTemporaryDir scratch;
  const QString program = scratch.path() + "/bin/";
  ASSERT_TRUE(QDir().mkpath(program));
  {
    ScopedEnvironment named(kSettingsFolderVariable, (scratch.path() + "/named").toUtf8());
    EXPECT_EQ(ResolveSettingsFolder(program), scratch.path() + "/named/");
    EXPECT_TRUE(QDir(scratch.path() + "/named").exists());
  }
  ScopedEnvironment unnamed(kSettingsFolderVariable, QByteArray());
  EXPECT_EQ(ResolveSettingsFolder(program), program);
  // A program folder that cannot hold the file (here: not there at all) sends the settings
  // to the user's configuration folder.
  ScopedEnvironment home("HOME", scratch.path().toUtf8());
  EXPECT_EQ(ResolveSettingsFolder(scratch.path() + "/gone/"), scratch.path() + "/.config/Vorlix/");
  EXPECT_TRUE(QDir(scratch.path() + "/.config/Vorlix").exists());
}

TEST(StartDefaultsTest, MaxPulsesFollowTheInstalledMemoryInWholeMegabytes) {
  const struct {
    std::uint64_t bytes;
    int pulses;
  } cases[] = {{0, 1024},           {68'999'999, 1024},  {69'000'000, 2048},  {130'999'999, 2048},
               {131'000'000, 3072}, {270'000'001, 3072}, {271'000'000, 4096}, {64'000'000'000ull, 4096}};
  for (const auto& c : cases) EXPECT_EQ(MaxPulsesForMemory(c.bytes), c.pulses) << c.bytes;
}

TEST(EngineBusyTest, DeferredActionsRunOnceAfterTheLastCallReturned) {
  std::vector<std::function<void()>> posted;
  EngineBusyState busy([&](std::function<void()> action) { posted.push_back(std::move(action)); });
  int idle_runs = 0;
  busy.RunWhenIdle(1, [&] { ++idle_runs; });
  EXPECT_EQ(idle_runs, 1);  // idle: at once

  int outer_stops = 0, inner_stops = 0, closes = 0;
  {
    auto outer = busy.BeginEngineCall([&] { ++outer_stops; });
    {
      auto inner = busy.BeginEngineCall([&] { ++inner_stops; });
      busy.RunWhenIdle(7, [&] { ++closes; });
      busy.RunWhenIdle(7, [&] { ++closes; });  // asked twice, carried out once
      EXPECT_TRUE(busy.IsBusy());
    }
    EXPECT_TRUE(posted.empty());  // the outer call is still on the stack
    EXPECT_TRUE(busy.IsBusy());
  }
  EXPECT_FALSE(busy.IsBusy());
  EXPECT_EQ(outer_stops, 2);
  EXPECT_EQ(inner_stops, 2);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(closes, 0);  // posted to the event loop, not run inside the engine's return
  posted[0]();
  EXPECT_EQ(closes, 1);
  busy.RequestStop();  // idle: nothing to stop
  EXPECT_EQ(outer_stops, 2);
}

// The window disables its model-changing commands and locks itself on the first `true` and
// takes both back on the `false`: overlapping calls (Start and a view's grid) must not end
// them early, whichever call ends first.
TEST(EngineBusyTest, BusyChangesAtTheFirstCallAndAfterTheLastBeforeTheDeferredActions) {
  std::vector<std::string> events;
  EngineBusyState busy([&](std::function<void()>) { events.push_back("posted"); });
  busy.AddBusyListener([&](bool now_busy) { events.push_back(now_busy ? "busy" : "idle"); });
  busy.AddBusyListener([&](bool now_busy) { events.push_back(now_busy ? "locked" : "unlocked"); });
  int start_stops = 0, view_stops = 0;
  {
    auto start = busy.BeginEngineCall([&] { ++start_stops; });
    auto view = busy.BeginEngineCall([&] { ++view_stops; });
    busy.RunAfterCalls(3, [] {});
    { auto scope = std::move(start); }  // Start ends first, the view's call goes on
    EXPECT_EQ(events, (std::vector<std::string>{"busy", "locked"}));
    // The call that ended took its own stop request along: a stop reaches the view's call.
    busy.RequestStop();
    EXPECT_EQ(start_stops, 0);
    EXPECT_EQ(view_stops, 1);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "locked", "idle", "unlocked", "posted"}));
  events.clear();
  {
    auto again = busy.BeginEngineCall([] {});
  }
  EXPECT_EQ(events, (std::vector<std::string>{"busy", "locked", "idle", "unlocked"}));
}

TEST(RecentFilesTest, TheFilterTakesTheModelKindsComparesExtensionsWithoutCaseAndNamesExactly) {
  const struct {
    const char* name;
    bool only_models;
    bool taken;
  } cases[] = {{"/a/b.pzl", true, true}, {"/a/B.PZL", true, true},  {"/a/b.vxq", true, true},
               {"/a/b.Vxq", true, true}, {"/a/b.NEC", true, true},  {"/a/b.txt", true, false},
               {"/a/pzl", true, false},  {"/a/b.txt", false, true}, {"/a/b.nec", false, true}};
  for (const auto& c : cases) EXPECT_EQ(RecentFileList::PassesFilter(c.name, c.only_models), c.taken) << c.name;

  RecentFileList list;
  std::vector<std::string> many;
  for (int i = 0; i < 14; ++i) many.push_back("/m/" + std::to_string(i) + ".vxq");
  list.Assign(many, true);
  EXPECT_EQ(list.Count(), RecentFileList::kCapacity);
  list.Assign({"/m/A.pzl", "/m/a.pzl", "/m/A.pzl"}, true);  // names are case-sensitive
  EXPECT_EQ(list.Names(), (std::vector<std::string>{"/m/A.pzl", "/m/a.pzl"}));
  list.Assign({"/m/a.pzl", "/m/b.txt"}, false);
  EXPECT_EQ(list.NamesToStore(true), std::vector<std::string>{"/m/a.pzl"});

  // Adding puts a name on top (an equal one leaves its old place, the oldest beyond ten
  // drops off); removing closes the gap. Only the exact name counts.
  list.Assign(many, true);
  list.Add("/m/12.vxq", true);
  list.Add("/m/3.vxq", true);
  EXPECT_EQ(list.Count(), RecentFileList::kCapacity);
  EXPECT_EQ(list.Names()[0], "/m/3.vxq");
  EXPECT_EQ(list.Names()[1], "/m/12.vxq");
  EXPECT_EQ(list.Names()[2], "/m/0.vxq");
  EXPECT_EQ(list.Names()[9], "/m/8.vxq");
  list.Add("/m/notes.txt", true);
  EXPECT_EQ(list.Names()[0], "/m/3.vxq");
  list.Remove("/m/0.VXQ");
  EXPECT_EQ(list.Count(), RecentFileList::kCapacity);
  list.Remove("/m/0.vxq");
  EXPECT_EQ(list.Count(), RecentFileList::kCapacity - 1);
  EXPECT_EQ(list.Names()[2], "/m/1.vxq");
}

}  // namespace
}  // namespace vorlix
