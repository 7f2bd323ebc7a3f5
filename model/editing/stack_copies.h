#pragma once
// Stacking an antenna: copies of the whole antenna side by side (shifted along Y by the
// horizontal spacing) and one above the other (along Z by the vertical spacing). Each
// direction is one GM card appended to the elements; every source and load is repeated on
// each copy with its wire tag raised by the copy's tag step, so the copies are fed and
// loaded as the original is. The text reader stacks a model this way, and so does the
// stack command when it makes a new description of all wires.
//
// A model keeps its stack counts either way: one read from a text with a stack header holds
// its copies (the GM cards and the repeated sources and loads) and the counts that made
// them; one whose stack was only set holds the counts alone, and its copies are made where
// it is drawn (the real wires) and calculated (the run's copy of the model).
#include <cstdint>
#include <string>

#include "model/records/antcard.h"
#include "model/records/antdef.h"

namespace vorlix {

// The GM card that stacks `tagStep` tags of wires `count` times: copies shifted by spacing
// along Y (horizontal) or Z (vertical), tags raised by tagStep per copy.
ANTCARD StackCard(std::int32_t tagStep, std::int32_t count, double spacing, bool vertical);

// True when the model's horizontal x vertical copies of its elements, sources and loads
// fit the model's lists (the product is taken in 64 bits, so huge counts cannot wrap).
bool StackedCopiesFit(const ANTDEF& model);

// Appends the copies the model's stack counts and spacings ask for: a GM card for each
// direction whose count is above 1 (horizontal first), and the sources and loads (with
// their value tables) repeated on every copy. tagStep is the tag increment of one
// horizontal copy: at least the highest wire tag of the model (the text reader's wires
// are tagged 1..wire count, so it passes the wire count). The vertical copies step by
// tagStep x horizontal count. False, and the model unchanged, when the copies do not fit
// the lists or their tags would not fit an integer.
bool AppendStackCopies(ANTDEF& model, std::int32_t tagStep);
// Whether AppendStackCopies would make the copies (and not refuse them).
bool CanAppendStackCopies(const ANTDEF& model, std::int32_t tagStep);

// True when the model holds the copies its stack counts ask for: for each direction whose
// count is above 1 a GM card that copies the whole antenna count - 1 times, shifted by that
// direction's spacing alone (as AppendStackCopies makes it, whatever its tag step).
bool HoldsStackCopies(const ANTDEF& model);

// True when a stack count is above 1 and the model does not hold the copies: they are still
// to be made for drawing and calculating it.
bool NeedsStackCopies(const ANTDEF& model);

// "Stack h x v" for a model with a stack count above 1, else empty.
std::string StackLabel(const ANTDEF& model);

}  // namespace vorlix
