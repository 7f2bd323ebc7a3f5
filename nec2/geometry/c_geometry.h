#pragma once
// The structure the NEC-2 engine computes: straight wire segments and flat surface
// patches, the connections of the segment ends, and the work lists of the current
// basis functions. Built at every preparation, its wires from the model's real wires (the
// one expansion of the structure cards, which the view draws) and its patches from the
// model's records, and owned by the calculation context.
//
// Lengths are metres while the structure is built; scale_to_frequency turns centres,
// lengths, radii and patch data into wavelengths from the unscaled copies made at
// completion. Segments are numbered from 1 wherever a number (not an array index) is
// stored or passed: end links, basis lists, the basis routines' arguments.
//
// Every failing operation fills the engine error record (group and code index the
// engine message table) and returns a negative value; the structure is then
// incomplete and must not be used for a solution.
#include <array>
#include <complex>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/records/antcard.h"
#include "model/wires/coincident_wires.h"
#include "nec2/geometry/engine_error.h"
#include "nec2/geometry/safe_array.h"
#include "nec2/geometry/structure_limit.h"
#include "platform/core/worker_pool.h"

namespace vorlix {

class ANTDEF;
class CRealWires;
struct REALWIRE;
class nec_context;
struct basis_table;

// End-link value of a segment end that touches the centre of patch p: patch_link_base + p.
inline constexpr int patch_link_base = 100000;

// A point or vector (x, y, z).
using point3 = std::array<double, 3>;

class c_geometry {
 public:
  // Failures fill error_record (the record of the calculation context that owns the structure);
  // a copy fills the same record.
  explicit c_geometry(EngineErrorRecord& error_record) : engine_error(error_record) {}

  EngineErrorRecord& engine_error;

  // --- structure -------------------------------------------------------------------
  int segment_count = 0;      // n
  int sym_segment_count = 0;  // np: segments of the first symmetric cell
  safe_array<int> seg_tag;    // segments + patches entries; 0 = no tag
  // End 1 while building; the segment centre after completion.
  safe_array<double> seg_x, seg_y, seg_z;
  safe_array<double> seg_length;  // set at completion
  safe_array<double> seg_radius;
  safe_array<double> seg_x2, seg_y2, seg_z2;           // end 2, metres, never scaled
  safe_array<double> seg_dir_x, seg_dir_y, seg_dir_z;  // end 1 -> end 2, set at completion

  int patch_count = 0;      // m
  int sym_patch_count = 0;  // mp
  // 0 none; -1 rotation about z; 1 plane reflections; 2 including the plane z = 0;
  // multiplied by 3 by a move that rotates about x or y.
  int symmetry = 0;
  safe_array<double> patch_t1_x, patch_t1_y, patch_t1_z;
  safe_array<double> patch_t2_x, patch_t2_y, patch_t2_z;  // normal x t1
  safe_array<double> patch_x, patch_y, patch_z;           // centre
  safe_array<double> patch_area;
  safe_array<double> patch_sign;  // +1 as created, negated by every plane reflection

  int n_plus_m = 0, n_plus_2m = 0, n_plus_3m = 0;  // set at completion

  // Largest equation count (segments + 2 x patches) a build may reach; every generator
  // and transform checks it before its arrays grow.
  int equation_limit = structure_equation_limit();
  // 0 when a structure of that many segments and patches fits equation_limit; else
  // negative with the error record filled (parameter: the limit).
  int check_equation_limit(std::int64_t segments, std::int64_t patches) const;

  // Connection codes per segment end (segments + patches entries): 0 free; the
  // segment's own number: on the ground; +j: joins end 2 (for end 1) or end 1 (for
  // end 2) of segment j; -j: joins the same-numbered end of j; patch_link_base + p:
  // at the centre of patch p.
  safe_array<int> end1_link, end2_link;

