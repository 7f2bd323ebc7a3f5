#pragma once
// The layer rule of the sources. Every library exports the repository root as its include
// folder, so the compiler lets any file include any other; this check holds the line instead.
//
//   platform/core   the standard library only
//   model           platform/core
//   mininec         model, platform/core
//   nec2/geometry   model, platform/core
//   nec2/solver     nec2/geometry, model, platform/core
//   platform/gui    platform/core, and the window libraries (Qt, OpenGL, libjpeg)
//   app, views      everything of the program
//
// Each layer may also include its own files. Tests and benchmarks are not part of the program
// and no layer includes them.
#include <string>
#include <vector>

#include "tests/conventions/source_tree.h"

namespace vorlix::conventions {

struct LayerSlip {
  std::string file;
  int line = 0;
  std::string include;  // as written, with its quotes or angle brackets
  std::string rule;     // what the file's layer may include

  std::string Describe() const;
};

// The slips of a set of files; files outside the program's layers are not checked.
std::vector<LayerSlip> CheckLayers(const std::vector<SourceFile>& files);

}  // namespace vorlix::conventions
