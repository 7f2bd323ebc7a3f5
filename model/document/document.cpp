#include "model/document/document.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>

#include "model/files/vxq_file.h"
#include "model/program/program_model_defaults.h"
#include "model/wires/ground_placement.h"

namespace vorlix {

struct Document::Subscription::Observers {
  struct Entry {
    int id;
    ObserverStage stage;
    Observer observer;
  };
  std::vector<Entry> list;
  int next_id = 1;
  bool telling = false;
  std::vector<DocumentChange> pending;  // changes made while the observers were being told
};

Document::Document()
    : model_(std::make_unique<ANTDEF>()),
      real_wires_(std::make_unique<CRealWires>()),
      results_(std::make_unique<CResult>()),
      observers_(std::make_shared<Subscription::Observers>()) {
  ApplyStartupEnvironmentDefaults(model_->Env);
  TakeEditStart();
}

Document::~Document() = default;

namespace {

std::vector<std::int32_t> SegmentCounts(const ANTDEF& model) {
  std::vector<std::int32_t> counts;
  counts.reserve(static_cast<std::size_t>(model.UsedElementCount()));
  for (int e = 0; e < model.UsedElementCount(); ++e) {
    const ANTCARD& card = model.Elements[static_cast<std::size_t>(e)];
    counts.push_back(card.Kind == CardKind::GW ? card.I2 : 0);
  }
  return counts;
}

}  // namespace

void Document::FollowSegmentCounts() {
  std::vector<std::int32_t> counts = SegmentCounts(*model_);
  if (counts == counts_before_) return;
  counts_before_ = std::move(counts);
  AddReplacedCounts(replaced_counts_, own_counts_, *model_);
  own_counts_ = OwnSegmentCounts(*model_);
}

void Document::BeginChange() {
  log_.Clear();
  change_notes_.clear();
  counts_before_ = SegmentCounts(*model_);
  records_before_ = RecordLists::Of(*model_);
  elements_before_.assign(model_->Elements.begin(), model_->Elements.begin() + model_->UsedElementCount());
}

void Document::JudgeOwnCountsAfresh() {
  replaced_counts_.clear();  // they belonged to another model
  own_counts_ = OwnSegmentCounts(*model_);
}

void Document::EndTypedEdit() {
  typed_hold_.reset();
  moved_ranges_.Append(typed_moved_);
  typed_moved_ = {};
}

MovedRanges Document::MovedLoadRanges() const {
  MovedRanges moved = moved_ranges_;
  moved.Append(typed_moved_);
  return moved;
}

void Document::FollowHeldPlaces(bool typed) {
  const RecordLists edited = RecordLists::Of(*model_);
  const bool recordsEdited = !(edited == records_before_);
  // A typed edit's keys that place no record themselves are written back from the places its
  // first key held, as long as no element moves or turns under them.
  std::unique_ptr<HeldPlaces> fresh;
  if (!(typed && typed_hold_ && !recordsEdited)) {
    fresh = std::make_unique<HeldPlaces>(records_before_, *real_wires_);
    fresh->TakeParked(parked_);
    fresh->TakeParked(kept_);
    if (recordsEdited) fresh->TakeEdited(edited);
  }
  const HeldPlaces& held = fresh ? *fresh : *typed_hold_;
  HeldPlaces::Outcome outcome = held.WriteBack(*model_, *expanded_, log_);
  change_notes_ = std::move(outcome.notes);
  parked_ = std::move(outcome.parked);
  kept_ = std::move(outcome.kept);
  const bool keep = typed && !recordsEdited && log_.Empty();
  if (fresh) typed_hold_ = keep ? std::move(fresh) : nullptr;
  if (keep) {
    typed_moved_ = std::move(outcome.moved);
  } else {
    EndTypedEdit();
    moved_ranges_.Append(outcome.moved);
  }
}

std::string Document::ContentImage() const {
  std::string image = ModelFileBytes(*model_, comment_, kVxqElementsFirst);
  if (model_->Env.Material == kUserMaterial) {
    const char* const bytes = reinterpret_cast<const char*>(&user_);
    image.append(bytes, sizeof user_);
  }
  return image;
}

namespace {

// A model shown in the window has a design frequency and a first ground medium: one without
// them takes 14.15 MHz and the usual medium.
void GiveShownDefaults(ANTDEF& model) {
  if (model.DesignFrequency == 0.0) model.SetDesignFrequency(14.15);
  GroundMedium& first = model.Env.Media[0];
  if (first.Dieleciric == 0.0) {
    first = GroundMedium{13.0, 0.005, 0.0, 0.0};
    model.Env.MediaMax = 1;
  }
}

// What an observer's failure says to the user.
std::string FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "Not enough memory to show the change of the model.";
  } catch (const std::exception& e) {
    return std::string("The change of the model could not be shown whole: ") + e.what();
  } catch (...) {
    return "The change of the model could not be shown whole.";
  }
}

