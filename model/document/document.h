#pragma once
// Document: the program's state that outlives a single command: the antenna model and its
// real wires (the taper pieces are part of the model), the job settings with the display
// unit, the user material, the results of the runs (the history, the MININEC results store,
// the NEC-2 currents, the solution of the last run and the arrays of the 3-D far field and of
// the near field computed from it) and the model's file name and comment. The main window owns one for its whole life
// and passes it, or the part that is needed, by reference to its pages, dialogs, views, readers and writers; nothing of
// it is program-wide, so two documents (two windows, two tests) never see each other.
//
// The document keeps its own invariants. Everyone reads the model; it changes only through
// the change operations below, which
//   - build the real wires again from the model when the change touched what they show,
//   - mark earlier results as not belonging to the model (the revision moves on),
//   - set the modified flag exactly when what the model's file holds has changed, and
//   - tell every observer once, in the order they subscribed. A change made while the
//     observers are being told reaches them after that round.
// The job settings, the display unit, the program's run settings and the user material change
// through their own operations, told with their own kinds (kJobSettings, kUnit,
// kProgramRunSettings, kUserMaterial); a change of the design frequency is told as kUnit too,
// for a length in wavelengths means another length then. The results change only through their operations too, told as
// ModelChange::kResults. Results belong to the revision that produced them: what is shown as current follows from
// NewestRunIsCurrent(), and the history stays a history of runs.
//
// The members carry the names the program has always given these objects.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/document/model_change.h"
#include "model/document/run_stamp.h"
#include "model/records/antdef.h"
#include "model/records/change_log.h"
#include "model/records/job_settings.h"
#include "model/records/materials.h"
#include "model/records/run_settings.h"
#include "model/results/near_field_data.h"
#include "model/results/pattern3d_grid.h"
#include "model/results/result_history.h"
#include "model/text/length_units.h"
#include "model/wires/held_places.h"
#include "model/wires/moved_ranges.h"
#include "model/wires/own_segment_counts.h"
#include "model/wires/real_wires.h"
#include "model/wires/record_lists.h"
#include "model/wires/wire_counting.h"
#include "platform/core/command_scope.h"
#include "platform/core/text_lines.h"

namespace vorlix {

class Document {
 public:
  // A reset model with the start-up environment (program_model_defaults.h).
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document();

  // --- reading ---
  const ANTDEF& TheAntDef() const { return *model_; }
  const CRealWires& TheRealWires() const { return *real_wires_; }  // built from TheAntDef
  const std::string& ModelFileName() const { return file_name_; }  // full path; empty for a new model
  const std::string& ModelComment() const { return comment_; }     // the ".vxq" and ".pzl" comment, CM cards
  // The summary lines of the real wires as they were last built and shown.
  const TextLines& WireSummary() const { return summary_; }
  // The wires whose own segment counts (a deck's, or counts typed on the Wire page: not the
  // model's rule) a change since the last run replaced, with the counts they had: every change
  // that segments the wires again names them (ReplacedCountsLine), and Start says them once more.
  const std::vector<OwnSegmentCount>& ReplacedCounts() const { return replaced_counts_; }
  // Start said them with the run's results: the next replacements are named afresh.
  void ForgetReplacedCounts() { replaced_counts_.clear(); }
  // The load ranges the renumberings since the last run moved (held_places.h), whichever
  // command made them; a value typed key by key says where its last key left them. Said with
  // the replaced counts, and by Start once more.
  MovedRanges MovedLoadRanges() const;
  void ForgetMovedRanges() {
    moved_ranges_ = {};
    typed_moved_ = {};
  }
  // The records no segment number can place since a change (parked, held_places.h): Start
  // names them until their wires are calculated again or they are edited.
  const std::vector<ParkedRecord>& UnplacedRecords() const { return parked_; }
  // Moves on with every change after which earlier results no longer belong to the model.
  std::uint64_t Revision() const { return revision_; }
  // What the model's ".vxq" file would hold, with the user material when the model is made
  // of it: the modified flag stands for a difference in this.
  std::string ContentImage() const;
  // The view, unit and run options.
  const JobSettingsRecord& JobSettings() const { return job_settings_; }
  // What a run takes from the program besides the model and the job settings.
  const RunSettingsRecord& RunSettings() const { return run_settings_; }
  // What a length in the display unit means now, with the constant R: the one function of
  // the unit and the model's design frequency, read wherever a length is shown or typed.
  DisplayUnit ShownUnit() const { return DisplayUnitOf(job_settings_.LengthUnit, model_->DesignFrequency); }
  // Material 8, kept in the settings file.
  const UserMaterial& User() const { return user_; }

