#pragma once
// The calculation control as the edit commands reach it: the material and run-frequency boxes
// of the calculation page, the values of its boxes into the model (which a model text then
// carries), and the memo's notes.
#include <string>
#include <string_view>
#include <vector>

namespace vorlix {

class CalculationBoxes {
 public:
  virtual int MaterialIndex() const = 0;
  virtual void ChooseMaterial(int material) = 0;
  // A model text read in whole shows its calculation frequency.
  virtual void SetRunFrequencyText(std::string_view text) = 0;
  // Ends an edit of a box under way as leaving the box does, then copies; false (and nothing
  // copied) when a box holds a value the model cannot take.
  virtual bool ReadControlValues() = 0;
  // Lines about what a change or an opened file left out or kept as it was, after the summary
  // of the wires in the engine memo.
  virtual void ShowNotes(const std::vector<std::string>& notes) = 0;

 protected:
  ~CalculationBoxes() = default;
};

}  // namespace vorlix
