#pragma once
// Editable drop-down boxes that take exactly what the user types. Qt's editable combo box
// completes a typed text inline from its list ("2" reads "21.050") and adds the text to the
// list on Enter; these boxes do neither, and choosing an entry of the list still writes it.
#include <functional>

#include "platform/gui/numeric_edit.h"

class QComboBox;
class QObject;

namespace vorlix {

// A box whose text is read as an expression (its dialog checks it on OK). Call it once the
// box has its line edit.
void KeepTypedText(QComboBox* box);

// A number box: KeepTypedText and the number keys' rule for every input, typed, pasted or
// dropped (a line edit that is a NumericEdit has the rule already).
void MakeNumberDropDown(QComboBox* box, NumericEdit::Keys keys);

// Runs `ended` when the user ends an edit of the box that changed its text (Enter, or the
// focus leaves the box), while `context` lives: the owner puts back the value it holds in
// place of a text it refused.
void OnEditEnded(QComboBox* box, const QObject* context, std::function<void()> ended);

}  // namespace vorlix