constexpr ModelChangeKinds kShownRebuilds =
    ModelChange::kGeometry | ModelChange::kReplaced | ModelChange::kRealWiresShown;

}  // namespace

ModelChangeKinds Document::Rebuild(ModelChangeKinds kinds) {
  if ((kinds & (ModelChange::kElements | ModelChange::kReplaced)) != 0) GiveShownDefaults(*model_);
  if (!expanded_) expanded_ = std::make_unique<CRealWires>();
  const bool typed = (kinds & (ModelChange::kTyped | ModelChange::kKeyed)) != 0;
  if (!typed) EndTypedEdit();
  if ((kinds & ModelChange::kReplaced) != 0) {
    // Another model: its records keep their places across the turn of its grounded wires, and
    // the ranges the turn split are its own to say.
    typed_hold_.reset();
    typed_moved_ = {};
    HeldPlaces::Outcome turned = TurnGroundedWires(*model_, *expanded_);
    parked_ = std::move(turned.parked);
    kept_ = std::move(turned.kept);
    moved_ranges_ = std::move(turned.moved);
    BuildRealWires(*real_wires_, *model_, summary_);
    counting_ = CountingOf(*real_wires_);
    PlaceOnGround(*model_, *real_wires_);
    return kinds;
  }
  if ((kinds & ModelChange::kGeometry) != 0 && model_->HasWireToTurn()) model_->ReverseWires(log_);
  const bool elementsChanged =
      static_cast<std::size_t>(model_->UsedElementCount()) != elements_before_.size() ||
      !std::equal(elements_before_.begin(), elements_before_.end(), model_->Elements.begin(),
                  [](const ANTCARD& a, const ANTCARD& b) { return std::memcmp(&a, &b, sizeof a) == 0; });
  bool rebuild = (kinds & ModelChange::kRebuilds) != 0;
  bool followed = false;
  if (rebuild || elementsChanged) {
    ExpandElements(*expanded_, *model_);
    WireCounting counting = CountingOf(*expanded_);
    if (counting != counting_ || !log_.Empty()) {
      FollowHeldPlaces(typed);
      followed = true;
      if (!rebuild) kinds |= ModelChange::kRealWires;
      rebuild = true;
    }
    if (rebuild) {
      std::swap(real_wires_, expanded_);
      TextLines quiet;  // a wire being typed or marked: the summary shown stays
      CompleteRealWires(*real_wires_, *model_, (kinds & kShownRebuilds) != 0 ? summary_ : quiet);
      counting_ = std::move(counting);
    }
  }
  if (!followed) {
    const RecordLists now = RecordLists::Of(*model_);
    // A record parked or kept whose place was edited since is the edit's; one whose values
    // alone changed (a Q derived again) keeps the place held.
    for (std::vector<ParkedRecord>* records : {&parked_, &kept_}) {
      std::vector<ParkedRecord> held;
      for (ParkedRecord& p : *records) {
        const std::vector<ANTCARD>& list = now.List(p.list);
        if (p.index >= static_cast<int>(list.size()) ||
            !SamePlaceWords(list[static_cast<std::size_t>(p.index)], p.record))
          continue;
        p.record = list[static_cast<std::size_t>(p.index)];
        held.push_back(std::move(p));
      }
      *records = std::move(held);
    }
    // Records placed by the typed edit itself are not in its hold.
    if (typed && !(now == records_before_)) EndTypedEdit();
  }
  // Where the model stands, as it is calculated, after every change: wires built again (a
  // typed coordinate too) or marked in place (a wire's check mark), a new added height.
  PlaceOnGround(*model_, *real_wires_);
  return kinds;
}

