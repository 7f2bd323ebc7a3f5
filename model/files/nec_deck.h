#pragma once
// NEC-2 card decks (".nec"), read only: the lines of a deck become a list of card
// records (ANTCARD), which BuildFromNecCards (nec_deck_import.h) then turns into a model.
//
// A line is a card when it starts (after blanks) with one of the 33 mnemonics, in either
// case; blank lines are passed over, the EN card ends the deck, and any other line is
// refused. The fields after the mnemonic may be separated by blanks, tabs, commas or any
// other character that cannot be part of a number.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/files/model_file_names.h"
#include "model/records/antcard.h"
#include "platform/core/text_lines.h"

namespace vorlix {

// The card mnemonics; a card's kind is its 1-based position here (see CardKind).
inline constexpr std::array<std::string_view, 33> kNecCardNames = {
    "CM", "CE", "GA", "GE", "GH", "GM", "GR", "GS", "GW", "GC", "GX", "SP", "SM", "SC", "CP", "EK", "EN",
    "EX", "FR", "GD", "GN", "KH", "LD", "NE", "NH", "NT", "NX", "PQ", "PT", "RP", "TL", "WG", "XQ"};

// The cards of one deck in file order, each with the 1-based line it came from, and
// the text of its CM cards (each line followed by CR LF).
struct NecDeck {
  std::vector<ANTCARD> cards;
  std::vector<int> lineNumbers;  // parallel to cards
  std::string comment;
  // What the reading changed, with its line: an even segment count of a wire, arc or helix
  // raised to the odd count the model keeps.
  std::vector<std::string> notes;
  // Parallel to cards: what the reading added to a card's segment count (1 for a raised one).
  std::vector<std::int32_t> raisedBy;
};

// The kind of the card the line starts with (blanks before it and the case of its letters do
// not matter), or -1 when it starts with no mnemonic.
int NecCardIndex(std::string_view line);

// The fields after the mnemonic, each followed by one comma: every character that
// cannot belong to a number becomes a separator, and runs of separators count as one.
std::string NormalizeNecFields(std::string_view line);

// Cuts the first field off a NormalizeNecFields text. A missing field gives 0; a field
// that is not a number gives nothing.
std::optional<double> TakeNecField(std::string& fields);

// Parses the lines of a deck into deck (replaced only on success), up to its EN card. A
// line that is no card, a field that is not a number, an integer field out of range, a
// geometry card with fewer values than its kind needs, or a GW card of radius 0 that no
// GC card follows fails with the line number.
ModelFileResult ParseNecDeck(const TextLines& lines, NecDeck& deck, std::string_view fileName);

// Reads and parses the deck file at path. A file without lines is refused.
ModelFileResult ReadNecFile(const std::string& path, NecDeck& deck);

}  // namespace vorlix