  // The junctions of segment ends, found as the connection search closes them: per junction its
  // members (signed: -s end 1, +s end 2 of segment s) as the chain of links runs, from the end of
  // its lowest-numbered segment met first, in the order of those ends; per segment end (index
  // 2 (s - 1) for end 1, + 1 for end 2) its junction, -1 for a free end, a ground end or an end
  // at a patch. The one list the basis functions, the currents and the notes on junctions read.
  std::vector<std::vector<int>> junctions;
  std::vector<int> junction_of_end;
  // The junction at end `end` (-1: end 1, +1: end 2) of segment s (from 1); -1 for none.
  int junction_at(int s, int end) const {
    return junction_of_end[2 * static_cast<std::size_t>(s - 1) + (end > 0 ? 1 : 0)];
  }

  // Two wires in one place, found by complete(): the first segments (0-based) of a later
  // wire and of the earlier wire whose two ends it has, in either order, or along a part
  // of which it lies (SameEnds false); the pair whose later wire comes first; nullopt when
  // there is none. A wire is a run of segments one
  // after another of one tag, each going on in the direction of the one before (a
  // straight wire whatever its segment count; each segment of an arc or helix). The
  // method cannot share a current between two such wires, and a gap on one is shorted by
  // the other.
  std::optional<CoincidentPair> coincident_wires;

  // Segment ends the connection search joins one beside the next rather than at one point: the
  // ends of many segments, each within the joining distance of the next (a thousandth of its
  // segment's length, as the search measures it), so that no one of them lies within a joining
  // distance of all the others (the outer ends of thousands of radials, a few millimetres
  // apart round a circle of some metres). Closing such a junction would pull every end to the
  // mean of all, or the chain does not close at all; the search fails (chained_ends) and sets it.
  struct end_chain {
    int first = 0, second = 0;  // segments (from 1) of two ends next to each other in the chain
    double gap = 0.0;           // m, between those two ends
    double reach = 0.0;         // m, the larger joining distance of the two
    int ends = 0;               // the ends in the chain
    double spread = 0.0;        // m, the farthest of them from the first
  };
  std::optional<end_chain> chained_junction;

  // Basis work lists, shared scratch of the basis routines: basis_count entries in
  // use, capacity max_junction (the longest list any segment can need, so the
  // routines never grow them during a solution, in whatever order they run).
  int basis_count = 0;
  int max_junction = 1;
  safe_array<int> basis_segment;                 // segment numbers from 1
  safe_array<double> basis_a, basis_b, basis_c;  // constant, sine, cosine coefficients

  // Per real wire of the last build: the structure's segments [first, end) (from 0) it made,
  // none for a wire that is not calculated, and the segments the model counts on it
  // (record_place.h), which a taper set's cut may differ from.
  struct real_wire_span {
    int first = 0;
    int end = 0;
    int counted = 0;
  };
  std::vector<real_wire_span> real_wire_segments;

  // Unscaled (metre) copies made at completion; the sources of every frequency scaling.
  safe_array<double> base_x, base_y, base_z, base_length, base_radius;
  safe_array<double> base_patch_x, base_patch_y, base_patch_z, base_patch_area;

  // --- build (c_geometry.cpp) -------------------------------------------------------
  // Rebuilds the whole structure from the model and its real wires (those BuildRealWires
  // made from it): the segments of every enabled real wire in their order (a straight wire
  // cut as its record or taper set says, an arc or helix piece one segment), the patches of
  // the patch records moved and copied by the GM, GR and GX cards, then the added height,
  // and completes it. The element records are walked in order for what the structure takes
  // from them beyond the wires: the checks of their values, the size limit, the symmetry
  // of GR and GX copies and the patches. 0, or negative with the error record filled (a
  // record's failure names its element index). The model is not changed.
  int build_from_model(nec_context& context, const ANTDEF& model, const CRealWires& wires);
  // The record with that index (nothing else is read from it).
  static const ANTCARD& read_model_card(const ANTDEF& model, int index);
  // Finds the connections, closes the junctions, finds coincident_wires and sets the
  // segment centres, lengths and directions. The result of connect_segments, or negative.
  int complete(nec_context& context, int ground_flag, int plot_flag);
  // Sets the scaled arrays for a frequency in MHz from the unscaled copies.
  void scale_to_frequency(double frequency_mhz);