  // --- changing ---
  // Every change below is refused while `refused()` says so (an engine call runs on what the
  // model held when it began): the model stays and the operation returns false.
  void RefuseChangesWhile(std::function<bool()> refused) { changes_refused_ = std::move(refused); }
  bool ChangesRefused() const { return changes_refused_ && changes_refused_(); }
  // Runs `edit` on the model (edit(ANTDEF&); edit(ANTDEF&, ChangeLog&) for an edit that
  // inserts, removes or turns elements and logs it; edit(ANTDEF&, CRealWires&) for an edit
  // that also sets the view's marks the real wires carry), then keeps the invariants for
  // `kinds` (ModelChange) and tells the observers. An edit that returns false changed nothing:
  // nothing follows. An edit of the model that returns ModelChangeKinds adds the kinds its
  // effect decides (the geometry, when a new frequency changed the segmentation). True when the
  // edit ran.
  //
  // The gate of the records' places: whenever the counting of the segments (each real wire's
  // element and segments, in order) is another after the edit, or the edit logged elements,
  // every record is written again from the place it held before (held_places.h), whatever
  // kinds the command declares, and the real wires are built again; the records the edit
  // itself placed are its own. A value typed key by key (kTyped, kKeyed) is one edit for this:
  // its keys are written back from the places held at its first.
  template <typename Edit>
  bool Change(ModelChangeKinds kinds, Edit&& edit);
  bool ChangeComment(std::string comment);
  // The user material (kUserMaterial): the model's content, and its run settings, when the
  // model is made of it.
  bool ChangeUserMaterial(const UserMaterial& material);
  // The job settings (kJobSettings; kUnit as well when the unit is another). No file content:
  // the modified flag and the results stay. Settings equal to those held tell nobody.
  bool ChangeJobSettings(const JobSettingsRecord& settings);
  // The display unit (a LengthUnitIndex, clamped), as ChangeJobSettings.
  bool ChangeLengthUnit(int unit);
  // The program's run settings (kProgramRunSettings), as ChangeJobSettings.
  bool ChangeRunSettings(const RunSettingsRecord& settings);
  // Start begins a run, which writes the engines' detail lines into the memo as every run does:
  // the job settings' calculation-log flag is set (kJobSettings, when it was not).
  bool LogTheRun();
  // The model takes the content of `model` and `comment` and stays the model of its file:
  // it is modified when that differs from what it held.
  bool Replace(const ANTDEF& model, std::string comment);
  // A model read in whole (or a new one, with no file) takes the place of the old one,
  // unmodified.
  bool Load(const ANTDEF& model, std::string comment, std::string file_name);
  // The editing scratch of the wire at `element` for the edit that may follow: the wires
  // touching it and its backup. Nothing shown or stored changes; nobody is told.
  void BeginWireEdit(int element);

  // --- the end of a user's command ---
  // A command changes the document in one or several steps (an opened file and the engine it
  // chooses, a dialog's settings, the edits Start ends before it runs). Its changes are told
  // as they come; when the command ends (CommandScope) the observers are told
  // ModelChange::kCommandEnded once, so what is checked once per command (Start's verdict) is
  // checked on the model as the command left it. Outside a command each change stands alone.
  //
  // Joins the command under way, when there is one: its end is told. Every change told joins
  // it; so does work owed to the document that waits for the command's end.
  void JoinCommand();
  // Whether the document waits for the end of the command under way: the kCommandEnded that
  // follows is promised.
  bool AwaitsCommandEnd() const { return command_end_.has_value(); }
  // The command's end is told now, for a command that goes on only with what its changes so
  // far left (Start runs only a model that passes); its later changes are told at its end.
  void TellCommandEndNow();

