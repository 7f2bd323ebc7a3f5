#pragma once
// The text model format of the sibling program Pellido (".pzl"): the program reads such
// files and the text of its text-edit dialog, and renders its own model in that form
// for the dialog and for snapshots. Sections, in order: name, "*", frequency (MHz),
// "***Wires***", "***Source***", "***Load***", "***Segmentation***",
// "***G/H/M/R/AzEl/X***", optionally "$$$Taper wire set$$$" and "###Comment###".
// Lengths in metres, load inductance in microhenry and capacitance in picofarad.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/files/model_file_names.h"
#include "model/program/control_values.h"
#include "model/records/antdef.h"
#include "platform/core/text_lines.h"

namespace vorlix {

inline constexpr std::string_view kPzlWires = "***Wires***";
inline constexpr std::string_view kPzlSource = "***Source***";
inline constexpr std::string_view kPzlLoad = "***Load***";
inline constexpr std::string_view kPzlSegmentation = "***Segmentation***";
inline constexpr std::string_view kPzlGround = "***G/H/M/R/AzEl/X***";
inline constexpr std::string_view kPzlTaper = "$$$Taper wire set$$$";
inline constexpr std::string_view kPzlComment = "###Comment###";

// Reads the text into the model and the comment; the caller resets the model first. The
// text is read into a copy of the model and replaces it only when the whole text was
// read: a count beyond a list's capacity, a field that is no number, a line missing,
// a missing or zero frequency, or a source or load on a wire that does not exist fail
// with the line, and model and comment stay as they were. An empty header line or a
// missing section ends the text early (what was read so far stands; a note of the result
// names the sections of the five the text does not hold). On success each wire has the segment
// count its line gives (odd: an even one is raised by one, and a note says so), a wire whose
// line gives none (or 0) the count of the model's rule, a tapered wire that of its set; so a
// model written as text reads back with its own counts. A count beyond 1e9 fails with its
// line. sourceName names the file (or the editor) in the failure message. Shows nothing.
ModelFileResult ReadPzlText(ANTDEF& model, const TextLines& lines, std::string& comment, std::string_view sourceName);
ModelFileResult ReadPzlText(ANTDEF& model, std::string_view text, std::string& comment, std::string_view sourceName);

// What ParsePzlText gives besides the model and the comment: the outcome and, after a
// successful read, the run frequency of the text, which the window shows in its
// run-frequency box (RunFrequencyText).
struct PzlTextResult : ModelFileResult {
  double RunFrequency = 0.0;  // MHz
};

// ReadPzlText, with the run frequency the text gives.
PzlTextResult ParsePzlText(ANTDEF& model, const TextLines& lines, std::string& comment, std::string_view sourceName);
PzlTextResult ParsePzlText(ANTDEF& model, std::string_view text, std::string& comment, std::string_view sourceName);

// Gives the section lines of a model text (line 1 is its name) their names: a line may hold
// any text between its marks.
void RelabelSections(std::vector<std::string>& lines);

// After the model text `written` (of the model `before`) was edited to `edited` and read into
// `read`: each source and load whose own line is unchanged keeps its position along its wire
// (its fraction in `before`) on the wire as `read` segments it, whatever segment count the text
// gave the wire. Returns the note naming the wires whose segment counts the text changed,
// empty when none did.
std::string KeepUnchangedPlaces(const ANTDEF& before, std::string_view written, std::string_view edited, ANTDEF& read);

// The run-frequency box's text for a frequency in MHz: "%.3lf", "14.15" when it is 0.
std::string RunFrequencyText(double frequencyMHz);

// Renders the model as text (lines ended by CR LF). Numbers are written with the digits
// that read back the same value. A stacked model is written as its base wires with the
// stacking in the wire header, whether it holds the copies or only the stack counts. A model holding what the format
// cannot carry (NEC-2 geometry cards other than the stacking, lines and networks, excitations other than voltage
// sources, load types other than parallel RLC, R + jX and value tables) is refused with a message, and text is left as
// it was. What the model holds that the text has no field for, and what the text then reads back as, is named in the
// notes of the result, one line each: a real ground's constants (its media and radial screen; the ground line holds
// the ground's type only), the extended kernel, an unticked source or load (the text ticks each one) and a wire that
// is no conductor but has a radius (the text's only mark of one is a radius of 0). Asks the window for nothing.
ModelFileResult WritePzlText(std::string& text, const ANTDEF& model, std::string_view comment);

// The settings of `from` that the text has no field for, into `to`: the ground media and the
// radial screen, and the kernel. A model text read into `to` in place of the model `from` keeps
// them.
void KeepTextlessSettings(const ENVDEF& from, ENVDEF& to);

// The values of the window's controls into the model first (ApplyControlValues; nothing when
// the window could not read them all), then WritePzlText.
ModelFileResult ModelToPzlText(std::string& text, ANTDEF& model, std::string_view comment,
                               const std::optional<ControlValues>& controls);

}  // namespace vorlix