  // --- generators (geometry_wires.cpp) ------------------------------------------------
  // Straight wire of segments segments; length_ratio grades the segment lengths,
  // radius_ratio the radii. 0, or negative for a segment count below 1. Generators append;
  // the build resets the symmetry where a record makes new structure.
  int add_wire(int tag, int segments, double x1, double y1, double z1, double x2, double y2, double z2, double radius,
               double length_ratio, double radius_ratio);
  // Wire of a taper set: one run of equal segments per piece (records with the ANTCARD
  // layout: I1 tag, I2 segments, F1..F6 ends, F7 radius), end to end. 0, or negative
  // for a piece with fewer than 1 segment.
  int add_taper_pieces(std::span<const ANTCARD> pieces);
  // A wire (a GW record) whose radius names a taper set, in the pieces the model's taper
  // segmentation gives; negative (no description of the taper) when the model holds no
  // such set.
  int add_taper_wire(const ANTDEF& model, const ANTCARD& wire);
  // The segments of real wire index of wires: a straight wire as its segment count says,
  // graded by the GC record after its element when its radius is 0, or in the pieces of its
  // taper set; an arc or helix piece one segment. 0, or negative (a failure names the
  // wire's element).
  int add_real_wire(const ANTDEF& model, const CRealWires& wires, int index);

  // --- transforms (geometry_transforms.cpp) -----------------------------------------
  // A GM card: rotates (radians; about x, then y, then z) and translates every patch, in
  // place or as copies; the wires' moves and copies come with the real wires. Checks that a
  // first tag above 0 names a segment and keeps the symmetry's record. 0, or the negative
  // result of the tag lookup or of the size limit.
  int move_copy(double rot_x, double rot_y, double rot_z, double dx, double dy, double dz, int first_tag, int copies);
  // A GR or GX card: mirror_x < 0: count copies in a full turn about z. Otherwise mirror
  // copies in the planes x = 0, y = 0, z = 0 whose flags are non-zero. Records the symmetry
  // (the segments and patches present are the cell), checks the size the copies give and
  // makes the patches' copies; the wires' copies come with the real wires. 0, or negative.
  int mirror_rotate(int mirror_x, int mirror_y, int mirror_z, int count);
  // Raises every segment and patch by dz metres (the added height).
  void raise(double dz);

  // --- patches (patches.cpp) ---------------------------------------------------------
  // nx = 0: one patch of shape 1 (centre, normal angles, area), 2 (parallelogram), 3
  // (triangle) or 4 (quadrilateral); nx > 0: an nx x ny grid (shape then holds ny).
  // 0, or negative for a warped quadrilateral or a degenerate patch.
  int add_patch(int nx, int shape, const point3& corner1, const point3& corner2, const point3& corner3,
                const point3& corner4);

  // --- wires in one place (coincident_wires.cpp) -------------------------------------
  // coincident_wires of the structure, before its segment centres are set: the ends that
  // meet have been closed exactly.
  std::optional<CoincidentPair> find_coincident_wires() const;

  // --- connections and basis functions (connections*.cpp) ---------------------------
  // The structure's segment (from 1) that holds the centre of the model's segment `segment`
  // (from 1) of real wire real_wire; 0 when the structure holds no such segment.
  int structure_segment(int real_wire, int segment) const;
  // The number of the m-th segment tagged tag; m itself for a tag of 0 or less.
  // Negative on failure.
  int segment_number(int tag, int m) const;
  int connect_segments(int ground_flag);
  // True when two segments that continue one another at a junction (in a nearly straight
  // line, as tubes of a tapered element do) differ in radius; after completion. The
  // method's current basis takes no account of such a step, so its results are
  // unreliable. Wires that meet at an angle may differ freely.
  bool has_radius_step() const;
  // Terms of segment k's (from 1) basis function, from its scaled length and radius.
  struct segment_terms {
    double sn, cs, sd, cd, omc, aj, xxi;
  };
  // The terms of every segment (k - 1 for segment k). A routine below given them reads them
  // there; given none, it computes a segment's terms (a sine, a cosine, a logarithm) at each
  // visit. A junction of m members visits each member m times per basis function.
  std::vector<segment_terms> all_terms() const;
  using terms_table = std::span<const segment_terms>;

