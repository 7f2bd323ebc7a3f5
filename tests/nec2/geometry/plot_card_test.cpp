/*
 * Tests c_plot_card, which formats current, near-field, pattern and geometry lines into a stream
 * handed over with attach_file. A new card has no stream and no plot kind; reset_mode selects
 * currents with format 1, and set_mode selects the kind and format. With no stream every writer
 * returns without throwing. With a stream only the chosen kind's writer produces text, and the
 * near-field case with format 2 also receives the geometry line.
 */
#include "nec2/geometry/plot_card.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace vorlix {
namespace {

using Complex = std::complex<double>;

// Calls every line writer once with fixed values.
void write_one_of_each(c_plot_card& card) {
  card.write_current_line({1, 2}, {3, 4}, {5, 6});
  card.write_near_field_line({1, 0}, {0, 1}, {-1, 0}, 0.5, -0.25, 2);
  card.write_pattern_line(90, 45, {0, 2}, {1, 0}, -3.5, 2.25, 2.5);
  card.write_geometry_line(7, 0, 0, 0.25, 0.1, 90, 0, 0.001, -1, 8);
}

// Attaches a string stream to the card and returns a view of what it receives.
const std::ostringstream& attach_text(c_plot_card& card) {
  auto text = std::make_unique<std::ostringstream>();
  // The reference is taken before the move because std::move empties the unique_ptr, while the
  // stream itself lives on inside the card and stays readable for the card's lifetime.
  const std::ostringstream& view = *text;
  card.attach_file(std::move(text));
  return view;
}

TEST(PlotCard, NewCardHasNoFileAndPlotsNothing) {
  c_plot_card card;
  EXPECT_FALSE(card.has_file());
  EXPECT_EQ(card.plot_kind(), 0);
  EXPECT_EQ(card.format(), 0);
  EXPECT_EQ(card.components(), 0);
  EXPECT_EQ(card.variable(), 0);
  EXPECT_FALSE(card.plots_currents());
  EXPECT_FALSE(card.plots_near_field());
  EXPECT_FALSE(card.plots_patterns());
}

TEST(PlotCard, WithoutAFileEveryWriterReturnsQuietly) {
  c_plot_card card;
  // reset_mode alone turns on current plotting with format 1, yet the missing stream keeps every
  // writer silent.
  card.reset_mode();
  EXPECT_TRUE(card.plots_currents());
  EXPECT_EQ(card.format(), 1);
  EXPECT_FALSE(card.has_file());
  EXPECT_NO_THROW(write_one_of_each(card));
  card.set_mode(c_plot_card::near_fields, 2, 0, 0);
  EXPECT_NO_THROW(write_one_of_each(card));
}

TEST(PlotCard, OnlyTheLinesOfTheChosenKindAreWritten) {
  struct Case {
    int kind, format;
    std::string expected;
  };
  // Currents and patterns print each complex value as real then imaginary part, while near fields
  // print magnitude then phase in degrees: {1, 0}, {0, 1} and {-1, 0} become 1/0, 1/90 and 1/180.
  const Case cases[] = {
      {c_plot_card::nothing, 1, ""},
      {c_plot_card::currents, 1, "  1.00000E+00  2.00000E+00  3.00000E+00  4.00000E+00  5.00000E+00  6.00000E+00\n"},
      {c_plot_card::near_fields, 2,
       "  5.00000E-01 -2.50000E-01  2.00000E+00  1.00000E+00     0.000  1.00000E+00    90.000  1.00000E+00   180.000\n"
       "     7  0.00000E+00  0.00000E+00  2.50000E-01  1.00000E-01    90.000     0.000  1.00000E-03      -1       8\n"},
      {c_plot_card::patterns, 1,
       "    90.000    45.000  0.00000E+00  2.00000E+00  1.00000E+00  0.00000E+00    -3.500     2.250     2.500\n"},
  };
  for (const Case& c : cases) {
    c_plot_card card;
    const std::ostringstream& text = attach_text(card);
    card.set_mode(c.kind, c.format, 0, 0);
    write_one_of_each(card);
    EXPECT_EQ(text.str(), c.expected) << "kind " << c.kind;
  }
}

}  // namespace
}  // namespace vorlix
