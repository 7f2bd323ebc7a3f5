// The benchmark command's choice of the OpenBLAS core type (tools/openblas_core.sh), run on this
// build's checker: a name this OpenBLAS does not accept (it would run its own choice under that
// name's banner) is never timed nor named as run, and the setting it hands to the benchmark runs
// the core type it chose.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifdef VORLIX_OPENBLAS_CHECK

namespace vorlix {
namespace {

struct ShellRun {
  int status = -1;
  std::string output;
};

ShellRun RunShell(const std::string& command) {
  ShellRun run;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  run.status = pclose(pipe);
  return run;
}

TEST(OpenBlasCoreChoice, RefusedNamesAreNotTriedAndTheSettingGivenRunsTheChosenCore) {
  // An order the checked build factorises quickly; the choice does not depend on it.
  const std::string check = VORLIX_OPENBLAS_CHECK;
  const ShellRun choice = RunShell("OPENBLAS_CORETYPE=NoSuchCore bash -c 'source " VORLIX_SOURCE_DIR
                                   "/tools/openblas_core.sh && choose_openblas_core " +
                                   check + " 120 && echo \"chosen=$openblas_core setting=$openblas_setting.\"'");
  ASSERT_EQ(choice.status, 0) << choice.output;
  EXPECT_NE(choice.output.find("Not accepted by this OpenBLAS as OPENBLAS_CORETYPE (not tried): NoSuchCore"),
            std::string::npos)
      << choice.output;
  EXPECT_EQ(choice.output.find("  NoSuchCore "), std::string::npos) << choice.output;  // not in the table
  EXPECT_EQ(choice.output.find("not found"), std::string::npos) << choice.output;      // OpenBLAS's own words kept out

  const std::size_t chosen_at = choice.output.find("chosen=");
  const std::size_t setting_at = choice.output.find(" setting=", chosen_at);
  const std::size_t end = choice.output.find(".\n", setting_at);
  ASSERT_TRUE(chosen_at != std::string::npos && setting_at != std::string::npos && end != std::string::npos)
      << choice.output;
  const std::string core = choice.output.substr(chosen_at + 7, setting_at - chosen_at - 7);
  const std::string setting = choice.output.substr(setting_at + 9, end - setting_at - 9);
  EXPECT_NE(choice.output.find("The floor runs on OpenBLAS core type " + core + " ("), std::string::npos);
  const std::string environment =
      setting.empty() ? std::string("env -u OPENBLAS_CORETYPE ") : "OPENBLAS_CORETYPE=" + setting + " ";
  const ShellRun ran = RunShell(environment + check + " 120");
  ASSERT_EQ(ran.status, 0) << ran.output;
  EXPECT_NE(ran.output.find("core=" + core + " "), std::string::npos) << ran.output;
}

}  // namespace
}  // namespace vorlix

#endif  // VORLIX_OPENBLAS_CHECK
