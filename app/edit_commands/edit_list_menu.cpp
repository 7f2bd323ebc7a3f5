// The pop-up menu of the editing lists: by the page shown, add and delete wires, sources,
// loads, lines and networks, and the wire list's check commands.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QTabWidget>
#include <algorithm>
#include <type_traits>

#include "app/antenna_view/antenna_view.h"
#include "app/edit_commands/edit_commands.h"
#include "app/pages/editing_pages.h"
#include "app/shared/main_commands.h"
#include "app/shared/page_widgets.h"
#include "model/document/document.h"
#include "model/wires/held_places.h"
#include "platform/gui/check_list.h"
#include "platform/gui/message_boxes.h"
#include "views/antenna_view_geometry.h"

namespace vorlix {
namespace {

struct PopupItem {
  const char* name;
  const char* caption;
  int group;
  int tag;
  const char* shortcut;
  const char* parent;  // sub-menu name, or null
};

// Check sub-menus: "Chek" (Wr3) and "Uncheck" (Wr4).
constexpr PopupItem kPopupItems[] = {
    {"Wr1", "Add wire", 1, 1, "Ctrl+A", nullptr},
    {"Wr2", "Delete", 1, 2, "Ctrl+D", nullptr},
    {"Wr5", "All", 1, 3, "", "Wr3"},
    {"Wr6", "Up", 1, 4, "", "Wr3"},
    {"Wr7", "Down", 1, 5, "", "Wr3"},
    {"Wr8", "All", 1, 6, "", "Wr4"},
    {"Wr9", "Up", 1, 7, "", "Wr4"},
    {"Wr10", "Down", 1, 8, "", "Wr4"},
    {"Wr11", "Un&select", 1, 9, "", nullptr},
    {"Sr1", "Add source", 2, 1, "", nullptr},
    {"Sr2", "Delete source", 2, 2, "", nullptr},
    {"Ld1", "Add load", 3, 1, "", nullptr},
    {"Ld2", "Delete load", 3, 2, "", nullptr},
    {"TL1", "Add tr. line", 4, 1, "", nullptr},
    {"TL2", "Add net work", 4, 2, "", nullptr},
    {"TL3", "Delete", 4, 3, "", nullptr},
};

// The wire an added source or load goes on (1-based element number): the wire chosen on the
// Wire page, else the model's first wire; 0 when the model has no wire.
int WireForNewItem(const ANTDEF& model, int selected, int elements) {
  if (selected > 0 && selected <= elements) return selected;
  for (int i = 0; i < elements; ++i)
    if (model.IsWireLike(i)) return i + 1;
  return 0;
}

// The name the wire list gives element index ("W003", "GH1").
QString ElementName(const ANTDEF& model, int index, const DisplayUnit& unit) {
  const std::string caption = ANTDEF::CardCaption(model.Elements[static_cast<std::size_t>(index)], unit);
  return QString::fromStdString(caption.substr(0, caption.find("  ")));
}

// The question before a wire goes with records on it, whatever tag they are given on: they are
// named as their lists name them. Empty when nothing goes with the wire.
QString DeleteWireQuestion(const ANTDEF& model, const CRealWires& wires, int index, const DisplayUnit& unit) {
  // The last element takes every source and load with it.
  RecordsOnElement records = RecordsOnlyOn(model, wires, index);
  if (model.UsedElementCount() == 1) {
    records.sources.clear();
    records.loads.clear();
    for (int s = 0; s < std::clamp(model.SourceCount, 0, kSourceCapacity); ++s) records.sources.push_back(s);
    for (int l = 0; l < std::clamp(model.LoadCount, 0, kLoadCapacity); ++l) records.loads.push_back(l);
  }
  QStringList names;
  for (int i : records.sources) names << QString("S%1").arg(i + 1);
  for (int i : records.loads) names << QString("L%1").arg(i + 1);
  for (int i : records.lines)
    names << QString("%1%2").arg(model.Lines[static_cast<std::size_t>(i)].Kind == CardKind::NT ? "NT" : "TL").arg(i);
  if (names.isEmpty()) return {};
  const QString wire = ElementName(model, index, unit);
  const QString listed = names.join(", ");
  return QString("Deleting %1 also deletes %2 (on that wire). Delete %1 and %2?").arg(wire, listed);
}

// Why "Add source" adds none on the wire it would take; empty when it can add one.
QString AddSourceRefusal(const ANTDEF& model, std::int32_t tag, int wire, const DisplayUnit& unit) {
  if (model.SourceCount >= kSourceCapacity)
    return QString("The model has %1 sources, the most it holds: no source is added.").arg(kSourceCapacity);
  if (const int source = model.FindSourceOnWire(tag); source >= 0)
    return QString(
               "%1 has a source already (S%2), and a wire takes one: choose another wire on the Wire page or in "
               "the view, then \"Add source\".")
        .arg(ElementName(model, wire - 1, unit))
        .arg(source + 1);
  return {};
}

}  // namespace

void EditCommands::CreateEditingPopupMenu() {
  WeireEdPopUp = new QMenu(window_);
  WeireEdPopUp->setObjectName("WeireEdPopUp");
  QMenu* check = nullptr;
  QMenu* uncheck = nullptr;
  for (const PopupItem& item : kPopupItems) {
    QMenu* menu = WeireEdPopUp;
    if (item.parent != nullptr) {
      const bool is_check = QLatin1String(item.parent) == QLatin1String("Wr3");
      QMenu*& sub = is_check ? check : uncheck;
      if (sub == nullptr) {
        sub = WeireEdPopUp->addMenu(is_check ? "Chek" : "Uncheck");
        sub->menuAction()->setObjectName(item.parent);
        commands_.model_changing->addAction(sub->menuAction());
      }
      menu = sub;
    }
    QAction* action = menu->addAction(item.caption);
    action->setObjectName(item.name);
    commands_.model_changing->addAction(action);  // every entry may change the model (Un&select confirms an edit)
    // The menu shows the key; the list of the item's page answers it (OfferPopupKeys).
    if (*item.shortcut) action->setShortcut(QKeySequence(item.shortcut));
    const int group = item.group;
    const int tag = item.tag;
    connect(action, &QAction::triggered, this, [this, group, tag] { Wr1Click(group, tag); });
  }
}

// The menu opens on the list. A pop-up menu that is not open takes no keys: the list of the
// page whose items show a key takes it while it has the focus, and runs the item as the menu
// would offer it now.
void EditCommands::OfferPopupMenu(CheckListBox* list, int tab) {
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
    WeireEdPopUpPopup();
    WeireEdPopUp->popup(list->viewport()->mapToGlobal(at));
  });
  for (const PopupItem& item : kPopupItems) {
    if (*item.shortcut == '\0' || item.group != tab) continue;
    auto* key = new QAction(list);
    key->setShortcut(QKeySequence(item.shortcut));
    key->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    list->addAction(key);
    commands_.model_changing->addAction(key);
    const char* name = item.name;
    connect(key, &QAction::triggered, this, [this, name] {
      WeireEdPopUpPopup();
      QAction* entry = WeireEdPopUp->findChild<QAction*>(name);
      if (entry != nullptr && entry->isVisible() && entry->isEnabled()) entry->trigger();
    });
  }
}

