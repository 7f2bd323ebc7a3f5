#pragma once
// Segmentation of straight pieces into MININEC calculation wires: graded (dense at the
// ends, DM1 segments per wavelength over EC end segments, growing by SC toward the middle
// density DM2) or uniform. Appends to the model's CalcWires.
#include "model/records/antdef.h"
#include "model/wires/taper_split.h"

namespace vorlix {

struct CalcPoint {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
};

// Why a segmentation stopped; the builder then adds nothing more.
enum class CalcWireError {
  None,
  TooManyWires,       // the model's kCalcWireCapacity calculation wires are in use
  RadiusTooLarge,     // a radius of half a wavelength or more (or no usable wavelength)
  BadGradedSettings,  // graded segmentation needs EC >= 1 and a finite SC above 1
  GradingTooFine,     // the graded ends would need more calculation wires than are left
};

// Appends calculation wires to model.CalcWires for the pieces of one real wire. Every
// operation returns false once an error has occurred; error() tells which.
class CalcWireSegmenter {
 public:
  explicit CalcWireSegmenter(ANTDEF& model) : model_(model) {}

  // The tag of origin the following calculation wires carry.
  void SetOriginTag(int tag) { originTag_ = tag; }

  // Graded segmentation of one straight wire card (ends F1..F6, radius F7) at DM1.
  bool SegmentWire(int elementIndex, const ANTCARD& wire);
  // SplitTaperWire, then SegmentWire for every piece (all with the same element index).
  bool SegmentTaperWire(const TAPERSET& set, int elementIndex, const ANTCARD& wire);
  // Graded segmentation from end-density density toward DM2; falls back to
  // SegmentUniform where grading does not fit.
  bool SegmentTapered(const CalcPoint& end1, const CalcPoint& end2, double radius, double density, int elementIndex);
  // One calculation wire of an even number (at least 2) of segments of about one
  // wavelength / density each, no shorter than the diameter while that allows.
  bool SegmentUniform(const CalcPoint& end1, const CalcPoint& end2, double radius, double density, int elementIndex);
  // Appends one calculation wire; false (TooManyWires) when the array is full.
  bool AddCalcWire(const CalcPoint& end1, const CalcPoint& end2, double radius, int segments, int elementIndex);

  CalcWireError error() const { return error_; }
  double errorRadius() const { return errorRadius_; }  // the radius of a RadiusTooLarge error

 private:
  bool Fail(CalcWireError error);

  ANTDEF& model_;
  int originTag_ = 0;
  CalcWireError error_ = CalcWireError::None;
  double errorRadius_ = 0.0;
};

}  // namespace vorlix
