#include "tests/conventions/layer_rules.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace vorlix::conventions {
namespace {

TEST(LayerRules, TheProgramKeepsItsLayers) {
  const std::vector<SourceFile> files = ReadSources(VORLIX_SOURCE_ROOT);
  // A walk that found nothing would pass whatever the includes are.
  ASSERT_GT(files.size(), 100u);
  std::string report;
  for (const LayerSlip& slip : CheckLayers(files)) report += slip.Describe() + "\n";
  // Comparing with an empty string makes a failure print every slip, one description per line.
  EXPECT_EQ(report, "");
}

// file is a root-relative path, and that path alone decides the layer; slip says whether exactly
// one slip is expected.
struct IncludeCase {
  const char* file;
  const char* include_line;
  bool slip;
};

// GoogleTest finds this PrintTo by argument-dependent lookup and uses it to show a failing
// parameter as readable text instead of raw bytes.
void PrintTo(const IncludeCase& c, std::ostream* out) { *out << c.file << ": " << c.include_line; }

class LayerRuleCases : public ::testing::TestWithParam<IncludeCase> {};

// The case's file and include line as a test name: letters and digits kept, "//" read as
// "commented", ".." as "up", anything else one '_'
// (model_records_antdef_h_commented_include_QString).
std::string CaseName(const ::testing::TestParamInfo<IncludeCase>& info) {
  // Traced: model/text/number_format.cpp with #include "../../views/pattern_view.h" becomes
  // model_text_number_format_cpp_include_up_up_views_pattern_view_h, since each ".." adds "up_"
  // and the quotes and slashes around them add nothing.
  const std::string text = std::string(info.param.file) + " " + info.param.include_line;
  std::string name;
  auto separate = [&name] {
    // Adds a '_' only after a letter or digit, so a run of other characters gives a single '_' and
    // the name never starts with one.
    if (!name.empty() && name.back() != '_') name += '_';
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::isalnum(static_cast<unsigned char>(text[i]))) {
      name += text[i];
    } else if (text.compare(i, 2, "//") == 0 || text.compare(i, 2, "..") == 0) {
      separate();
      name += text[i] == '/' ? "commented_" : "up_";
      // Skips the pair's second character, which was handled together with the first.
      ++i;
    } else {
      separate();
    }
  }
  // A closing quote or bracket at the end leaves a trailing '_', which is dropped here.
  if (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

TEST_P(LayerRuleCases, FlagsExactlyTheIncludesTheLayerMayNotUse) {
  const IncludeCase& c = GetParam();
  const std::vector<SourceFile> files = {{c.file, std::string("#pragma once\n") + c.include_line + "\n"}};
  EXPECT_EQ(CheckLayers(files).size(), c.slip ? 1u : 0u) << c.file << ": " << c.include_line;
}

// LayerOf takes the first layer in its list whose folder holds the file, so
// app/calculation/calculation_control.cpp is held to app/calculation's list, which lacks
// app/pages, and not to the wider app layer. model/document is in no list and falls to model, so
// document.h may not include <QObject> or engine headers. Blanks after '#' still make an include,
// and an angle-bracket name such as <nec2/geometry/ground.h> is resolved from the root just as a
// quoted one is.
INSTANTIATE_TEST_SUITE_P(
    Slips, LayerRuleCases,
    ::testing::Values(
        IncludeCase{"model/records/antdef.h", "#include <QString>", true},
        IncludeCase{"nec2/geometry/ground.cpp", "#include <QtCore/QVector>", true},
        IncludeCase{"mininec/solve.cpp", "#include <GL/gl.h>", true},
        IncludeCase{"platform/core/host.h", "#include \"platform/gui/message_boxes.h\"", true},
        IncludeCase{"platform/core/host.h", "#include \"model/records/antdef.h\"", true},
        IncludeCase{"model/files/vxq_file.cpp", "#include \"mininec/mininec_entries.h\"", true},
        IncludeCase{"model/text/number_format.cpp", "#  include <nec2/geometry/ground.h>", true},
        IncludeCase{"model/text/number_format.cpp", "#include \"../../views/pattern_view.h\"", true},
        IncludeCase{"nec2/geometry/structure.cpp", "#include \"nec2/solver/solution.h\"", true},
        IncludeCase{"nec2/geometry/structure.cpp", "#include \"mininec/mininec_entries.h\"", true},
        IncludeCase{"mininec/solve.cpp", "#include \"app/window/main_wnd.h\"", true},
        IncludeCase{"mininec/solve.cpp", "#include \"nec2/geometry/ground.h\"", true},
        IncludeCase{"platform/gui/track_bar2.cpp", "#include \"model/records/antdef.h\"", true},
        IncludeCase{"numeric/dense_lu.cpp", "#include \"model/records/antdef.h\"", true},
        IncludeCase{"numeric/dense_lu.cpp", "#include \"nec2/geometry/safe_array.h\"", true},
        IncludeCase{"platform/core/worker_pool.cpp", "#include \"numeric/dense_lu.h\"", true},
        IncludeCase{"model/records/antdef.h", "#include \"numeric/dense_lu.h\"", true},
        IncludeCase{"app/window/main_wnd.cpp", "#include \"tests/support/fixture.h\"", true},
        IncludeCase{"app/pages/wire_page.cpp", "#include \"app/window/main_wnd.h\"", true},
        IncludeCase{"app/calculation/calculation_control.cpp", "#include \"app/pages/editing_pages.h\"", true},
        IncludeCase{"app/shared/page_widgets.cpp", "#include \"app/dialogs/geo_shapes.h\"", true},
        IncludeCase{"app/dialogs/wire_dialog.cpp", "#include \"engine/calculation_engine.h\"", true},
        IncludeCase{"app/window/main_wnd.cpp", "#include \"app/picture_tool/screenshot_option.h\"", true},
        IncludeCase{"engine/nec2_calculation_engine.cpp", "#include <QThread>", true},
        IncludeCase{"engine/calculation_engine.h", "#include \"views/opengl_form.h\"", true},
        IncludeCase{"views/near_field_window.cpp", "#include \"nec2/solver/nec_driver.h\"", true},
        IncludeCase{"app/window/main_wnd_files.cpp", "#include \"mininec/mininec_engine.h\"", true},
        IncludeCase{"model/wires/segment_limits.cpp", "#include \"model/program/calculation_model.h\"", true},
        IncludeCase{"model/records/antdef.h", "#include \"model/wires/segmentation.h\"", true},
        IncludeCase{"model/document/document.h", "#include <QObject>", true},
        IncludeCase{"model/document/document.h", "#include \"views/opengl_form.h\"", true},
        IncludeCase{"model/document/document.h", "#include \"engine/calculation_engine.h\"", true}),
    CaseName);

// A quoted name with no folder, such as "mininec_kernel.h", resolves beside its file into mininec.
// A commented line names no include. <vector> lies in no program folder and passes as a system
// header. app/main.cpp belongs to the app layer, whose own folder holds app/picture_tool. A file
// under tests has no layer and is not checked.
INSTANTIATE_TEST_SUITE_P(
    Allowed, LayerRuleCases,
    ::testing::Values(
        IncludeCase{"model/records/antdef.h", "#include \"model/records/calc_wire.h\"", false},
        IncludeCase{"model/records/antdef.h", "#include \"platform/core/host.h\"", false},
        IncludeCase{"model/records/antdef.h", "#include <vector>", false},
        IncludeCase{"model/records/antdef.h", "// #include <QString>", false},
        IncludeCase{"mininec/solve.cpp", "#include \"mininec_kernel.h\"", false},
        IncludeCase{"mininec/solve.cpp", "#include \"model/results/swr.h\"", false},
        IncludeCase{"nec2/solver/solution.cpp", "#include \"nec2/geometry/ground.h\"", false},
        IncludeCase{"numeric/dense_lu.h", "#include \"platform/core/worker_pool.h\"", false},
        IncludeCase{"mininec/mininec_solution.cpp", "#include \"numeric/dense_lu.h\"", false},
        IncludeCase{"nec2/geometry/matrix_algebra.cpp", "#include \"numeric/dense_lu.h\"", false},
        IncludeCase{"nec2/solver/matrix_fill.cpp", "#include \"numeric/dense_lu.h\"", false},
        IncludeCase{"platform/gui/win_colour.cpp", "#include <QColor>", false},
        IncludeCase{"platform/gui/picture.cpp", "#include <jpeglib.h>", false},
        IncludeCase{"app/dialogs/wire_dialog.cpp", "#include \"app/shared/page_widgets.h\"", false},
        IncludeCase{"app/edit_commands/edit_move_command.cpp", "#include \"app/dialogs/move_dlg_box.h\"", false},
        IncludeCase{"app/antenna_view/antenna_view_mouse.cpp", "#include \"app/calculation/engine_busy.h\"", false},
        IncludeCase{"app/main.cpp", "#include \"app/picture_tool/screenshot_option.h\"", false},
        IncludeCase{"engine/nec2_calculation_engine.h", "#include \"nec2/solver/nec_driver.h\"", false},
        IncludeCase{"engine/mininec_calculation_engine.h", "#include \"mininec/mininec_engine.h\"", false},
        IncludeCase{"views/pattern_view.cpp", "#include <QOpenGLWidget>", false},
        IncludeCase{"model/document/document.h", "#include \"model/results/result_history.h\"", false},
        IncludeCase{"model/files/nec_deck.cpp", "#include \"model/program/calculation_model.h\"", false},
        IncludeCase{"app/window/main_wnd.h", "#include \"model/document/document.h\"", false},
        IncludeCase{"tests/model/antdef_test.cpp", "#include <QString>", false}),
    CaseName);

TEST(LayerRules, ASlipNamesItsFileLineAndRule) {
  const std::vector<SourceFile> files = {
      {"nec2/geometry/structure.cpp", "#include <cmath>\n\n#include \"nec2/solver/solution.h\"\n"}};
  const std::vector<LayerSlip> slips = CheckLayers(files);
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_EQ(slips[0].Describe(),
            "nec2/geometry/structure.cpp:3: includes \"nec2/solver/solution.h\", but nec2/geometry may include only "
            "numeric, model, platform/core and its own files");
}

// A window file may include the engine layer's headers, but not when one of them brings in
// an engine's own header, however deep; each slip is named once, where the window's include
// crosses into the engine layer.
TEST(LayerRules, AnEngineHeaderMayNotBringTheEnginesIntoTheWindows) {
  // app/calc.h reaches the solver through interface.h and outcome.h, and outcome.h's include of
  // interface.h is already seen, so the walk ends there. app/calc.cpp reaches the same files
  // through app/calc.h but is not reported, because the app layer covers its own headers.
  // views/plot.cpp passes: <QPainter> is a window library, and lean.h brings in only model and
  // platform/core files.
  const std::vector<SourceFile> files = {
      {"app/calc.h", "#pragma once\n#include \"engine/interface.h\"\n"},
      {"app/calc.cpp", "#include \"app/calc.h\"\n"},
      {"views/plot.cpp", "#include <QPainter>\n\n#include \"engine/lean.h\"\n"},
      {"engine/interface.h", "#pragma once\n#include \"engine/outcome.h\"\n"},
      {"engine/outcome.h", "#pragma once\n#include \"engine/interface.h\"\n#include \"nec2/solver/currents.h\"\n"},
      {"engine/lean.h", "#pragma once\n#include \"model/results/currents.h\"\n#include \"platform/core/host.h\"\n"},
      {"nec2/solver/currents.h", "#pragma once\n#include \"model/results/result_records.h\"\n"},
      {"model/results/currents.h", "#pragma once\n"},
  };
  // The engine and solver files are not slips themselves, since each of their includes is allowed
  // to its own layer.
  const std::vector<LayerSlip> slips = CheckLayers(files);
  ASSERT_EQ(slips.size(), 1u);
  EXPECT_EQ(
      slips[0].Describe(),
      "app/calc.h:2: includes \"engine/interface.h\", which reaches \"nec2/solver/currents.h\", but app may include "
      "only platform/core, platform/gui, model, engine, app, views, its own files and the window libraries");
}

}  // namespace
}  // namespace vorlix::conventions