  // --- the modified flag ---
  // What a typed change (ModelChange::kTyped) is measured against: the model as it is now,
  // taken when the user chooses an item on a page. The places a typed edit held end with it.
  void TakeEditStart();
  // A value typed key by key has ended (the user left its box): the next key begins another
  // edit for the places of the records, held afresh. Its moved ranges are kept.
  void EndTypedEdit();
  // Whether a typed edit under way keeps its start when the flag is cleared (a pending wire
  // edit goes back to the model it started from).
  enum class PendingEdit { None, KeepsItsStart };
  // Saved under file_name, or the changes given up: the flag is cleared.
  void MarkSaved(std::string file_name, PendingEdit pending);
  void MarkUnchanged(PendingEdit pending);

  // --- observers ---
  using Observer = std::function<void(const DocumentChange&)>;
  // Who is told first: the parts that keep controls and state in step with the model, then
  // those that draw what the others have set (the view, the view windows). Within a stage
  // the observers are told in the order they subscribed.
  enum class ObserverStage { Controls, Drawing };
  // Ends its observation when it goes, also after the document has gone.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

   private:
    friend class Document;
    struct Observers;
    Subscription(std::weak_ptr<Observers> observers, int id) : observers_(std::move(observers)), id_(id) {}
    void End();
    std::weak_ptr<Observers> observers_;
    int id_ = 0;
  };
  [[nodiscard]] Subscription Observe(Observer observer, ObserverStage stage = ObserverStage::Controls);
  // Where an observer's failure (an exception) is reported, with a text for the user, once
  // the round of observers it failed in is over: the other observers and every later change
  // are told all the same. Without a report the failure is thrown on from the change.
  void ReportObserverFailures(std::function<void(const std::string& text)> report) {
    observer_failure_ = std::move(report);
  }

  // --- results of the runs ---
  // The last successful runs: the 2-D window and the small picture show them whichever
  // model they belong to.
  const CRESULTAT& ResultHistory() const { return history_; }
  // The results store of MININEC runs: rows of earlier runs, the last run's pulse currents.
  const CResult& TheResult() const { return *results_; }
  // The NEC-2 segment currents of the last successful run (Valid 0: none).
  const SegmentCurrentSet& NecSegmentCurrents() const { return nec_currents_; }
  // The solution of the last successful run, while its engine keeps it.
  const std::optional<SolutionStamp>& Solution() const { return solution_; }
  // The newest run of the history calculated the model as it is now: the revision it began
  // with against the document's. Everything shown as current follows from this one
  // comparison: the small picture and the 2-D window show that run without their "Prev.
  // pattern" mark, and an open 3-D or near-field window stays open with it.
  bool NewestRunIsCurrent() const { return newest_run_revision_ == revision_; }
  // And its engine still holds its solution: the currents on the wires and the 3-D and
  // near-field commands, which compute from it, follow from this.
  bool ResultsAreCurrent() const { return solution_ && NewestRunIsCurrent(); }
  int SuccessfulRuns() const { return run_count_; }
  // A successful run: its cuts and summary enter the history, its results store and
  // currents are the last run's, and its solution is the one the views compute from.
  void TakeRun(FinishedRun run);
  // What a call that did not succeed left in the results store (the rows it stepped back).
  void TakeResultsStore(const CResult& results);
  // The engine holding the solution let it go: prepared again, switched or released.
  void DropSolution();
  // The 3-D far-field grid and the near-field arrays, with the steps and the grid they were
  // asked for: results computed from the solution of a run by the view windows' own engine
  // calls, which fill them; they are kept beyond the windows, which show them again when they
  // open on the same run (each array carries its run's number).
  const Pattern3DViewData& ThePattern3DData() const { return pattern3d_; }
  Pattern3DViewData& ThePattern3DData() { return pattern3d_; }
  const NearFieldViewData& TheNearFieldData() const { return near_field_; }
  NearFieldViewData& TheNearFieldData() { return near_field_; }
  // The program closes: the computed arrays go (the near-field table read stays).
  void FreeFieldArrays();