void EditCommands::WeireEdPopUpPopup() {
  const int tab = pages_.Tabs().currentIndex();
  if (tab == 0) return;
  const ANTDEF& model = document_.TheAntDef();
  const bool elements = model.ElementCount > 0;
  const int index = pages_.ChosenRow(kWiresTab);
  const bool checked = pages_.CheckedWires() > 0;
  for (QAction* action : WeireEdPopUp->findChildren<QAction*>()) {
    const QString name = action->objectName();
    if (name.isEmpty()) continue;
    const bool wire_item = name.startsWith("Wr");
    const bool visible = (tab == kWiresTab && wire_item) || (tab == kSourcesTab && name.startsWith("Sr")) ||
                         (tab == kLoadsTab && name.startsWith("Ld")) || (tab == kLinesTab && name.startsWith("TL"));
    action->setVisible(visible);
  }
  auto set = [this](const char* name, bool enabled) {
    if (QAction* action = WeireEdPopUp->findChild<QAction*>(name)) action->setEnabled(enabled);
  };
  set("Wr1", true);
  set("Wr2", elements);
  set("Wr3", elements);
  set("Wr5", elements);
  set("Wr6", index > 0);
  set("Wr7", index >= 0);
  set("Wr4", checked);
  set("Wr8", checked);
  set("Wr9", checked && index > 0);
  set("Wr10", checked && index >= 0);
  const bool wire = WireForNewItem(model, 0, model.UsedElementCount()) > 0;
  set("Sr1", wire);
  set("Sr2", model.SourceCount > 0);
  set("Ld1", wire);
  set("Ld2", model.LoadCount > 0);
  set("TL3", model.LineCount > 0);
}

void EditCommands::ReselectWire(int selected) { pages_.ChooseRow(kWiresTab, selected - 1); }

