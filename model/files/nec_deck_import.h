#pragma once
// Builds a model from the cards of a NEC-2 deck: geometry cards become elements, EX
// cards sources, LD cards loads, TL and NT cards lines; FR, EK, GN, GD and GS set the
// frequency, the kernel, the ground and the scale. Cards the model has no place for
// (CP, KH, NE, NH, NX, PQ, PT, RP, WG, XQ: output requests and run options) are skipped,
// each named in a note of the result; GE only ends the geometry.
#include <string>
#include <string_view>

#include "model/files/model_file_names.h"
#include "model/files/nec_deck.h"
#include "model/records/antdef.h"

namespace vorlix {

// Replaces the model by one built from the deck alone (nothing of the model before stays:
// a deck without GN card is in free space, and what no card sets is that of a new model);
// the deck's CM text is appended to the comment. The model is built in a scratch model and
// replaces the given one only when the whole deck fits: more cards than a list holds, an
// EX, LD, TL or NT card on a tag that no wire has or on a segment its tag (tag 0: the
// whole structure) does not have, an LD type or SP patch shape the model does not know, a missing,
// unreadable or zero frequency on an FR card, or a GN card whose real ground has a
// permittivity outside 1..1000 or a conductivity outside 0..10000 S/m fail with the
// card's line, and so does a deck without a wire (GW, GA or GH card); model and comment
// then stay as they were. Tags and segments are not checked when GM, GR or GX cards
// make copies, whose tags and segments no card names. The notes of the result name the
// skipped cards and a frequency sweep of which the model takes the first frequency.
ModelFileResult BuildFromNecCards(ANTDEF& model, const NecDeck& deck, std::string& comment, std::string_view fileName);

// GN card: IPERF -1 free space, 1 perfect, 0 the reflection-coefficient ground ("Real
// fast"), 2 the Sommerfeld-Norton ground ("Real S/N"); any other value perfect. A real
// ground takes its permittivity (F1) and conductivity (F2) into the first medium; the
// others clear it. One medium in use.
void SetGroundFromCard(ANTDEF& model, const ANTCARD& gn);

// GD card: one further medium of 13.0 and 0.005 S/m at coordinate and height 0 (the
// card's own values are not taken). False when all ground media are in use.
bool AddGroundMedium(ANTDEF& model);

// GS card: scales every dimension of the elements present by factor: coordinates, lengths
// and radii (wire, arc, helix and taper radii), a patch's area by its square; angles and
// ratios stay.
void ScaleCards(ANTDEF& model, double factor);

}  // namespace vorlix
