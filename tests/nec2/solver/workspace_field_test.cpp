// Field workspaces: a routine works only in the workspace it is given, so workspaces used
// alternately on one context give bit for bit the results of one.
#include <gtest/gtest.h>

#include <vector>

#include "tests/nec2/solver/field_fixture.h"

namespace vorlix {
namespace {

using namespace field_test;

// Every field routine at one point, in the given workspace, its results appended.
void all_fields(const nec_context& c, field_workspace& w, const vec& p, std::vector<cdouble>& out) {
  auto keep = [&](int parts) {
    for (const cvec* v : {&w.field_const, &w.field_sine, &w.field_cosine}) {
      if (parts-- == 0) break;
      out.insert(out.end(), v->begin(), v->end());
    }
  };
  c.segment_e_field(w, p[0], p[1], p[2], 0.001, 1);
  keep(3);
  c.segment_h_field(w, p[0], p[1], p[2], 0.0);
  keep(3);
  c.patch_h_field(w, p[0], p[1], p[2]);
  keep(2);
  for (int pass : {1, 2}) {
    w.image_switch = pass;
    c.patch_e_field(w, p[0], p[1], p[2]);
    keep(2);
  }
  field_nine junction;
  c.junction_patch_integral(w, p[0], p[1], p[2], 0.0, 0.6, 0.8, junction);
  out.insert(out.end(), junction.begin(), junction.end());
}

void set_record(field_workspace& w) {
  set_source(w, {0.05, 0.0, 0.1}, {0.48, -0.6, 0.64}, 0.04, 0.001);
  w.src_t1 = {0.6, 0.8, 0.0};
  w.src_t2 = {-0.48, 0.36, 0.8};
}

TEST(FieldWorkspaceTest, TwoWorkspacesUsedAlternatelyGiveTheResultsOfOne) {
  nec_context c;
  ASSERT_EQ(c.ground_grid.fill(10.0, 0.01, 299.8, EngineHost{}), 0);
  set_ground(c, 2, ground_permittivity(10.0, 0.01, 299.8));
  // Points in different grid blocks and both Sommerfeld branches, revisited.
  const std::vector<vec> points{{0.3, 0.2, 0.15}, {0.05, 0.1, 0.3}, {2.0, 0.5, 0.3},  {0.31, 0.2, 0.16},
                                {0.6, -0.4, 0.2}, {0.3, 0.2, 0.15}, {0.05, 0.1, 0.3}, {1.2, 0.1, 0.05}};
  set_record(c);
  std::vector<cdouble> one, alternate;
  for (const vec& p : points) all_fields(c, c, p, one);

  field_workspace other;
  set_record(other);
  for (std::size_t i = 0; i < points.size(); ++i)
    all_fields(c, i % 2 ? other : static_cast<field_workspace&>(c), points[i], alternate);
  ASSERT_EQ(alternate.size(), one.size());
  for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(alternate[i], one[i]) << i;
}

TEST(FieldWorkspaceTest, RoutinesReadTheSourceOfTheirOwnWorkspaceOnly) {
  nec_context c;
  set_ground(c, 0, cdouble(13.0, -20.0));
  set_record(c);
  std::vector<cdouble> expected;
  all_fields(c, c, {0.4, -0.1, 0.2}, expected);
  // The context's own record now describes another source; a workspace with the first
  // record must not see it.
  set_source(c, {1.0, 1.0, 1.0}, {1.0, 0.0, 0.0}, 0.1, 0.002);
  c.src_t1 = {0.0, 1.0, 0.0};
  c.src_t2 = {0.0, 0.0, 1.0};
  field_workspace w;
  set_record(w);
  std::vector<cdouble> got;
  all_fields(c, w, {0.4, -0.1, 0.2}, got);
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace vorlix