void EditCommands::Wr1Click(int group, int tag) {
  const ANTDEF& model = document_.TheAntDef();
  const int selected = pages_.SelectedWire();
  const int elements = model.UsedElementCount();
  // Elements added or removed: the lists are filled again and the real wires built again.
  const auto change_elements = [this](auto&& edit) {
    bool done = false;
    document_.Change(ModelChange::kElements | ModelChange::kGeometry, [&](ANTDEF& edited, ChangeLog& log) {
      if constexpr (std::is_invocable_v<decltype(edit), ANTDEF&, ChangeLog&>)
        done = edit(edited, log);
      else
        done = edit(edited);
      return done;
    });
    return done;
  };
  switch (group * 100 + tag) {
    case 101: {  // "Add wire"
      int i = pages_.ChosenRow(kWiresTab);
      if (i < 0) {
        if (elements > 0) return;
        i = 0;
      }
      if (i == elements - 1) ++i;
      pages_.DropWireEdit();
      if (!change_elements([i](ANTDEF& edited, ChangeLog& log) { return edited.AddWire(i, log); })) return;
      pages_.ChooseRow(kWiresTab, i);
      break;
    }
    case 102: {  // "Delete"
      const int i = pages_.ChosenRow(kWiresTab);
      if (i < 0 || i >= elements) return;
      // What goes with the wire is asked for first; No keeps everything.
      if (const QString question = DeleteWireQuestion(model, document_.TheRealWires(), i, document_.ShownUnit());
          !question.isEmpty() && AskYesNoBox(window_, question) != DialogAnswer::Yes)
        return;
      pages_.DropWireEdit();
      change_elements([i](ANTDEF& edited, ChangeLog& log) {
        edited.DeleteWire(i, log);
        return true;
      });
      pages_.ChooseRow(kWiresTab, i - 1);
      break;
    }
    case 103:  // "Chek" / "All"
      pages_.CheckWires(0, elements - 1, true);
      pages_.RecountWireChecks();  // every wire-like item counts, also those checked before
      document_.Change(ModelChange::kMarks, [](ANTDEF&, CRealWires& wires) { CheckOriginalWires(wires, 1); });
      break;
    case 104:
    case 105: {  // "Chek" / "Up", "Down"
      const int i = pages_.ChosenRow(kWiresTab);
      if (i < 0) return;
      pages_.CheckWires(i, tag == 4 ? elements - 1 : 0, true);
      break;
    }
    case 106:  // "Uncheck" / "All"
      pages_.CheckWires(0, elements - 1, false);
      document_.Change(ModelChange::kMarks, [](ANTDEF&, CRealWires& wires) { CheckOriginalWires(wires, 0); });
      break;
    case 107:
    case 108: {  // "Uncheck" / "Up", "Down"
      const int i = pages_.ChosenRow(kWiresTab);
      if (i < 0) return;
      pages_.CheckWires(i, tag == 7 ? elements - 1 : 0, false);
      break;
    }
    case 109:  // "Un&select": a pending edit is confirmed first
      if (pages_.WireEditPending()) pages_.ConfirmWireEdit();
      pages_.UnselectWire();
      view_.DrawAntenna();  // the wire is drawn unmarked
      break;
    case 201: {  // "Add source"
      const int wire = WireForNewItem(model, selected, elements);
      if (wire == 0) return;
      // The wire picked in the view last, or else the wire chosen in the list (or the first).
      std::int32_t wire_tag = view_.PickedTag();
      if (wire_tag == kNoPickedTag || wire != selected)
        wire_tag = model.Elements[static_cast<std::size_t>(wire - 1)].I1;
      if (const QString refusal = AddSourceRefusal(model, wire_tag, wire, document_.ShownUnit()); !refusal.isEmpty()) {
        ShowInfoBox(window_, refusal);
        return;
      }
      // A source added is one to calculate: it comes ticked, so Start can take it at once.
      if (!change_elements([=](ANTDEF& edited) {
            if (!edited.AddSource(wire_tag, wire)) return false;
            edited.Sources[static_cast<std::size_t>(edited.SourceCount - 1)].Flag = 1;
            return true;
          }))
        return;
      pages_.ChooseRow(kSourcesTab, model.SourceCount - 1);
      ReselectWire(selected);
      break;
    }
    case 202: {  // "Delete source"
      const int i = pages_.ChosenRow(kSourcesTab);
      if (i < 0 || !change_elements([i](ANTDEF& edited) { return edited.DeleteSource(i) != 0; })) return;
      pages_.ChooseRow(kSourcesTab, i > 0 ? i - 1 : (model.SourceCount > 0 ? 0 : -1));
      ReselectWire(selected);
      break;
    }
    case 301: {  // "Add load"
      const int wire = WireForNewItem(model, selected, elements);
      if (wire == 0 || !change_elements([wire](ANTDEF& edited) { return edited.AddLoad(wire); })) return;
      pages_.ChooseRow(kLoadsTab, model.LoadCount - 1);
      ReselectWire(selected);
      break;
    }
    case 302: {  // "Delete load"
      const int i = pages_.ChosenRow(kLoadsTab);
      if (i < 0 || i >= model.LoadCount) return;
      change_elements([i](ANTDEF& edited) {
        edited.DeleteLoad(i);
        return true;
      });
      pages_.ChooseRow(kLoadsTab, model.LoadCount - 1);
      ReselectWire(selected);
      break;
    }
    case 401:
    case 402:  // "Add tr. line", "Add net work"
      if (!change_elements([tag](ANTDEF& edited) { return edited.AddTwoPort(tag == 2) != 0; })) return;
      pages_.ChooseRow(kLinesTab, model.LineCount - 1);
      ReselectWire(selected);
      break;
    case 403: {  // "Delete"
      const int i = pages_.ChosenRow(kLinesTab);
      if (i < 0 || i >= model.LineCount) return;
      change_elements([i](ANTDEF& edited) {
        edited.DeleteTwoPort(i);
        return true;
      });
      // The refill kept the row when it still exists: the line before it, else the first.
      pages_.ChooseRow(kLinesTab, std::max(pages_.ChosenRow(kLinesTab) - 1, model.LineCount > 0 ? 0 : -1));
      ReselectWire(selected);
      break;
    }
    default:
      return;
  }
}

}  // namespace vorlix
