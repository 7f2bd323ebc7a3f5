/*
 * Builds the editing pages' number edits and arrow pairs as children of the given parent, each
 * with an object name; the edits also carry a "tag" property.
 */
#include "app/page_widgets.h"

namespace vorlix {

NumericEdit* MakePageEdit(QWidget* parent, const char* name, int tag, NumericEdit::Keys keys) {
  auto* edit = new NumericEdit(keys, parent);
  edit->setObjectName(name);
  edit->setProperty("tag", tag);
  edit->setMinimumWidth(60);
  return edit;
}

UpDownPair* MakePageArrows(QWidget* parent, const char* name) {
  auto* arrows = new UpDownPair(parent);
  arrows->setObjectName(name);
  return arrows;
}

}  // namespace vorlix
