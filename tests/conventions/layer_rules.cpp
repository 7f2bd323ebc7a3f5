#include "tests/conventions/layer_rules.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

namespace vorlix::conventions {

namespace {

struct Layer {
  std::string_view folder;
  bool may_use_window_libraries;
  std::vector<std::string_view> may_include;  // folders besides its own
};

const std::array<std::string_view, 10> kProgramFolders = {"platform/core", "numeric",       "platform/gui", "model",
                                                          "mininec",       "nec2/geometry", "nec2/solver",  "engine",
                                                          "app",           "views"};

// The windows reach the engines only through the engine layer.
const std::array<std::string_view, 6> kWindowFolders = {"platform/core", "platform/gui", "model",
                                                        "engine",        "app",          "views"};

const std::vector<Layer>& Layers() {
  static const std::vector<Layer> layers = {
      {"platform/core", false, {}},
      {"numeric", false, {"platform/core"}},
      // The model's folders, each above the ones it works with: a folder's file includes no
      // folder higher in this list.
      {"model/records", false, {"platform/core"}},
      {"model/text", false, {"model/records", "platform/core"}},
      {"model/results", false, {"model/text", "model/records", "platform/core"}},
      {"model/wires", false, {"model/results", "model/text", "model/records", "platform/core"}},
      {"model/editing", false, {"model/wires", "model/results", "model/text", "model/records", "platform/core"}},
      {"model/program",
       false,
       {"model/editing", "model/wires", "model/results", "model/text", "model/records", "platform/core"}},
      {"model/files",
       false,
       {"model/program", "model/editing", "model/wires", "model/results", "model/text", "model/records",
        "platform/core"}},
      {"model", false, {"platform/core"}},
      {"mininec", false, {"numeric", "model", "platform/core"}},
      {"nec2/geometry", false, {"numeric", "model", "platform/core"}},
      {"nec2/solver", false, {"nec2/geometry", "numeric", "model", "platform/core"}},
      {"engine", false, {"mininec", "nec2/geometry", "nec2/solver", "numeric", "model", "platform/core"}},
      {"platform/gui", true, {"platform/core"}},
      // The window's parts, each above the ones it works with; the program's entry (app/main.cpp)
      // above them all.
      {"app/shared", true, {"platform/core", "platform/gui", "model", "engine", "views"}},
      {"app/dialogs", true, {"app/shared", "platform/core", "platform/gui", "model"}},
      {"app/calculation", true, {"app/shared", "platform/core", "platform/gui", "model", "engine", "views"}},
      {"app/pages", true, {"app/shared", "platform/core", "platform/gui", "model", "engine", "views"}},
      {"app/view_windows",
       true,
       {"app/calculation", "app/shared", "platform/core", "platform/gui", "model", "engine", "views"}},
      {"app/antenna_view",
       true,
       {"app/calculation", "app/pages", "app/shared", "platform/core", "platform/gui", "model", "engine", "views"}},
      {"app/edit_commands",
       true,
       {"app/antenna_view", "app/pages", "app/calculation", "app/dialogs", "app/shared", "platform/core",
        "platform/gui", "model", "engine", "views"}},
      {"app/window",
       true,
       {"app/edit_commands", "app/antenna_view", "app/view_windows", "app/pages", "app/calculation", "app/dialogs",
        "app/shared", "platform/core", "platform/gui", "model", "engine", "views"}},
      {"app/picture_tool", true, {"app/window", "app/shared", "platform/core", "platform/gui", "model", "views"}},
      {"app", true, {kWindowFolders.begin(), kWindowFolders.end()}},
      {"views", true, {kWindowFolders.begin(), kWindowFolders.end()}},
  };
  return layers;
}

bool IsInFolder(std::string_view path, std::string_view folder) {
  return path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/';
}

const Layer* LayerOf(std::string_view path) {
  for (const Layer& layer : Layers()) {
    if (IsInFolder(path, layer.folder)) return &layer;
  }
  return nullptr;
}

// Qt, OpenGL and libjpeg: what only the window layers may use.
bool IsWindowLibrary(std::string_view name) {
  return name.starts_with("Q") || name.starts_with("GL/") || name == "jpeglib.h";
}

// The file an include names, relative to the root. Angle brackets search the include folders,
// which are the root; a quoted name that starts with "." or has no folder is found beside the
// including file first.
std::string IncludedPath(std::string_view including_file, char opening, std::string_view name) {
  const bool beside = opening == '"' && (name.starts_with(".") || name.find('/') == std::string_view::npos);
  const std::filesystem::path path =
      beside ? std::filesystem::path(including_file).parent_path() / name : std::filesystem::path(name);
  return path.lexically_normal().generic_string();
}

std::string RuleOf(const Layer& layer) {
  std::vector<std::string> allowed(layer.may_include.begin(), layer.may_include.end());
  allowed.push_back("its own files");
  if (layer.may_use_window_libraries) allowed.push_back("the window libraries");
  std::string rule = std::string(layer.folder) + " may include only ";
  for (std::size_t i = 0; i < allowed.size(); ++i) {
    if (i > 0) rule += i + 1 == allowed.size() ? " and " : ", ";
    rule += allowed[i];
  }
  return rule;
}

bool MayInclude(const Layer& layer, std::string_view including_file, char opening, std::string_view name) {
  if (opening == '<' && IsWindowLibrary(name)) return layer.may_use_window_libraries;
  const std::string target = IncludedPath(including_file, opening, name);
  if (IsInFolder(target, "tests") || IsInFolder(target, "bench")) return false;
  if (IsInFolder(target, layer.folder)) return true;
  for (std::string_view folder : layer.may_include) {
    if (IsInFolder(target, folder)) return true;
  }
  for (std::string_view folder : kProgramFolders) {
    if (IsInFolder(target, folder)) return false;
  }
  return true;  // a system or library header
}

struct Include {
  char opening;
  std::string name;
};

// The file named by an #include line; other lines (comments among them) name none.
std::optional<Include> IncludeOf(std::string_view line) {
  auto skip_blanks = [&line] {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  };
  skip_blanks();
  if (!line.starts_with("#")) return std::nullopt;
  line.remove_prefix(1);
  skip_blanks();
  if (!line.starts_with("include")) return std::nullopt;
  line.remove_prefix(7);
  skip_blanks();
  if (line.empty() || (line.front() != '<' && line.front() != '"')) return std::nullopt;
  const char opening = line.front();
  const std::size_t end = line.find(opening == '<' ? '>' : '"', 1);
  if (end == std::string_view::npos) return std::nullopt;
  return Include{opening, std::string(line.substr(1, end - 1))};
}

// The program files a file includes, resolved against the root, with their lines.
struct ResolvedInclude {
  int line;
  std::string written;  // as written, with its quotes or angle brackets
  std::string target;
};

std::vector<ResolvedInclude> ProgramIncludesOf(const SourceFile& file) {
  std::vector<ResolvedInclude> includes;
  std::istringstream lines(file.text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::optional<Include> include = IncludeOf(line);
    if (!include || (include->opening == '<' && IsWindowLibrary(include->name))) continue;
    const char closing = include->opening == '<' ? '>' : '"';
    includes.push_back(
        {number, include->opening + include->name + closing, IncludedPath(file.path, include->opening, include->name)});
  }
  return includes;
}

bool IsProgramFile(std::string_view path) {
  return std::any_of(kProgramFolders.begin(), kProgramFolders.end(),
                     [path](std::string_view folder) { return IsInFolder(path, folder); });
}

bool LayerMayReach(const Layer& layer, std::string_view target) {
  if (IsInFolder(target, layer.folder)) return true;
  return std::any_of(layer.may_include.begin(), layer.may_include.end(),
                     [target](std::string_view folder) { return IsInFolder(target, folder); });
}

// Whatever the inner layer may include, the outer may too: a header of the inner layer then
// brings in nothing the outer may not include that the inner layer's own check misses.
bool Covers(const Layer& outer, const Layer& inner) {
  if (inner.may_use_window_libraries && !outer.may_use_window_libraries) return false;
  if (!LayerMayReach(outer, std::string(inner.folder) + "/")) return false;
  return std::all_of(inner.may_include.begin(), inner.may_include.end(),
                     [&outer](std::string_view folder) { return LayerMayReach(outer, std::string(folder) + "/"); });
}

// A header counts with everything it includes in turn: the first program file that the
// header at `start` reaches and the layer may not include, or nothing.
std::optional<std::string> ForbiddenReach(const Layer& layer, const std::string& start,
                                          const std::map<std::string, std::vector<ResolvedInclude>>& includes) {
  std::set<std::string> seen = {start};
  std::vector<std::string> pending = {start};
  while (!pending.empty()) {
    const std::string file = std::move(pending.back());
    pending.pop_back();
    const auto found = includes.find(file);
    if (found == includes.end()) continue;
    for (const ResolvedInclude& include : found->second) {
      if (!seen.insert(include.target).second) continue;
      if (IsProgramFile(include.target) && !LayerMayReach(layer, include.target)) return include.target;
      pending.push_back(include.target);
    }
  }
  return std::nullopt;
}

}  // namespace

std::string LayerSlip::Describe() const {
  std::ostringstream text;
  text << file << ":" << line << ": includes " << include;
  if (!reached.empty()) text << ", which reaches \"" << reached << "\"";
  text << ", but " << rule;
  return text.str();
}

std::vector<LayerSlip> CheckLayers(const std::vector<SourceFile>& files) {
  std::map<std::string, std::vector<ResolvedInclude>> includes;
  for (const SourceFile& file : files) includes.emplace(file.path, ProgramIncludesOf(file));
  std::vector<LayerSlip> slips;
  for (const SourceFile& file : files) {
    const Layer* layer = LayerOf(file.path);
    if (layer == nullptr) continue;
    std::istringstream lines(file.text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      const std::optional<Include> include = IncludeOf(line);
      if (include && !MayInclude(*layer, file.path, include->opening, include->name)) {
        const char closing = include->opening == '<' ? '>' : '"';
        slips.push_back({file.path, number, include->opening + include->name + closing, RuleOf(*layer), {}});
      }
    }
    // A header of a layer that may include more than this one may bring in what this one
    // may not include.
    for (const ResolvedInclude& include : includes.at(file.path)) {
      const Layer* target_layer = LayerOf(include.target);
      if (target_layer == nullptr || !LayerMayReach(*layer, include.target) || Covers(*layer, *target_layer)) continue;
      if (const std::optional<std::string> reached = ForbiddenReach(*layer, include.target, includes))
        slips.push_back({file.path, include.line, include.written, RuleOf(*layer), *reached});
    }
  }
  return slips;
}

}  // namespace vorlix::conventions
