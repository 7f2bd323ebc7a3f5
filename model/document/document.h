#pragma once
// Document: the program's state that outlives a single command: the antenna model and its
// real wires (the taper pieces are part of the model), the job settings, the results of the
// runs (the history, the MININEC results store, the NEC-2 currents and the solution of the
// last run), the model's file name and comment, the user material and the arrays of the 3-D
// far field and of the near field. The main window owns one for its whole life and passes
// it, or the part that is needed, by reference to its pages, dialogs, views, readers and
// writers; nothing of it is program-wide, so two documents (two windows, two tests) never
// see each other.
//
// The document keeps its own invariants. Everyone reads the model; it changes only through
// the change operations below, which
//   - build the real wires again from the model when the change touched what they show,
//   - mark earlier results as not belonging to the model (the revision moves on),
//   - set the modified flag exactly when what the model's file holds has changed, and
//   - tell every observer once, in the order they subscribed. A change made while the
//     observers are being told reaches them after that round.
// The results change only through their operations too, told as ModelChange::kResults.
// Results belong to the revision that produced them: what is shown as current follows from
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
#include "model/records/job_settings.h"
#include "model/records/materials.h"
#include "model/results/near_field_data.h"
#include "model/results/pattern3d_grid.h"
#include "model/results/result_history.h"
#include "model/wires/real_wires.h"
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
  // Moves on with every change after which earlier results no longer belong to the model.
  std::uint64_t Revision() const { return revision_; }
  // What the model's ".vxq" file would hold, with the user material when the model is made
  // of it: the modified flag stands for a difference in this.
  std::string ContentImage() const;

  // --- changing ---
  // Every change below is refused while `refused()` says so (an engine call runs on what the
  // model held when it began): the model stays and the operation returns false.
  void RefuseChangesWhile(std::function<bool()> refused) { changes_refused_ = std::move(refused); }
  bool ChangesRefused() const { return changes_refused_ && changes_refused_(); }
  // Runs `edit` on the model (edit(ANTDEF&), or edit(ANTDEF&, CRealWires&) for an edit that
  // also sets the marks the real wires carry), then keeps the invariants for `kinds`
  // (ModelChange) and tells the observers. An edit that returns false changed nothing:
  // nothing follows. True when the edit ran.
  template <typename Edit>
  bool Change(ModelChangeKinds kinds, Edit&& edit);
  bool ChangeComment(std::string comment);
  // The user material: the model's content when the model is made of it.
  bool ChangeUserMaterial(const UserMaterial& material);
  // The model takes the content of `model` and `comment` and stays the model of its file:
  // it is modified when that differs from what it held.
  bool Replace(const ANTDEF& model, std::string comment);
  // A model read in whole (or a new one, with no file) takes the place of the old one,
  // unmodified.
  bool Load(const ANTDEF& model, std::string comment, std::string file_name);
  // The editing scratch of the wire at `element` for the edit that may follow: the wires
  // touching it and its backup. Nothing shown or stored changes; nobody is told.
  void BeginWireEdit(int element);

  // --- the modified flag ---
  // What a typed change (ModelChange::kTyped) is measured against: the model as it is now,
  // taken when the user chooses an item on a page.
  void TakeEditStart();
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

  // --- state kept beside the model, which the change operations do not watch ---
  JobSettingsRecord JobSettings;
  UserMaterial User;  // material 8, kept in the settings file; changed through ChangeUserMaterial
  // The 3-D far-field grid and the near-field arrays: kept beyond the windows that show them.
  Pattern3DViewData ThePattern3DData;
  NearFieldViewData TheNearFieldData;

 private:
  void Settle(ModelChangeKinds kinds, const std::string& image_before);
  void MoveRevisionOn();
  void Rebuild(ModelChangeKinds kinds);
  void Publish(ModelChangeKinds kinds);

  // Held by pointer: the model's arrays are large, and neither object moves.
  std::unique_ptr<ANTDEF> model_;
  std::unique_ptr<CRealWires> real_wires_;
  std::string file_name_;
  std::string comment_;
  TextLines summary_;
  std::uint64_t revision_ = 0;
  CRESULTAT history_;
  std::unique_ptr<CResult> results_;  // large: on the heap
  SegmentCurrentSet nec_currents_;
  std::optional<SolutionStamp> solution_;
  std::optional<std::uint64_t> newest_run_revision_;  // none before the first run
  int run_count_ = 0;
  std::function<bool()> changes_refused_;
  std::string edit_start_image_;
  std::int32_t edit_start_modified_ = 0;
  std::shared_ptr<Subscription::Observers> observers_;
  std::function<void(const std::string&)> observer_failure_;
};

template <typename Edit>
bool Document::Change(ModelChangeKinds kinds, Edit&& edit) {
  if (ChangesRefused()) return false;
  const std::string before = (kinds & ModelChange::kFromEditStart) != 0 ? std::string() : ContentImage();
  if constexpr (std::is_invocable_v<Edit&, ANTDEF&, CRealWires&>) {
    if constexpr (std::same_as<std::invoke_result_t<Edit&, ANTDEF&, CRealWires&>, bool>) {
      if (!edit(*model_, *real_wires_)) return false;
    } else {
      edit(*model_, *real_wires_);
    }
  } else if constexpr (std::same_as<std::invoke_result_t<Edit&, ANTDEF&>, bool>) {
    if (!edit(*model_)) return false;
  } else {
    edit(*model_);
  }
  Settle(kinds, before);
  return true;
}

}  // namespace vorlix