  // TBF: every basis function that reaches segment i. 0, or -1 on a broken chain.
  int segment_basis(int i, int end_cap, terms_table terms = {});
  // TRIO: the components on segment j of every basis function reaching it. 0 or -1. Given the
  // table of the summed junctions (build_basis_table), the members of a summed junction at j's
  // ends are left out of the list, j's own component never, and the functions that meet a
  // summed junction take their scale from the table: no routine walks such a junction.
  int junction_basis(int j, terms_table terms = {}, const basis_table* summed = nullptr);
  // SBF: coefficients on segment target of the basis function of segment i. 0 or -1.
  int basis_coefficients(int i, int target, double& a, double& b, double& c, terms_table terms = {}) const;
  // The scale of the basis function of segment i (end cap on): its parts on the segments of the
  // junction at end 1 are the parts walk_end gives times qm, those at end 2 times (-qp, qp, -qp);
  // its own sine and cosine coefficients are b and c (its constant -1). 0, or -1 on a broken
  // chain.
  struct basis_scale {
    double qm = 0.0, qp = 0.0, b = 0.0, c = 0.0;
  };
  // What the walk through the junction at one end of a segment gives: the members met and the
  // charge sum.
  struct end_walk {
    int met = 0;
    double sum = 0.0;
  };
  // The scale, from the walks of ends 1 and 2, or from what they would give where known.
  int scale_of(int i, basis_scale& scale, terms_table terms = {},
               const std::array<std::optional<end_walk>, 2>& known = {}) const;
  // The charge term one member adds to a walk's sum.
  static double charge_term(const segment_terms& t) { return t.omc / t.sd * t.aj; }
  // SBF from the function's scale: only the ends not skipped are walked, so a skipped end's
  // junction must hold neither target nor i's image. 0 or -1.
  int scaled_coefficients(int i, int target, const basis_scale& q, bool skip_end1, bool skip_end2, double& a, double& b,
                          double& c, terms_table terms) const;
  // The list segment_basis (end cap on) gives, from the function's scale (scale_of), without
  // its parts on the members of the junction at end 1 (skip_end1) or end 2 (skip_end2): where
  // those are summed, the walk of every member from every member is not made. 0, or -1 on a
  // broken chain.
  int listed_basis(int i, const basis_scale& scale, bool skip_end1, bool skip_end2, terms_table terms = {});
  // The part (a, b, c) a basis function's walk gives a member of one of its junctions: member,
  // the member's end at the junction and the end of the function's own segment there
  // (-1: end 1, +1: end 2); before the function's scale.
  static std::array<double, 3> junction_part(const segment_terms& member, int member_end, int own_end);
  // From the solution vector (n + 2m values in use, room for n + 3m): per-segment
  // coefficients (real and imaginary parts of the constant, sine and cosine terms),
  // the current-slope-discontinuity sources added, the segment centre currents written
  // back into the vector and the patch currents turned into x, y, z. The basis functions are
  // those of table (the fill's, of this structure at this frequency): the parts a summed
  // junction's members give one another are summed once per junction. Between basis functions,
  // once per so much work, it asks go_on whether to carry on. 0; -1 on a broken chain; -2 when
  // go_on said no (the vector then holds no currents).
  int current_coefficients(double wavelength, safe_array<std::complex<double>>& currents, safe_array<double>& air,
                           safe_array<double>& aii, safe_array<double>& bir, safe_array<double>& bii,
                           safe_array<double>& cir, safe_array<double>& cii,
                           const safe_array<std::complex<double>>& source_voltages, int source_count,
                           const safe_array<int>& source_segments, const basis_table& table, PollRef go_on);
  // A current-slope-discontinuity source of the given voltage at end 1 of segment g:
  // the basis function of g taken as free at end 1 (left in the basis work lists, the
  // link restored) and the amplitude the source drives through it. 0; -1 when the basis
  // fails; -2 when the segment is too short for its radius to carry such a source.
  int slope_source_basis(int g, std::complex<double> voltage, double wavelength, std::complex<double>& amplitude);

