/*
 * Implements the model's construction, reset, partial copy and name handling. The constructor
 * sizes the three large vectors once, then Reset fills in the defaults. SetDesignFrequency keeps
 * Wavelength tied to the frequency. CopyTo limits every count to the capacities before copying, so
 * only used records move and no copy runs past an array.
 */
#include "model/records/antdef.h"

#include <algorithm>
#include <cstring>

namespace vorlix {

namespace {

// A count taken from another model, limited to the list's capacity so that a corrupt
// count can never make a copy run past the arrays.
int CheckedCount(std::int32_t count, int capacity) { return std::clamp<int>(count, 0, capacity); }

}  // namespace

ANTDEF::ANTDEF()
    : ElementCapacity(kElementCapacity),
      Elements(kElementCapacity),
      ElementTags(kElementCapacity),
      CalcWires(kElementCapacity) {
  // Reset clears every entry of Elements, so the vectors must already be allocated here.
  Reset();
}

void ANTDEF::SetDesignFrequency(double frequency) {
  DesignFrequency = frequency;
  // Example: 14.15 MHz gives about 21.19 m.
  Wavelength = kSpeedOfLight / frequency;
}

void ANTDEF::Reset() {
  Name.fill('\0');
  SourcesFlag = 1;
  LoadsFlag = 1;
  // This must come before the stack spacings below, which take the new Wavelength: one wavelength,
  // about 21.19 m.
  SetDesignFrequency(14.15);
  DM1 = 800;
  DM2 = 80;
  EC = 2;
  SC = 2.0;
  StackMode = 0;
  HorizontalStackCount = 1;
  VerticalStackCount = 1;
  ElementCount = 0;
  CalcWireCount = 0;
  SourceCount = 0;
  LoadCount = 0;
  TaperSetCount = 0;
  LineCount = 0;
  SecondTwoPortCount = 0;
  Origin = kOriginBuilt;
  HorizontalStackSpacing = Wavelength;
  VerticalStackSpacing = Wavelength;
  ImportedGmCount = 0;
  ImportedGrCount = 0;
  ImportedGxCount = 0;
  Env.FrontBackRanges = PackFrontBackRanges(120, 60);
  Env.Z0R = 50.0f;
  Env.Z0jX = 0.0f;
  Env.Media[0] = kNewModelGround;
  Env.MediaMax = 1;
  Env.AntHeight = 0.0;
  Env.KernelFlag = kThinWireKernel;
  GroundedWire = 0;
  // Clears all kElementCapacity element records, not only the used ones.
  std::fill(Elements.begin(), Elements.end(), ANTCARD{});
  for (LoadValueTable& table : LoadTables) {  // the head bytes are carried, not cleared
    table.FirstColumn.fill(0.0);
    table.SecondColumn.fill(0.0);
  }
}

void ANTDEF::CopyTo(ANTDEF& target) const {
  target.Name = Name;
  target.Modified = Modified;
  target.DesignFrequency = DesignFrequency;
  target.CalcFrequency = CalcFrequency;
  target.Wavelength = Wavelength;

  // Element and calculation-wire counts are limited by the smallest of the four vectors, so each
  // copy fits both models.
  const int arraySize =
      static_cast<int>(std::min({Elements.size(), target.Elements.size(), CalcWires.size(), target.CalcWires.size()}));
  const int elements = CheckedCount(ElementCount, arraySize);
  target.ElementCount = elements;
  std::copy_n(Elements.begin(), elements, target.Elements.begin());
  target.ImportedGmCount = ImportedGmCount;
  target.ImportedGrCount = ImportedGrCount;
  target.ImportedGxCount = ImportedGxCount;

  const int calcWires = CheckedCount(CalcWireCount, arraySize);
  target.CalcWireCount = calcWires;
  std::copy_n(CalcWires.begin(), calcWires, target.CalcWires.begin());

  target.TaperSetCount = CheckedCount(TaperSetCount, kTaperSetCapacity);
  // The whole taper-set array is copied, whatever the count.
  target.TaperSets = TaperSets;

  const int sources = CheckedCount(SourceCount, kSourceCapacity);
  target.SourceCount = sources;
  target.SourcesFlag = SourcesFlag;
  std::copy_n(Sources.begin(), sources, target.Sources.begin());

  const int loads = CheckedCount(LoadCount, kLoadCapacity);
  target.LoadsFlag = LoadsFlag;
  target.LoadCount = loads;
  std::copy_n(Loads.begin(), loads, target.Loads.begin());
  // The same count is used for the tables as for the loads, which keeps LoadTables[i] paired with
  // Loads[i].
  std::copy_n(LoadTables.begin(), loads, target.LoadTables.begin());

  const int lines = CheckedCount(LineCount, kLineCapacity);
  target.LineCount = lines;
  std::copy_n(Lines.begin(), lines, target.Lines.begin());

  target.LowestZ = LowestZ;
  // The environment block is copied whole, media and ground choice included.
  target.Env = Env;
  target.DM1 = DM1;
  target.DM2 = DM2;
  target.EC = EC;
  target.SC = SC;
  target.StackMode = StackMode;
  target.HorizontalStackCount = HorizontalStackCount;
  target.VerticalStackCount = VerticalStackCount;
  target.HorizontalStackSpacing = HorizontalStackSpacing;
  target.VerticalStackSpacing = VerticalStackSpacing;
}

void ANTDEF::SetName(std::string_view name) {
  // Clearing first removes the bytes of a longer earlier name.
  Name.fill('\0');
  // One byte is kept for the terminator: a 200-byte name stores 127 bytes and a zero.
  const std::size_t length = std::min(name.size(), Name.size() - 1);
  std::memcpy(Name.data(), name.data(), length);
}

std::string_view ANTDEF::NameText() const {
  // A name read from a file may lack its terminator: never read past the array.
  const auto end = std::find(Name.begin(), Name.end(), '\0');
  // With no terminator the view covers all 128 bytes.
  return std::string_view(Name.data(), static_cast<std::size_t>(end - Name.begin()));
}

}  // namespace vorlix
