#pragma once
// What the calculation control asks of the window it sits on. The control owns the engines,
// Start/Stop, the run and the controls of the calculation settings; a run's results go into
// the document, which the window, the view and the view windows follow.
#include <string>

namespace vorlix {

struct ProgramTexts;

class CalculationHost {
 public:
  // The settings handlers act only once the window is shown: start-up fills the boxes first.
  virtual bool FormShownFlag() const = 0;
  // The model's name as its box on the window shows it (Start takes it with the other values).
  virtual std::string ModelNameShown() const = 0;
  // The prompts of the language in use (the antenna-under-ground warning).
  virtual const ProgramTexts& TextsShown() const = 0;

 protected:
  ~CalculationHost() = default;
};

}  // namespace vorlix
