#pragma once
// What one change of a document touched. The document keeps its invariants by it (the real
// wires built again, earlier results marked stale, the modified flag) and hands it to every
// observer, which refreshes what depends on it.
#include <cstdint>
#include <string>
#include <vector>

namespace vorlix {

using ModelChangeKinds = std::uint32_t;

struct ModelChange {
  // Values of records that exist: a wire's ends or radius, a source's voltage, a load.
  static constexpr ModelChangeKinds kRecords = 1u << 0;
  // Records added or removed, or changed so that the editing lists are filled again.
  static constexpr ModelChangeKinds kElements = 1u << 1;
  // The wires moved: wires whose end 2 lies on the ground are turned, the real wires are
  // built again and their summary is shown.
  static constexpr ModelChangeKinds kGeometry = 1u << 2;
  // The real wires are built again and their summary shown, without turning wires.
  static constexpr ModelChangeKinds kRealWiresShown = 1u << 3;
  // The real wires are built again quietly (a wire being typed, check marks).
  static constexpr ModelChangeKinds kRealWires = 1u << 4;
  // Calculation settings: frequencies, ground, segmentation, kernel, material.
  static constexpr ModelChangeKinds kRunSettings = 1u << 5;
  // Check marks: content of the file, but earlier results still belong to the model.
  static constexpr ModelChangeKinds kMarks = 1u << 6;
  static constexpr ModelChangeKinds kName = 1u << 7;
  static constexpr ModelChangeKinds kComment = 1u << 8;
  // Another model took the place of the old one (opened, new, read from a text).
  static constexpr ModelChangeKinds kReplaced = 1u << 9;
  // The model was saved or its changes given up: the modified flag and the file name.
  static constexpr ModelChangeKinds kSaved = 1u << 10;
  // A value typed on an editing page: the modified flag is measured against the model as
  // it was when the page's item was chosen, so typing a value back clears it again.
  static constexpr ModelChangeKinds kTyped = 1u << 11;
  // A step of a dialog that shows its work live: the view is drawn straight away, the
  // modified flag is measured as for a typed value (the dialog's Cancel puts the model back),
  // and earlier results no longer belong to the model.
  static constexpr ModelChangeKinds kLive = 1u << 12;
  // Another model was opened, or a new one begun: the view fits it.
  static constexpr ModelChangeKinds kLoaded = 1u << 13;
  // Values a record derives from the rest of the model as it is shown (a load's Q at the
  // calculation frequency, its place on its wire): the modified flag stays as it is.
  static constexpr ModelChangeKinds kDerived = 1u << 14;
  // The reference impedance of the SWR: kept with the model, taken by the next run; the
  // results so far stay.
  static constexpr ModelChangeKinds kReference = 1u << 15;
  // The results of the runs: a run taken over, a solution dropped. The model is as it was.
  static constexpr ModelChangeKinds kResults = 1u << 16;
  // What a length shown in the display unit means: the unit was chosen, or the design
  // frequency changed, which the wavelength unit and the constant R follow. Every length shown
  // is shown again.
  static constexpr ModelChangeKinds kUnit = 1u << 17;
  // The job settings: the view and run options, the recent-file options.
  static constexpr ModelChangeKinds kJobSettings = 1u << 18;
  // The values of the user material (material 8). A model made of it changes its run
  // settings too (kRunSettings with it).
  static constexpr ModelChangeKinds kUserMaterial = 1u << 19;
  // A user's command that changed the document has ended: what is checked once per command
  // is checked now. Nothing else changed.
  static constexpr ModelChangeKinds kCommandEnded = 1u << 20;
  // A value typed key by key into a box of the calculation settings. Its keys, like those of a
  // value typed on an editing page (kTyped), are one edit for the places of the records: each
  // key's model is written back from the places held at the edit's first key, so a value
  // passed on the way (the 1 MHz of "14.2") moves nothing.
  static constexpr ModelChangeKinds kKeyed = 1u << 21;
  // The program's run settings (RunSettingsRecord: MININEC's pulse limit): what a model may
  // hold and still run. The model and its results stay as they were.
  static constexpr ModelChangeKinds kProgramRunSettings = 1u << 22;

  // Kinds after which earlier results no longer belong to the model (the document's revision
  // moves on): a dialog's live step too, whose Cancel puts the model back with another one.
  static constexpr ModelChangeKinds kStaleResults = kRecords | kElements | kRunSettings | kReplaced | kLive;
  // Kinds whose modified flag is measured against the edit start (Document::TakeEditStart).
  static constexpr ModelChangeKinds kFromEditStart = kTyped | kLive;
  // Kinds that build the real wires again.
  static constexpr ModelChangeKinds kRebuilds = kGeometry | kRealWiresShown | kRealWires | kReplaced;
};

// One notification: what changed, and the document's revision after it.
struct DocumentChange {
  ModelChangeKinds kinds = 0;
  std::uint64_t revision = 0;
  // What the change did to records it could not keep as they were (records on tag 0 that went
  // with their deleted wires), for the memo.
  std::vector<std::string> notes;

  bool Has(ModelChangeKinds any) const { return (kinds & any) != 0; }
};

}  // namespace vorlix
