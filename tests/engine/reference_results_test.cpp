// Every example with both engines, and the dipole's 3-D grid and near field, must give the
// results recorded in data/reference_results.txt: a change of structure (threads, stop
// tokens, the engine layer) must move no result. The factorisation's blocks run in the
// system's BLAS, whose kernels differ between processors in the last bits: a number may
// differ from the record by 1e-9 of its size, far above those bits (1e-10 at most between
// the kernels of one processor) and far below what a change of the numbers moves. Words and
// the count of lines must agree exactly. To record the reference anew after a deliberate
// change of the numbers, run this test with VORLIX_RECORD_REFERENCE=1.
#include "reference_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vorlix::test {
namespace {

const std::string kReferenceFile = std::string(VORLIX_TEST_DATA) + "/reference_results.txt";
const std::vector<std::string> kEngines = {"mininec", "nec2"};

std::string SectionName(const std::string& example, const std::string& engine) {
  return "== " + example + ' ' + engine;
}

constexpr double kRelativeTolerance = 1e-9;

// Whether a line agrees with its record: the same words, the numbers (hex floats) within
// the tolerance of the larger of the two.
bool AgreesWithRecord(const std::string& now, const std::string& recorded) {
  if (now == recorded) return true;
  std::istringstream now_words(now), recorded_words(recorded);
  std::string a, b;
  while (now_words >> a) {
    if (!(recorded_words >> b)) return false;
    if (a == b) continue;
    char* a_end = nullptr;
    char* b_end = nullptr;
    const double x = std::strtod(a.c_str(), &a_end), y = std::strtod(b.c_str(), &b_end);
    if (*a_end != '\0' || *b_end != '\0' || a.find("0x") == std::string::npos) return false;
    if (!(std::abs(x - y) <= kRelativeTolerance * std::max(std::abs(x), std::abs(y)))) return false;
  }
  return !(recorded_words >> b);
}

std::map<std::string, std::vector<std::string>> ReadReference() {
  std::map<std::string, std::vector<std::string>> sections;
  std::ifstream in(kReferenceFile);
  std::string line;
  std::vector<std::string>* section = nullptr;
  while (std::getline(in, line)) {
    if (line.starts_with("== ")) {
      section = &sections[line];
    } else if (section != nullptr) {
      section->push_back(line);
    }
  }
  return sections;
}

TEST(ReferenceResults, EveryExampleWithBothEnginesGivesTheRecordedResults) {
  if (std::getenv("VORLIX_RECORD_REFERENCE") != nullptr) {
    std::ofstream out(kReferenceFile, std::ios::trunc);
    for (const std::string& example : ReferenceExamples())
      for (const std::string& engine : kEngines) {
        out << SectionName(example, engine) << '\n';
        for (const std::string& line : ReferenceLines(example, engine)) out << line << '\n';
      }
    GTEST_SKIP() << "recorded " << kReferenceFile;
  }
  const std::map<std::string, std::vector<std::string>> reference = ReadReference();
  ASSERT_FALSE(reference.empty()) << kReferenceFile;
  for (const std::string& example : ReferenceExamples())
    for (const std::string& engine : kEngines) {
      SCOPED_TRACE(example + ' ' + engine);
      const auto recorded = reference.find(SectionName(example, engine));
      ASSERT_NE(recorded, reference.end());
      const std::vector<std::string> now = ReferenceLines(example, engine);
      ASSERT_EQ(now.size(), recorded->second.size());
      int differences = 0;
      for (std::size_t i = 0; i < now.size() && differences < 5; ++i) {
        if (AgreesWithRecord(now[i], recorded->second[i])) continue;
        ++differences;
        ADD_FAILURE() << "line " << i << "\n now:      " << now[i] << "\n recorded: " << recorded->second[i];
      }
    }
}

}  // namespace
}  // namespace vorlix::test
