// Stack: copies of the antenna side by side and above each other. "Make stack" stores the
// settings; "Make new description as new antenna" builds the copies into the model (with
// their sources, loads, lines and networks) and leaves a model of one stack, counts 1 x 1.
#include <memory>
#include <optional>
#include <string>

#include "app/antenna_view/antenna_view.h"
#include "app/dialogs/stack_dlg_box.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "engine/below_ground_reason.h"
#include "model/document/document.h"
#include "model/program/calculation_model.h"
#include "model/wires/ground_placement.h"
#include "model/wires/real_wires.h"
#include "model/wires/stack_plan.h"
#include "platform/gui/message_boxes.h"

namespace vorlix {

namespace {

struct StackSettings {
  std::int32_t mode, horizontal, vertical;
  double horizontal_spacing, vertical_spacing;
};

StackSettings SettingsOf(const ANTDEF& model) {
  return {model.StackMode, model.HorizontalStackCount, model.VerticalStackCount, model.HorizontalStackSpacing,
          model.VerticalStackSpacing};
}

void Restore(ANTDEF& model, const StackSettings& settings) {
  model.StackMode = settings.mode;
  model.HorizontalStackCount = settings.horizontal;
  model.VerticalStackCount = settings.vertical;
  model.HorizontalStackSpacing = settings.horizontal_spacing;
  model.VerticalStackSpacing = settings.vertical_spacing;
}

}  // namespace

void EditCommands::K37Click() {
  CloseMoveDlgAsCancel();  // the stack changes the element count under the move dialog's copy
  // A stack that reaches below the ground is refused as a run refuses it.
  const auto ground_check = [](const ANTDEF& stacked) {
    auto readied = std::make_unique<ANTDEF>(stacked);
    auto wires = std::make_unique<CRealWires>();
    if (!ReadyModelForRun(*readied, *wires, RealWiresForRun::Rebuilt).empty() || !ReachesBelowGround(*readied))
      return QString();
    return QString::fromStdString(BelowGroundReason(*readied, *wires));
  };
  TStackDlgBox dialog(window_, DialogFont(), host_.DialogFontOffsetValue(), document_.TheAntDef(),
                      document_.TheRealWires(), document_.ShownUnit(), ground_check);
  const int result = dialog.Execute();
  if (RefuseWhileBusy()) return;
  // The selection and rotation centre the user had come back afterwards.
  const int selected = pages_.SelectedWire();
  const int centre = view_.CentreChoice();
  std::string not_built;
  // The stack is fitted before it is drawn, and drawn once.
  view_.DrawOnceAfter([&] {
    if (result != TStackDlgBox::kCancelled) {
      const CRealWires& antenna = document_.TheRealWires();
      const std::int32_t tag_step = StackTagStep(document_.TheAntDef(), antenna);
      ChangeModelByDialog([&](ANTDEF& model) {
        const StackSettings before = SettingsOf(model);
        dialog.Store(model);
        if (result == TStackDlgBox::kNewDescription) {
          // The copies are wires of the model now: its counts become 1 x 1.
          const std::optional<StackPlan> plan = PlanModelStack(model, antenna);
          if (!plan || !BuildStackIntoModel(model, *plan)) {
            not_built = StackRefusalText(model, tag_step);
            Restore(model, before);
            return false;
          }
        }
        return true;
      });
      if (not_built.empty()) view_.AllViewBtnClick();
    }
    view_.FitViewScale();
    ReselectWire(selected);  // the stack only adds elements: the wire is still there
    view_.RestoreCentre(centre);
  });
  if (!not_built.empty()) ShowErrorBox(window_, QString::fromStdString(not_built));
}

}  // namespace vorlix
