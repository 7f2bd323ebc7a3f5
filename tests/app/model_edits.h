#pragma once
// Changes a window test makes to the window's model, through its document as the program's
// own commands do.
#include <utility>

#include "app/main_wnd.h"

namespace vorlix {

// A change of what the model's file would hold (its comment): the save question asks.
inline void ChangeTheModel(TMainWnd& window) { window.Doc().ChangeComment(window.Doc().ModelComment() + "\n"); }

// The changes are given up: the model counts as unchanged, no save question at the close.
inline void ForgetTheChanges(TMainWnd& window) { window.Doc().MarkUnchanged(Document::PendingEdit::None); }

// An edit of the model that ends as a dialog's edit does: the lists are filled again, the real
// wires built again and earlier results are stale.
template <typename Edit>
void EditModel(TMainWnd& window, Edit&& edit) {
  window.Doc().Change(ModelChange::kElements | ModelChange::kGeometry, std::forward<Edit>(edit));
}

}  // namespace vorlix
