#pragma once
// What the results of a calculation belong to, and a successful run as the document takes it
// over.
#include <cstdint>
#include <memory>

#include "model/results/result_records.h"
#include "model/results/segment_current_set.h"

namespace vorlix {

// The solution a successful run left in its engine: the model revision it calculated (the
// document's revision when the run began), its number among the document's successful runs,
// its engine and whether it was calculated in free space (the shape of the 3-D grid). The
// 3-D grid and the near field are computed from it.
struct SolutionStamp {
  std::uint64_t Revision = 0;
  int Run = 0;
  EngineKind Engine = EngineKind::Mininec;
  bool FreeSpace = true;
};

// A successful run, handed to Document::TakeRun.
struct FinishedRun {
  std::uint64_t Revision = 0;  // the document's revision when the run began
  PatternCuts Cuts;
  CalcSummary Summary;
  SegmentCurrentSet SegmentCurrents;       // NEC-2's; Valid 0 from MININEC
  std::shared_ptr<const CResult> Results;  // MININEC's results store after the run; else null
};

}  // namespace vorlix
