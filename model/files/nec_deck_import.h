#pragma once
// Builds a model from the cards of a NEC-2 deck: geometry cards become elements, EX
// cards sources, LD cards loads, TL and NT cards lines; FR, EK, GN, GD and GS set the
// frequency, the kernel, the ground with its media and radial screen, and the scale. Cards
// the model has no place for (CP, KH, NE, NH, NX, PQ, PT, RP, WG, XQ: output requests and
// run options) are skipped, each named in a note of the result; GE only ends the geometry.
#include <string>
#include <string_view>

#include "model/files/model_file_names.h"
#include "model/files/nec_deck.h"
#include "model/records/antdef.h"

namespace vorlix {

// Replaces the model by one built from the deck alone (nothing of the model before stays:
// a deck without GN card is in free space, and what no card sets is that of a new model);
// the deck's CM text is appended to the comment. Each card kind has its handler, which
// refuses what no model can hold with the card's line: more cards than a list holds, an LD
// type or SP patch shape the model does not know, an LD wire conductivity no run can use
// (wire_conductivity.h), a GS scale factor below 0 or one that makes a dimension infinite, a
// missing, unreadable or zero frequency on an FR card, a GN or GD card whose medium has a
// permittivity outside 1..1000 or a conductivity outside 0..10000 S/m, a radial screen
// without a reach or a wire radius, a wire, arc or helix that makes no conductor (a radius
// not above 0, a helix without turn spacing or length, an arc over a full turn), a GM card
// of fewer than 0 copies or a GR card of fewer than 1 position. After the cards, every
// EX, LD, TL and NT card's segments and every GM card's first tag are checked against the
// wires the deck builds, GM, GR and GX copies included, and refused with the card's line;
// so is a deck without a wire (GW, GA or GH card). Model and comment then stay as they
// were. The notes of the result name the skipped cards, a frequency sweep of which the
// model takes the first frequency, the frequency a deck without FR card is given, and what
// of a ground card the model cannot hold.
ModelFileResult BuildFromNecCards(ANTDEF& model, const NecDeck& deck, std::string& comment, std::string_view fileName);

// GN card: IPERF -1 free space, 1 perfect, 0 the reflection-coefficient ground ("Real
// fast"), 2 the Sommerfeld-Norton ground ("Real S/N"); any other value perfect. A real
// ground takes its permittivity (F1) and conductivity (F2) into the first medium; the
// others clear it. One medium in use. (The import then adds a real ground's radial screen,
// NRADL radials reaching F3 of radius F4, and the further media of the GD cards or the
// GN card's F3 to F6: permittivity, conductivity, boundary and depth.)
void SetGroundFromCard(ANTDEF& model, const ANTCARD& gn);

// GS card: scales every dimension of the elements present by factor: coordinates, lengths
// and radii (wire, arc, helix and taper radii), a patch's area by its square; angles and
// ratios stay.
void ScaleCards(ANTDEF& model, double factor);

}  // namespace vorlix
