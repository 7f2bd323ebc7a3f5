#include "model/document/document.h"

#include <algorithm>
#include <cstring>

#include "model/files/vxq_file.h"
#include "model/program/calculation_model.h"
#include "model/program/program_model_defaults.h"

namespace vorlix {

struct Document::Subscription::Observers {
  std::vector<std::pair<int, Observer>> list;
  int next_id = 1;
  bool telling = false;
  std::vector<DocumentChange> pending;  // changes made while the observers were being told
};

Document::Document()
    : model_(std::make_unique<ANTDEF>()),
      real_wires_(std::make_unique<CRealWires>()),
      observers_(std::make_shared<Subscription::Observers>()) {
  ApplyStartupEnvironmentDefaults(model_->Env);
  TakeEditStart();
}

Document::~Document() = default;

std::string Document::ContentImage() const {
  std::string image = ModelFileBytes(*model_, comment_, kVxqElementsFirst);
  if (model_->Env.Material == kUserMaterial) {
    const char* const bytes = reinterpret_cast<const char*>(&User);
    image.append(bytes, sizeof User);
  }
  return image;
}

namespace {

// A model shown in the window has a design frequency and a first ground medium: one without
// them takes 14.15 MHz and the usual medium.
void GiveShownDefaults(ANTDEF& model) {
  if (model.DesignFrequency == 0.0) model.DesignFrequency = 14.15;
  GroundMedium& first = model.Env.Media[0];
  if (first.Dieleciric == 0.0) {
    first = GroundMedium{13.0, 0.005, 0.0, 0.0};
    model.Env.MediaMax = 1;
  }
}

constexpr ModelChangeKinds kShownRebuilds =
    ModelChange::kGeometry | ModelChange::kReplaced | ModelChange::kRealWiresShown;

}  // namespace

void Document::Rebuild(ModelChangeKinds kinds) {
  if ((kinds & (ModelChange::kElements | ModelChange::kReplaced)) != 0) GiveShownDefaults(*model_);
  if ((kinds & (ModelChange::kGeometry | ModelChange::kReplaced)) != 0) model_->ReverseWires();
  if ((kinds & kShownRebuilds) != 0) {
    BuildRealWires(*real_wires_, *model_, summary_);
  } else if ((kinds & ModelChange::kRealWires) != 0) {
    TextLines quiet;  // a wire being typed or marked: the summary shown stays
    BuildRealWires(*real_wires_, *model_, quiet);
    return;
  }
  // The model's lowest point as calculated: the real wires' lowest z plus the added height.
  if ((kinds & (kShownRebuilds | ModelChange::kRunSettings)) == 0) return;
  model_->LowestZ = real_wires_->LowestZ + model_->Env.AntHeight;
  // NEC-2 takes a wire end on the ground plane only when the lowest point lies exactly on it.
  if ((kinds & kShownRebuilds) != 0)
    model_->GroundedWire = RisesFromGroundPlane(*real_wires_) && model_->LowestZ == 0.0 ? 1 : 0;
}

void Document::Settle(ModelChangeKinds kinds, const std::string& image_before) {
  Rebuild(kinds);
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
  if ((kinds & ModelChange::kStaleResults) != 0) {
    ++revision_;
    // The second change flag marks a model to calculate again; the sequence that shows a
    // changed model whole in the window ends with it cleared, as it always has. The revision
    // is what tells whether results belong to the model.
    model_->Recalculate = (kinds & ModelChange::kElements) != 0 ? 0 : 1;
  }
  Publish(kinds);
}

void Document::ChangeComment(std::string comment) {
  const std::string before = ContentImage();
  comment_ = std::move(comment);
  Settle(ModelChange::kComment, before);
}

void Document::ChangeUserMaterial(const UserMaterial& material) {
  const std::string before = ContentImage();
  User = material;
  Settle(model_->Env.Material == kUserMaterial ? ModelChange::kRunSettings : 0, before);
}

void Document::Replace(const ANTDEF& model, std::string comment) {
  const std::string before = ContentImage();
  *model_ = model;
  comment_ = std::move(comment);
  Settle(ModelChange::kReplaced | ModelChange::kElements | ModelChange::kGeometry, before);
}

void Document::Load(const ANTDEF& model, std::string comment, std::string file_name) {
  *model_ = model;
  comment_ = std::move(comment);
  file_name_ = std::move(file_name);
  Rebuild(ModelChange::kReplaced);
  model_->Modified = 0;
  ++revision_;
  TakeEditStart();
  Publish(ModelChange::kReplaced | ModelChange::kElements | ModelChange::kGeometry | ModelChange::kLoaded);
}

void Document::ReadyForCalculation(bool rebuild_real_wires) {
  PrepareModelForCalculation(*model_, *real_wires_,
                             rebuild_real_wires ? RealWiresForRun::Rebuilt : RealWiresForRun::AsBuilt);
  if (rebuild_real_wires) Publish(ModelChange::kRealWires);
}

void Document::TakeEditStart() {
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

void Document::Publish(ModelChangeKinds kinds) {
  Subscription::Observers& observers = *observers_;
  observers.pending.push_back({kinds, revision_});
  if (observers.telling) return;  // told after the round under way
  observers.telling = true;
  // The observers of a round are those subscribed when it begins; one that ends its
  // subscription during the round is not told any more.
  for (std::size_t round = 0; round < observers.pending.size(); ++round) {
    const DocumentChange change = observers.pending[round];
    std::vector<int> ids;
    ids.reserve(observers.list.size());
    for (const auto& [id, observer] : observers.list) ids.push_back(id);
    for (const int id : ids) {
      const auto it = std::find_if(observers.list.begin(), observers.list.end(),
                                   [id](const auto& entry) { return entry.first == id; });
      if (it == observers.list.end()) continue;
      const Observer observer = it->second;  // a copy: the observer may end its subscription
      observer(change);
    }
  }
  observers.pending.clear();
  observers.telling = false;
}

Document::Subscription Document::Observe(Observer observer) {
  const int id = observers_->next_id++;
  observers_->list.emplace_back(id, std::move(observer));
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
    std::erase_if(observers->list, [this](const auto& entry) { return entry.first == id_; });
  }
  observers_.reset();
  id_ = 0;
}

}  // namespace vorlix
