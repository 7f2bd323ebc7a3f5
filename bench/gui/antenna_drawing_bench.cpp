// One drawing of the antenna view as it runs on every mouse move of a drag: 10,000 real
// wires with their NEC-2 currents into a 1280 x 800 picture. The view stays smooth while
// one drawing takes well under 20 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "model/records/antdef.h"
#include "model/results/segment_current_set.h"
#include "model/wires/real_wires.h"
#include "views/antenna_drawing.h"

namespace vorlix {
namespace {

constexpr int kWires = 10000;
constexpr int kSegmentsPerWire = 5;

// A 100 x 100 mesh of 1 m wires in a tilted plane, each with a sine current.
struct LargeModel {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
  SegmentCurrentSet currents;
  AntennaViewState view;

  LargeModel() {
    for (int i = 0; i < kWires; ++i) {
      const double x = i % 100, y = i / 100;
      REALWIRE& w = wires->Wires[static_cast<std::size_t>(i)];
      w.Kind = CardKind::GW;
      w.Tag = w.OriginTag = i + 1;
      w.Segments = w.SegmentSetting = kSegmentsPerWire;
      w.X1 = x, w.Y1 = y, w.Z1 = 0.2 * y;
      w.X2 = x + 1, w.Y2 = y, w.Z2 = 0.2 * y + 0.1;
      w.Radius = 0.001;
      w.Enabled = 1;
      for (int k = 0; k < kSegmentsPerWire; ++k) {
        SegmentCurrent c;
        c.Tag = w.Tag;
        c.Segment = static_cast<int>(currents.Items.size()) + 1;
        c.Length = 1.0 / kSegmentsPerWire;
        c.Magnitude = 0.01 * std::sin(M_PI * (k + 0.5) / kSegmentsPerWire);
        currents.Items.push_back(c);
      }
    }
    wires->Count = kWires;
    model->ElementCount = 1;
    currents.Count = static_cast<int>(currents.Items.size());
    currents.Valid = 1;
    currents.Wavelength = 20.0;
    currents.LargestCurrent = 0.01;
    view.ZoomBase = 10.0;
    view.CentreMode = 1;
    ComputeExtent(*wires);
  }
};

void BM_DrawAntenna10000WiresWithCurrents(benchmark::State& state) {
  LargeModel scene;
  QImage picture(1280, 800, QImage::Format_RGB32);
  AntennaPictureInputs in;
  in.Model = scene.model.get();
  in.RealWires = scene.wires.get();
  in.View = &scene.view;
  in.Azimuth = 115.0;
  in.Elevation = 15.0;
  in.CurrentsShown = in.NecEngine = in.ResultsCurrent = true;
  in.Currents = &scene.currents;
  for (auto _ : state) {
    in.Azimuth += 0.5;  // a drag turns the view a little between drawings
    DrawAntennaPicture(picture, in);
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_DrawAntenna10000WiresWithCurrents)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlix

int main(int argc, char** argv) {
  // Pictures and fonts need a GUI application; no window is shown.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