void Document::Settle(ModelChangeKinds kinds, const std::string& image_before, double frequency_before) {
  kinds = Rebuild(kinds);
  if ((kinds & ModelChange::kReplaced) != 0) {
    JudgeOwnCountsAfresh();
  } else {
    FollowSegmentCounts();
  }
  if (model_->DesignFrequency != frequency_before) kinds |= ModelChange::kUnit;
  // A model whose lists changed, or another model, is calculated with the engines' detail
  // lines in the memo.
  if ((kinds & (ModelChange::kElements | ModelChange::kReplaced)) != 0) job_settings_.CalcLog = 1;
  const std::string image = ContentImage();
  if ((kinds & ModelChange::kFromEditStart) != 0) {
    model_->Modified = edit_start_modified_ != 0 || image != edit_start_image_ ? 1 : 0;
  } else if ((kinds & ModelChange::kDerived) != 0) {
    // The flag stays; a typed edit that follows is measured against the derived values.
    if (edit_start_image_ == image_before) edit_start_image_ = image;
  } else if (image != image_before) {
    model_->Modified = 1;
    // A typed edit that follows is measured against the model as this change left it.
    edit_start_image_ = image;
    edit_start_modified_ = 1;
  }
  if ((kinds & ModelChange::kStaleResults) != 0) MoveRevisionOn();
  Publish(kinds, std::exchange(change_notes_, {}));
}

// Earlier results no longer belong to the model: the revision moves on, and the window's data
// kept after the results store goes with them.
void Document::MoveRevisionOn() {
  ++revision_;
  ClearResultExtras(*results_);
}

bool Document::ChangeComment(std::string comment) {
  if (ChangesRefused()) return false;
  const std::string before = ContentImage();
  comment_ = std::move(comment);
  Settle(ModelChange::kComment, before, model_->DesignFrequency);
  return true;
}

bool Document::ChangeUserMaterial(const UserMaterial& material) {
  if (ChangesRefused()) return false;
  const std::string before = ContentImage();
  user_ = material;
  Settle(ModelChange::kUserMaterial | (model_->Env.Material == kUserMaterial ? ModelChange::kRunSettings : 0), before,
         model_->DesignFrequency);
  return true;
}

bool Document::ChangeJobSettings(const JobSettingsRecord& settings) {
  if (ChangesRefused()) return false;
  if (settings == job_settings_) return true;
  const ModelChangeKinds kinds =
      ModelChange::kJobSettings | (settings.LengthUnit != job_settings_.LengthUnit ? ModelChange::kUnit : 0);
  job_settings_ = settings;
  Publish(kinds);
  return true;
}

bool Document::ChangeLengthUnit(int unit) {
  JobSettingsRecord settings = job_settings_;
  settings.LengthUnit = DisplayUnitOf(unit, model_->DesignFrequency).LengthUnit;
  return ChangeJobSettings(settings);
}

bool Document::ChangeRunSettings(const RunSettingsRecord& settings) {
  if (ChangesRefused()) return false;
  if (settings == run_settings_) return true;
  run_settings_ = settings;
  Publish(ModelChange::kProgramRunSettings);
  return true;
}

bool Document::LogTheRun() {
  JobSettingsRecord settings = job_settings_;
  settings.CalcLog = 1;
  return ChangeJobSettings(settings);
}

bool Document::Replace(const ANTDEF& model, std::string comment) {
  if (ChangesRefused()) return false;
  const std::string before = ContentImage();
  const double frequency_before = model_->DesignFrequency;
  *model_ = model;
  BeginChange();
  comment_ = std::move(comment);
  Settle(ModelChange::kReplaced | ModelChange::kElements | ModelChange::kGeometry, before, frequency_before);
  return true;
}

bool Document::Load(const ANTDEF& model, std::string comment, std::string file_name) {
  if (ChangesRefused()) return false;
  const double frequency_before = model_->DesignFrequency;
  *model_ = model;
  BeginChange();
  comment_ = std::move(comment);
  file_name_ = std::move(file_name);
  (void)Rebuild(ModelChange::kReplaced);
  JudgeOwnCountsAfresh();
  model_->Modified = 0;
  job_settings_.CalcLog = 1;  // a model read in, or the reset one, is calculated with the detail lines
  MoveRevisionOn();
  TakeEditStart();
  Publish(ModelChange::kReplaced | ModelChange::kElements | ModelChange::kGeometry | ModelChange::kLoaded |
          (model_->DesignFrequency != frequency_before ? ModelChange::kUnit : 0));
  return true;
}

void Document::BeginWireEdit(int element) {
  if (element < 0 || element >= model_->UsedElementCount()) return;
  model_->ConnectionCount = 0;
  if (model_->Elements[static_cast<std::size_t>(element)].Kind == CardKind::GW) model_->FindConnections(element);
  model_->BackupWire(element);
}

