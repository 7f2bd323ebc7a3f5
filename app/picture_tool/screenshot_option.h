#pragma once
// The picture tool: a client of the main window from outside it, which the program's entry
// starts with the window's command-line arguments. It drives the window as a user does: it
// finds controls, menus, tool buttons and windows by their names and captions, clicks them
// and types into them, and waits for what a user sees (a dialog open, the window unlocked
// again after an engine call). Nothing of the window's own code knows it.
//
// The option "--screenshot=FILE": once the window's first showing has run (after a first
// start's splash, with the model files of the command line opened) and it is laid out, its
// picture is saved as a PNG file and the program closes (used to check the window's look).
// With "--run" as well, Start is pressed first and the picture shows the finished run.
#include <QStringList>

class QWidget;

namespace vorlix {

inline constexpr const char* kScreenshotOption = "--screenshot=";
inline constexpr const char* kRunOption = "--run";
// "--window=NAME": after the run, the named view window is opened and pictured instead of
// the main window ("3d": the 3-D far-field window).
inline constexpr const char* kWindowOption = "--window=";
// "--page=NAME": the editing page whose tab reads NAME is shown, with the first item of its
// list chosen as a user's click would.
inline constexpr const char* kPageOption = "--page=";
// "--run-frequency=MHZ": the calculation frequency is typed into its box before anything else.
inline constexpr const char* kRunFrequencyOption = "--run-frequency=";
// "--stack=N": before the run, "make Stack" stacks the model N high at half a wavelength, as
// a user fills in and confirms the stack dialog; "--stack=HxV,SPACING,POSITION" with H side by
// side and V high, SPACING wavelengths apart, standing "centre", "up" or "down".
inline constexpr const char* kStackOption = "--stack=";

// Does nothing when the screenshot option is absent. `window` is the shown main window.
void ScheduleScreenshot(QWidget& window, const QStringList& arguments);

// --- view windows ---
// With "--screenshot-window=farfield2d" Start is pressed, the 2-D far-field window is opened
// from the tool bar's command and its picture is saved instead of the main window's.
// "farfield2d:new": after the run File > New begins a model of no wires before the window is
// opened; "farfield2d:rerun=MHZ": with the window open, the calculation frequency is typed
// and Start pressed again, and the picture shows the window after that run.
inline constexpr const char* kScreenshotWindowOption = "--screenshot-window=";
inline constexpr const char* kScreenshotFarField2D = "farfield2d";
inline constexpr const char* kScreenshotAfterNew = "new";
inline constexpr const char* kScreenshotRerun = "rerun=";
// "--screen": the picture is of the whole screen, where the windows stand, in place of the
// window named (the main window, "--window=3d", "--screenshot-window=nearfield").
inline constexpr const char* kScreenOption = "--screen";
// With "--screenshot-window=nearfield:TABLE" the near-field window is opened, the table file
// read and the slice chart at its first setting saved; "nearfield:TABLE,3d" saves the 3-D
// view of the table's surface instead.
inline constexpr const char* kScreenshotNearField = "nearfield:";
// With "--screenshot-window=help" the Help menu's help command opens the help page in a text
// browser standing in for the desktop's, and the picture of its first screen is saved.
inline constexpr const char* kScreenshotHelp = "help";
// With "--screenshot-window=nearfield" NEC-2 is chosen and Start pressed, the near-field
// window is opened from its command, its grid calculated, "Slice" ticked and the chart at its
// first setting saved (the row the window opens it on, untouched).
inline constexpr const char* kScreenshotNearFieldRun = "nearfield";

// --- currents ---
// With "--currents-after-edit" NEC-2 is chosen, "Currents" ticked and Start pressed; then the
// first wire is lengthened on the wire page by a step of its arrow and confirmed with OK,
// Start is pressed again and the main window's picture shows that run's currents.
inline constexpr const char* kCurrentsAfterEditOption = "--currents-after-edit";
// With "--currents" as well as "--run", "Currents" is ticked before Start: the picture shows
// the run's currents on the wires (those of a NEC-2 run).
inline constexpr const char* kCurrentsOption = "--currents";
// With "--nec2" NEC-2 is chosen by its button first, before the frequency is typed and Start
// pressed.
inline constexpr const char* kNec2Option = "--nec2";

// --- explorer ---
// With "--explorer" the explorer window is opened last and the picture shows it beside the
// main window.
inline constexpr const char* kExplorerOption = "--explorer";
// "--run-progress": Start is pressed and the picture shows the main window while the run
// goes on (its memo and progress), once the progress bar has moved; then the run is stopped.
inline constexpr const char* kRunProgressOption = "--run-progress";
// "--run-stopped": the same run, its picture taken just after Stop has been pressed, while the
// call winds down (the button still says "Stop" until the call has ended).
inline constexpr const char* kRunStoppedOption = "--run-stopped";

// --- dialogs ---
// With "--screenshot-dialog=NAME" the dialog is opened from its control as a user would
// (ground: a real ground chosen, then "Setup"; material: the user material chosen in the material box;
// setup: the tool button "Options and setup"; stack: "make &Stack") and its picture is saved;
// it is then cancelled. Wire dialogs, on the wire page: radius (a click on the first wire's
// radius field), shape (its "Conductor geometrical shape" button, a 10 x 2 mm rectangle
// typed) and taper (the Edit menu's taper table for the first tapered wire).
// search: the Edit menu's "search and replace"; scale: the "Scale" tool button (both need a model with wires).
// "move" pictures the modeless move dialog beside the main window after a turn and a shift.
inline constexpr const char* kScreenshotDialogOption = "--screenshot-dialog=";
// "wiredef": the pages are hidden from the view's pop-up, the first wire chosen and the
// wire definition dialog opened with Ctrl+T's command; the picture shows the main window
// with the dialog beside it.
inline constexpr const char* kScreenshotWireDefinition = "wiredef";

}  // namespace vorlix
