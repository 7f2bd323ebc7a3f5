#pragma once
// The layer rule of the sources. Every library exports the repository root as its include
// folder, so the compiler lets any file include any other; this check holds the line instead.
//
//   platform/core   the standard library only
//   numeric         platform/core
//   model           platform/core; inside it records, text, results, wires, editing, program,
//                   files and document, each folder only the ones before it
//   mininec         numeric, model, platform/core
//   nec2/geometry   numeric, model, platform/core
//   nec2/solver     nec2/geometry, numeric, model, platform/core
//   engine          the engines and what they include
//   platform/gui    platform/core, and the window libraries (Qt, OpenGL, libjpeg)
//   app, views      platform/core, platform/gui, model, engine and each other, and the window
//                   libraries: the engines only through the engine layer
//
// Each layer may also include its own files. Tests and benchmarks are not part of the program
// and no layer includes them. A program header counts with everything it includes in turn: a
// window file may include the engine layer's headers, but not when one of them brings in an
// engine's own header.
#include <string>
#include <vector>

#include "tests/conventions/source_tree.h"

namespace vorlix::conventions {

struct LayerSlip {
  std::string file;
  int line = 0;
  std::string include;  // as written, with its quotes or angle brackets
  std::string rule;     // what the file's layer may include
  // The program file the include brings in that the layer may not include (through the
  // headers it includes in turn); empty when the include itself is the slip.
  std::string reached;

  std::string Describe() const;
};

// The slips of a set of files; files outside the program's layers are not checked.
std::vector<LayerSlip> CheckLayers(const std::vector<SourceFile>& files);

}  // namespace vorlix::conventions
