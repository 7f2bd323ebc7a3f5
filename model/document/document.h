#pragma once
// Document: the program's state that outlives a single command: the antenna model and its
// real wires (the taper pieces are part of the model), the job settings, the result
// history, the model's file name and comment, the user material and the arrays of the 3-D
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
//
// The members carry the names the program has always given these objects.
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/document/model_change.h"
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
  // Runs `edit` on the model (edit(ANTDEF&), or edit(ANTDEF&, CRealWires&) for an edit that
  // also sets the marks the real wires carry), then keeps the invariants for `kinds`
  // (ModelChange) and tells the observers. An edit that returns false changed nothing:
  // nothing follows.
  template <typename Edit>
  void Change(ModelChangeKinds kinds, Edit&& edit);
  void ChangeComment(std::string comment);
  // The user material: the model's content when the model is made of it.
  void ChangeUserMaterial(const UserMaterial& material);
  // The model takes the content of `model` and `comment` and stays the model of its file:
  // it is modified when that differs from what it held.
  void Replace(const ANTDEF& model, std::string comment);
  // A model read in whole (or a new one, with no file) takes the place of the old one,
  // unmodified.
  void Load(const ANTDEF& model, std::string comment, std::string file_name);
  // Readies the model for a calculation (calculation_model.h) and tells the observers when
  // that built the real wires again.
  void ReadyForCalculation(bool rebuild_real_wires);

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
  [[nodiscard]] Subscription Observe(Observer observer);

  // --- state kept beside the model, which the change operations do not watch ---
  JobSettingsRecord JobSettings;
  CRESULTAT ResultHistory;
  UserMaterial User;  // material 8, kept in the settings file; changed through ChangeUserMaterial
  // The 3-D far-field grid and the near-field arrays: kept beyond the windows that show them.
  Pattern3DViewData ThePattern3DData;
  NearFieldViewData TheNearFieldData;

 private:
  void Settle(ModelChangeKinds kinds, const std::string& image_before);
  void Rebuild(ModelChangeKinds kinds);
  void Publish(ModelChangeKinds kinds);

  // Held by pointer: the model's arrays are large, and neither object moves.
  std::unique_ptr<ANTDEF> model_;
  std::unique_ptr<CRealWires> real_wires_;
  std::string file_name_;
  std::string comment_;
  TextLines summary_;
  std::uint64_t revision_ = 0;
  std::string edit_start_image_;
  std::int32_t edit_start_modified_ = 0;
  std::shared_ptr<Subscription::Observers> observers_;
};

template <typename Edit>
void Document::Change(ModelChangeKinds kinds, Edit&& edit) {
  const std::string before =
      (kinds & ModelChange::kFromEditStart) != 0 || kinds == ModelChange::kScratch ? std::string() : ContentImage();
  if constexpr (std::is_invocable_v<Edit&, ANTDEF&, CRealWires&>) {
    if constexpr (std::same_as<std::invoke_result_t<Edit&, ANTDEF&, CRealWires&>, bool>) {
      if (!edit(*model_, *real_wires_)) return;
    } else {
      edit(*model_, *real_wires_);
    }
  } else if constexpr (std::same_as<std::invoke_result_t<Edit&, ANTDEF&>, bool>) {
    if (!edit(*model_)) return;
  } else {
    edit(*model_);
  }
  if (kinds != ModelChange::kScratch) Settle(kinds, before);
}

}  // namespace vorlix