void Document::TakeRun(FinishedRun run) {
  history_.Add(run.Cuts, run.Summary);
  if (run.Results) *results_ = *run.Results;
  nec_currents_ = std::move(run.SegmentCurrents);
  ++run_count_;
  newest_run_revision_ = run.Revision;
  solution_ =
      SolutionStamp{run.Revision, run_count_, run.Summary.Engine, run.Summary.GroundType == GroundType::FreeSpace};
  Publish(ModelChange::kResults);
}

void Document::TakeResultsStore(const CResult& results) {
  *results_ = results;
  Publish(ModelChange::kResults);
}

void Document::DropSolution() {
  if (!solution_ && nec_currents_.Valid == 0) return;
  solution_.reset();
  nec_currents_.Valid = 0;
  Publish(ModelChange::kResults);
}

void Document::FreeFieldArrays() {
  FreeNearFieldArrays(near_field_);
  FreePattern3DArrays(pattern3d_);
}

void Document::JoinCommand() {
  if (!command_end_ && CommandScope::UnderWay()) command_end_.emplace([this] { TellCommandEndNow(); });
}

void Document::TellCommandEndNow() {
  if (!command_end_) return;
  command_end_.reset();
  Publish(ModelChange::kCommandEnded);
}

void Document::TakeEditStart() {
  EndTypedEdit();
  edit_start_image_ = ContentImage();
  edit_start_modified_ = model_->Modified;
}

void Document::MarkSaved(std::string file_name, PendingEdit pending) {
  file_name_ = std::move(file_name);
  MarkUnchanged(pending);
}

void Document::MarkUnchanged(PendingEdit pending) {
  model_->Modified = 0;
  // A pending edit keeps its start; the model at that start differs from the one saved
  // unless the edit was typed back.
  if (pending == PendingEdit::KeepsItsStart)
    edit_start_modified_ = edit_start_image_ != ContentImage() ? 1 : 0;
  else
    TakeEditStart();
  Publish(ModelChange::kSaved);
}

void Document::Publish(ModelChangeKinds kinds, std::vector<std::string> notes) {
  // A change made by a command is followed by the command's end.
  if (kinds != ModelChange::kCommandEnded) JoinCommand();
  // Held for the round: an observer may end the document itself.
  const std::shared_ptr<Subscription::Observers> held = observers_;
  Subscription::Observers& observers = *held;
  observers.pending.push_back({kinds, revision_, std::move(notes)});
  if (observers.telling) return;  // told after the round under way
  // However the round ends, the next change is told: the queue is empty and nobody is
  // being told any more.
  struct RoundEnd {
    Subscription::Observers& observers;
    ~RoundEnd() {
      observers.pending.clear();
      observers.telling = false;
    }
  } round_end{observers};
  observers.telling = true;
  // An observer that fails leaves the others and the later changes to be told; the failure
  // is reported once the round is over.
  std::exception_ptr failure;
  // The observers of a round are those subscribed when it begins, stage by stage; one that
  // ends its subscription during the round is not told any more.
  for (std::size_t round = 0; round < observers.pending.size(); ++round) {
    const DocumentChange change = observers.pending[round];  // a copy: the queue may grow
    std::vector<int> ids;
    ids.reserve(observers.list.size());
    for (const ObserverStage stage : {ObserverStage::Controls, ObserverStage::Drawing}) {
      for (const auto& entry : observers.list)
        if (entry.stage == stage) ids.push_back(entry.id);
    }
    for (const int id : ids) {
      const auto it = std::find_if(observers.list.begin(), observers.list.end(),
                                   [id](const auto& entry) { return entry.id == id; });
      if (it == observers.list.end()) continue;
      const Observer observer = it->observer;  // a copy: the observer may end its subscription
      try {
        observer(change);
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
  }
  if (!failure) return;
  if (!observer_failure_) std::rethrow_exception(failure);
  observer_failure_(FailureText(failure));
}

Document::Subscription Document::Observe(Observer observer, ObserverStage stage) {
  const int id = observers_->next_id++;
  observers_->list.push_back({id, stage, std::move(observer)});
  return Subscription(observers_, id);
}

Document::Subscription::Subscription(Subscription&& other) noexcept
    : observers_(std::move(other.observers_)), id_(std::exchange(other.id_, 0)) {}

Document::Subscription& Document::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    End();
    observers_ = std::move(other.observers_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Document::Subscription::~Subscription() { End(); }

void Document::Subscription::End() {
  if (const std::shared_ptr<Observers> observers = observers_.lock()) {
    std::erase_if(observers->list, [this](const auto& entry) { return entry.id == id_; });
  }
  observers_.reset();
  id_ = 0;
}

}  // namespace vorlix