 private:
  // The design frequency before the change: a new one is told as kUnit.
  void Settle(ModelChangeKinds kinds, const std::string& image_before, double frequency_before);
  // What the edit is measured against: the records and elements before it; the log emptied.
  void BeginChange();
  // Builds the real wires again where the change asks for it or the counting changed, with the
  // records written back; returns the kinds with a rebuild the counting made.
  ModelChangeKinds Rebuild(ModelChangeKinds kinds);
  // Writes every record back from its held place onto the expanded wires.
  void FollowHeldPlaces(bool typed);
  // After a change that gave wires other segment counts: those of them whose counts were the
  // model's own are named as replaced, and whose counts are the model's own is judged again.
  void FollowSegmentCounts();
  // Another model took the place of the old one: no count is named as replaced, and its own
  // counts are judged from it.
  void JudgeOwnCountsAfresh();
  void MoveRevisionOn();
  void Publish(ModelChangeKinds kinds, std::vector<std::string> notes = {});

  // Held by pointer: the model's arrays are large, and neither object moves.
  std::unique_ptr<ANTDEF> model_;
  std::unique_ptr<CRealWires> real_wires_;
  std::unique_ptr<CRealWires> expanded_;  // the wires a change expands the model into; made once
  WireCounting counting_;                 // of real_wires_
  // The change under way: what its edit is measured against, and what the edit logged.
  RecordLists records_before_;
  std::vector<ANTCARD> elements_before_;
  ChangeLog log_;
  std::vector<std::string> change_notes_;
  std::vector<std::int32_t> counts_before_;  // the GW wires' counts before the change under way
  std::unique_ptr<HeldPlaces> typed_hold_;   // the places held at the first key of a typed edit
  MovedRanges typed_moved_;                  // where the typed edit's last key left the ranges
  std::vector<ParkedRecord> parked_;
  std::vector<ParkedRecord> kept_;           // records on wires not calculated: their places, held
  std::vector<OwnSegmentCount> own_counts_;  // judged when the counts were last given
  std::vector<OwnSegmentCount> replaced_counts_;
  MovedRanges moved_ranges_;
  std::string file_name_;
  std::string comment_;
  JobSettingsRecord job_settings_;
  RunSettingsRecord run_settings_;
  UserMaterial user_;
  TextLines summary_;
  std::uint64_t revision_ = 0;
  CRESULTAT history_;
  std::unique_ptr<CResult> results_;  // large: on the heap
  SegmentCurrentSet nec_currents_;
  std::optional<SolutionStamp> solution_;
  std::optional<std::uint64_t> newest_run_revision_;  // none before the first run
  int run_count_ = 0;
  Pattern3DViewData pattern3d_;
  NearFieldViewData near_field_;
  std::function<bool()> changes_refused_;
  std::string edit_start_image_;
  std::int32_t edit_start_modified_ = 0;
  std::optional<CommandScope::Ending> command_end_;  // while a command's changes wait for its end
  std::shared_ptr<Subscription::Observers> observers_;
  std::function<void(const std::string&)> observer_failure_;
};

template <typename Edit>
bool Document::Change(ModelChangeKinds kinds, Edit&& edit) {
  if (ChangesRefused()) return false;
  const std::string before = (kinds & ModelChange::kFromEditStart) != 0 ? std::string() : ContentImage();
  const double frequency_before = model_->DesignFrequency;
  BeginChange();
  const auto refused = [this] {
    log_.Clear();
    return false;
  };
  if constexpr (std::is_invocable_v<Edit&, ANTDEF&, CRealWires&>) {
    if constexpr (std::same_as<std::invoke_result_t<Edit&, ANTDEF&, CRealWires&>, bool>) {
      if (!edit(*model_, *real_wires_)) return refused();
    } else {
      edit(*model_, *real_wires_);
    }
  } else if constexpr (std::is_invocable_v<Edit&, ANTDEF&, ChangeLog&>) {
    if constexpr (std::same_as<std::invoke_result_t<Edit&, ANTDEF&, ChangeLog&>, bool>) {
      if (!edit(*model_, log_)) return refused();
    } else {
      edit(*model_, log_);
    }
  } else if constexpr (std::same_as<std::invoke_result_t<Edit&, ANTDEF&>, bool>) {
    if (!edit(*model_)) return refused();
  } else if constexpr (std::same_as<std::invoke_result_t<Edit&, ANTDEF&>, ModelChangeKinds>) {
    kinds |= edit(*model_);
  } else {
    edit(*model_);
  }
  Settle(kinds, before, frequency_before);
  return true;
}

}  // namespace vorlix
