#pragma once
// What the edit commands ask of the window they act in, beyond the editing pages, the
// antenna view, the calculation control's boxes and the busy state they are given: the
// window's display unit and layout and the settings the window keeps.
// The commands change the model through the document, which keeps the real wires, the results
// and the modified flag in step and tells the window, its pages and the view.
class QString;

namespace vorlix {

struct ProgramTexts;

class EditCommandHost {
 public:
  // --- the window's controls and layout ---
  // The wire definition dialog's unit choice is the window's display unit.
  virtual void ChooseLengthUnit(int unit) = 0;
  // "Edit Antenna": the pages are hidden (the view takes their place) or shown again.
  virtual void ShowEditingPages(bool show) = 0;

  // --- texts and settings ---
  virtual const ProgramTexts& TextsShown() const = 0;  // the questions asked and the comment's caption
  virtual QString SettingsFilePath() const = 0;        // where the dialogs keep their places
  virtual int DialogFontOffsetValue() const = 0;       // every dialog's font size
  // The setup dialog's font size, which the window keeps in its settings file; then it lays
  // itself out again with the font the dialog chose.
  virtual void TakeDialogFontOffset(int dialog_font_offset) = 0;
  virtual void Relayout() = 0;

 protected:
  ~EditCommandHost() = default;
};

}  // namespace vorlix