  // --- far field of the patches (nec2/solver/far_field.cpp) ----------------------------
  // K4 (c.u u - C) of C = sum of exp(j 2 pi u.p) A J over the patches, for the direction
  // (ux, uy, uz) (uz mirrored for the image) and the patch currents (x, y, z per patch).
  std::array<std::complex<double>, 3> patch_far_field(double ux, double uy, double uz,
                                                      std::span<const std::complex<double>> patch_currents) const;

 private:
  segment_terms terms_of(int k) const;
  segment_terms term(int k, terms_table terms) const { return terms.empty() ? terms_of(k) : terms[k - 1]; }
  // Walks the junction at end (-1: end 1, +1: end 2) of segment i, calling
  // visit(segment, a, b, c) per segment met and accumulating the charge sum. The number
  // of entries met, or -1 when the chain does not return to i.
  template <typename Visit>
  int walk_end(int i, int end, double& sum, Visit&& visit, terms_table terms) const;
  // The scale of a basis function whose segment has terms t, with na parts and charge sum p
  // at end 1, nb parts and charge sum s at end 2, and end-cap factor x.
  static basis_scale scale_from(const segment_terms& t, int na, double p, int nb, double s, double x);
  // TRIO's list of the members of the junction at end e of segment j: each member's
  // coefficients on j, in the chain's order; met counts the members of both ends. 0 or -1.
  int list_junction(int j, int e, int& met, terms_table terms, const basis_table* summed);
  // j's coefficients on target, from the table's scale where j meets a summed junction.
  int coefficients_on(int j, int target, double& a, double& b, double& c, terms_table terms,
                      const basis_table* summed) const;
  void append_basis(int segment, double a, double b, double c);
  // Scales the parts now listed (the first na at end 1, the rest at end 2) by q and appends
  // segment i's own.
  void scale_basis(int i, int na, const basis_scale& q);
  int link_of(int segment, int end) const { return end < 0 ? end1_link[segment - 1] : end2_link[segment - 1]; }
  void set_link(int segment, int end, int value) { (end < 0 ? end1_link : end2_link)[segment - 1] = value; }

  // connections.cpp
  // The distance within which the connection search joins an end of segment index k to
  // another end: a thousandth of the segment's length.
  double joining_distance(int k) const;
  int search_ends(int ground_flag);
  void make_links_mutual();
  // The chain the ends of a junction's members (signed as in junctions, in the walk's order,
  // any repeated) make; nullopt when one of them lies within a joining distance of every other
  // (the larger of the two ends').
  std::optional<end_chain> find_end_chain(std::span<const int> members) const;
  // patch_links.cpp: links each segment end at a patch centre to the patch (the first end of
  // the segments in order that no patch has taken) and cuts the patch into four quarters in
  // its place, the later patches after them; a wire may end on a quarter after the first.
  // 0, or negative (too_many_equations, extra the equation count the cut gives) when the
  // patches cut would exceed equation_limit, the structure then left as it was.
  int link_patches();
  int close_junctions();
  // geometry_wires.cpp: appends segments (returns the first new index, or negative when
  // the structure would exceed its limit).
  int begin_segments(int added);
  void resize_segment_arrays(int n);
  void reset_symmetry();
  // geometry_transforms.cpp
  void resize_patch_arrays(int m);
  void copy_patch(int from, int to);
  // c_geometry.cpp
  int check_segment_data() const;
};

}  // namespace vorlix
