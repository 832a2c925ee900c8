// Phase-portrait analysis: see phase_analysis.h. The fields are evaluated in
// float through the integrators' formulas and handed out in double; derivatives
// are central differences over the float-rounded steps, extrapolated once.
#include "analysis/phase_analysis.h"

#include <algorithm>
#include <cmath>

#include "integration/closed_form.h"
#include "integration/equation15.h"
#include "integration/equation_records.h"
#include "integration/rhs.h"

namespace {

// Describes the phase plane of equation n from the parameters and region bounds held in `origin`,
// which is read afresh on each call, so `origin` must be loaded first. The base is field, which
// evaluates one smooth piece; switching_of tells where two pieces meet. jacobian differences
// field, newton uses both to find roots, and find_equilibria filters those roots and has classify
// name them. find_rest_zones compares the two pieces along the switching line. measure_run works
// on logged points and on zones found beforehand, and print_analysis runs both searches and writes
// them as CSV.
constexpr double two_pi = 6.283185307179586;

float par(int i) {
    return origin.current_param[i];
}

double range_x() {
    return double(origin.maxX) - double(origin.minX);
}
double range_y() {
    return double(origin.maxY) - double(origin.minY);
}

bool finite2(double a, double b) {
    return std::isfinite(a) && std::isfinite(b);
}

// d/dx and d/dy of the field of one piece, (4 D(h) - D(2h)) / 3 on each axis.
bool jacobian(int n, int p, double x, double y, double J[2][2]) {
    // The steps are large, 0.2 % of the region, because field rounds to float and a tiny
    // difference would drown in that rounding. A range of 10 gives h = 0.02 and 2h = 0.04.
    const double hs[2] = {2e-3 * range_x(), 2e-3 * range_y()};
    for (int axis = 0; axis < 2; ++axis) {
        double d[2][2]; // [step][component]
        for (int k = 0; k < 2; ++k) {
            const double h = hs[axis] * (k + 1);
            double c0 = axis == 0 ? x : y;
            // field rounds its arguments to float, so the quotient must divide by the distance
            // between the rounded points, not by 2h.
            double up = double(float(c0 + h)), down = double(float(c0 - h));
            double f1[2], f0[2];
            bool ok =
                axis == 0
                    ? field(n, p, up, y, &f1[0], &f1[1]) && field(n, p, down, y, &f0[0], &f0[1])
                    : field(n, p, x, up, &f1[0], &f1[1]) && field(n, p, x, down, &f0[0], &f0[1]);
            // The points coincide when the step is lost in a coordinate that is large beside the
            // region; dividing would then fail. Samples past the switching line still use the
            // formula of piece p, so the two pieces never mix in a derivative.
            if (!ok || up == down) return false;
            d[k][0] = (f1[0] - f0[0]) / (up - down);
            d[k][1] = (f1[1] - f0[1]) / (up - down);
        }
        // The error of a central difference grows as h squared, so this combination cancels it.
        // For x^3 at x = 1 with h = 0.1 the two steps give 3.01 and 3.04, and (12.04 - 3.04) / 3 =
        // 3.
        for (int c = 0; c < 2; ++c)
            J[c][axis] = (4 * d[0][c] - d[1][c]) / 3;
    }
    return std::isfinite(J[0][0]) && std::isfinite(J[0][1]) && std::isfinite(J[1][0]) &&
           std::isfinite(J[1][1]);
}

bool in_piece(int n, int p, double x, double y) {
    const switching s = switching_of(n);
    if (s.kind == switching::none) return true;
    const double v = s.kind == switching::y_line ? y : x;
    const double tol = 1e-6 * (s.kind == switching::y_line ? range_y() : range_x());
    // On a continuous line both pieces accept a point within the tolerance, and find_equilibria
    // drops the second copy. On a discontinuous line neither piece accepts it: such points are
    // left to find_rest_zones.
    if (s.continuous) return p == 0 ? v <= s.at + tol : v >= s.at - tol;
    return p == 0 ? v < s.at - tol : v > s.at + tol;
}

int piece_count(int n) {
    return switching_of(n).kind == switching::none ? 1 : 2;
}

// Newton's method on piece p from (x, y); true with the root when it converged
// to a point of the (slightly widened) region.
bool newton(int n, int p, double* px, double* py, double fsx, double fsy) {
    double x = *px, y = *py;
    const double rx = range_x(), ry = range_y();
    double step = 0;
    for (int it = 0; it < 60; ++it) {
        double fx, fy, J[2][2];
        if (!field(n, p, x, y, &fx, &fy) || !jacobian(n, p, x, y, J)) return false;
        const double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
        // Written as a negated comparison so that a NaN determinant is refused too.
        if (!(std::fabs(det) > 1e-300)) return false;
        // Cramer's rule for J (dx, dy) = -(fx, fy).
        double dx = (-fx * J[1][1] + fy * J[0][1]) / det;
        double dy = (-J[0][0] * fy + J[1][0] * fx) / det;
        // Steps are kept within half the region.
        const double shrink =
            std::max({1.0, std::fabs(dx) / (0.5 * rx), std::fabs(dy) / (0.5 * ry)});
        // Both components are divided by the same factor, which keeps the direction. A dx of twice
        // the range gives a factor of 4 and becomes half the range.
        dx /= shrink;
        dy /= shrink;
        x += dx;
        y += dy;
        if (!finite2(x, y)) return false;
        // An iterate may wander up to one region width outside and still come back; the caller
        // discards roots that end outside.
        if (x < origin.minX - rx || x > origin.maxX + rx || y < origin.minY - ry ||
            y > origin.maxY + ry)
            return false;
        step = std::max(std::fabs(dx) / rx, std::fabs(dy) / ry);
        // Float rounding in field can keep the step above this limit, so running through all 60
        // rounds is no failure in itself; the looser test after the loop decides.
        if (step < 1e-12) break;
    }
    double fx, fy;
    if (!field(n, p, x, y, &fx, &fy)) return false;
    // The residual is measured against fsx and fsy, the caller's field scales, so the test does
    // not depend on the units of the equation. On failure *px and *py keep the seed.
    if (step > 1e-5 || std::fabs(fx) / fsx + std::fabs(fy) / fsy > 1e-4) return false;
    *px = x;
    *py = y;
    return true;
}

// Turns a root such as 3e-9, or a negative zero, into a plain 0. The limit follows the range: for
// a range of 10 it is 1e-6.
double snap_zero(double v, double range) {
    return std::fabs(v) < 1e-7 * range ? 0.0 : v;
}

} // namespace

// The single source for the pieces: piece_count, piece_at, in_piece and find_rest_zones all follow
// it, so an equation added here must also have both pieces in field. For 13 and 15 the line sits
// at parameter 6 and moves with it.
switching switching_of(int n) {
    switch (n) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 9:
    case 10:
        return {switching::y_line, 0.0, false};
    case 7:
    case 8:
    case 12:
        return {switching::y_line, 0.0, true};
    case 13:
        return {switching::y_line, double(par(6)), false};
    case 15:
        return {switching::x_line, double(par(6)), true};
    default:
        return {switching::none, 0.0, true};
    }
}

// A point exactly on the line counts as piece 1.
int piece_at(int n, double x, double y) {
    const switching s = switching_of(n);
    if (s.kind == switching::none) return 0;
    return (s.kind == switching::y_line ? y : x) < s.at ? 0 : 1;
}

// The piece is the caller's choice and is not checked against (x, y); newton and jacobian rely on
// this to carry a formula across the line. An equation number outside 1 to 15 returns false with
// the outputs untouched, while a value that is not finite is written and then reported by false.
bool field(int n, int piece, double x, double y, double* fx, double* fy) {
    const float xf = float(x), yf = float(y);
    const float a = par(0), b = par(1), c = par(2), e = par(4), g = par(6);
    float u = 0, v = 0;
    switch (n) {
    case 1:
    case 3:
    case 5:
    case 13: {
        // x'' + a x' + c x = c eta, eta constant on each side of the switching line
        // (the relative velocity negative below it).
        const float eta = closed_form_eta(n, piece == 0 ? -1.0f : 1.0f, c);
        // For nonzero c this piece has its equilibrium at x = eta, y = 0. It counts only if it
        // lies on the piece's own side of the line.
        u = yf;
        v = -a * yf - c * (xf - eta);
        break;
    }
    case 15:
        // Left of the line the two components are uncoupled: for positive a and c, x grows at rate
        // a and y decays at rate c.
        if (piece == 0) {
            u = a * xf;
            v = -c * yf;
        } else {
            u = function_15_1(xf, yf, a, b, g);
            v = function_15_2(xf, yf, c, e, g);
        }
        break;
    default: {
        // Keeps the index into rhs_table within the equation numbers.
        if (n < 1 || n > 15) return false;
        const rhs_set& r = rhs_table[n];
        // The sign is the opposite of the one passed to closed_form_eta above. Equations without a
        // switching line have piece 0 only and so get +1.
        const float h = piece == 0 ? 1.0f : -1.0f; // +1 while y < 0
        u = r.scheme == level_following ? r.fx_lf(xf, yf) : r.fx_eb(yf);
        v = r.fy(xf, yf, h);
        break;
    }
    }
    *fx = u;
    *fy = v;
    return finite2(*fx, *fy);
}

bool field_at(int n, double x, double y, double* fx, double* fy) {
    return field(n, piece_at(n, x, y), x, y, fx, fy);
}

// Reads only e->j and fills the remaining fields except x and y, working from trace and
// determinant. The tolerances scale with the square of the largest entry, as det and disc do, so
// multiplying the whole matrix by a factor does not change the type.
void classify(equilibrium* e) {
    const double(&J)[2][2] = e->j;
    const double tr = J[0][0] + J[1][1];
    const double det = J[0][0] * J[1][1] - J[0][1] * J[1][0];
    const double norm = std::max(
        {std::fabs(J[0][0]), std::fabs(J[0][1]), std::fabs(J[1][0]), std::fabs(J[1][1]), 1e-300});
    e->omega = e->period = e->decrement = 0;
    e->im[0] = e->im[1] = 0;
    // One eigenvalue is zero within the tolerance, so the other equals the trace. An all-zero
    // matrix ends here too.
    if (std::fabs(det) <= 1e-6 * norm * norm) {
        e->type = eq_type::degenerate;
        e->re[0] = 0;
        e->re[1] = tr;
        return;
    }
    double disc = tr * tr - 4 * det;
    // Nearly equal real roots would otherwise turn into a focus with a tiny omega and a huge
    // period. For J = {{-1, 0}, {0, -1}} disc is 0 and both roots are -1: a stable node.
    if (std::fabs(disc) <= 1e-6 * norm * norm) disc = 0;
    if (disc >= 0) {
        const double r = std::sqrt(disc);
        e->re[0] = (tr - r) / 2;
        e->re[1] = (tr + r) / 2;
        e->type = det < 0  ? eq_type::saddle
                  : tr < 0 ? eq_type::stable_node
                           : eq_type::unstable_node;
        return;
    }
    // disc is negative here, so det is positive and its root below is real.
    const double w = std::sqrt(-disc) / 2;
    e->omega = w;
    e->period = two_pi / w;
    e->im[0] = w;
    e->im[1] = -w;
    // A differenced Jacobian seldom has a trace of exactly 0, so a small one counts as none. J =
    // {{0, 1}, {-4, 0}} has det 4 and omega 2; with it a trace up to 0.002 in size is still a
    // centre.
    if (std::fabs(tr) <= 1e-3 * std::sqrt(det)) {
        e->type = eq_type::centre;
        e->re[0] = e->re[1] = 0;
        return;
    }
    e->re[0] = e->re[1] = tr / 2;
    // The logarithm of the ratio of two swings one period apart. J = {{0, 1}, {-4, -0.4}} gives
    // omega 1.99, period 3.157 and decrement 0.2 * 3.157 = 0.63; an unstable focus gets a negative
    // one.
    e->decrement = -tr / 2 * e->period;
    e->type = tr < 0 ? eq_type::stable_focus : eq_type::unstable_focus;
}

std::vector<equilibrium> find_equilibria(int n) {
    std::vector<equilibrium> found;
    const double rx = range_x(), ry = range_y();
    // The negated tests also catch NaN bounds; an empty or reversed region yields an empty list.
    if (!(rx > 0) || !(ry > 0) || !finite2(rx, ry)) return found;
    constexpr int nx = 16, ny = 12;
    for (int p = 0; p < piece_count(n); ++p) {
        // Field scale over the seeds, for the residual test.
        double fsx = 1e-30, fsy = 1e-30;
        // The scales start above zero, so newton can divide by them even where the field vanishes
        // at every seed. Seeds where the field fails are passed over.
        for (int i = 0; i <= nx; ++i)
            for (int k = 0; k <= ny; ++k) {
                double fx, fy;
                if (field(n, p, origin.minX + rx * i / nx, origin.minY + ry * k / ny, &fx, &fy)) {
                    fsx = std::max(fsx, std::fabs(fx));
                    fsy = std::max(fsy, std::fabs(fy));
                }
            }
        for (int i = 0; i <= nx; ++i)
            for (int k = 0; k <= ny; ++k) {
                double x = origin.minX + rx * i / nx, y = origin.minY + ry * k / ny;
                if (!newton(n, p, &x, &y, fsx, fsy)) continue;
                x = snap_zero(x, rx);
                y = snap_zero(y, ry);
                const double tx = 1e-6 * rx, ty = 1e-6 * ry;
                // The margin keeps an equilibrium that lies on the region's edge and came out a
                // rounding error beyond it.
                if (x < origin.minX - tx || x > origin.maxX + tx || y < origin.minY - ty ||
                    y > origin.maxY + ty)
                    continue;
                // newton follows the formula of piece p everywhere, so its root may lie on the
                // other piece's side, where that formula does not apply.
                if (!in_piece(n, p, x, y)) continue;
                bool dup = false;
                // Many of the 17 x 13 seeds reach the same root. On a continuous line the root of
                // piece 1 is also dropped if piece 0 gave it, so the Jacobian kept is that of
                // piece 0.
                for (const equilibrium& q : found)
                    if (std::fabs(q.x - x) <= 1e-4 * rx && std::fabs(q.y - y) <= 1e-4 * ry)
                        dup = true;
                if (dup) continue;
                equilibrium e{};
                e.x = x;
                e.y = y;
                if (!jacobian(n, p, x, y, e.j)) continue;
                classify(&e);
                found.push_back(e);
            }
    }
    std::sort(found.begin(), found.end(), [](const equilibrium& a, const equilibrium& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    return found;
}

// Walks the switching line from left to right and cuts it into stretches of equal state. Equations
// with a continuous line, and lines outside the region, give no zones.
std::vector<rest_zone> find_rest_zones(int n) {
    std::vector<rest_zone> zones;
    const switching s = switching_of(n);
    if (s.kind != switching::y_line || s.continuous) return zones;
    const double ys = s.at, x0 = origin.minX, rx = range_x();
    if (!(rx > 0) || !std::isfinite(rx) || ys < origin.minY || ys > origin.maxY) return zones;
    // 1: the field meets the line from both sides, 2: it leaves it to both sides.
    auto state = [&](double x) {
        double u, below, above;
        if (!field(n, 0, x, ys, &u, &below) || !field(n, 1, x, ys, &u, &above)) return 0;
        // The test uses y' on each side: 3 below and -1 above push the point back to the line,
        // which gives 1. Two zero forces count as 1 as well, and a field that is not finite gives
        // 0.
        if (below >= 0 && above <= 0) return 1;
        if (below <= 0 && above >= 0 && !(below == 0 && above == 0)) return 2;
        return 0;
    };
    constexpr int samples = 2000;
    // A change of state between lo and hi (the state at lo s_lo), found by bisection.
    auto edge = [&](double lo, double hi, int s_lo) {
        for (int i = 0; i < 50; ++i) {
            double mid = (lo + hi) / 2;
            (state(mid) == s_lo ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    };
    // The force of either side changes its sign where the state changes: between
    // two samples, each root of a side's force is a change of state when the state
    // on its two sides differs, so a zone narrower than the samples (both of its
    // ends between the same two samples) is found as well.
    auto changes_between = [&](double xp, double x, int s_xp,
                               std::vector<std::pair<double, int>>* out) {
        std::vector<double> roots;
        // Each side contributes at most one root per interval, and only when its force has
        // different signs at the two samples.
        for (int piece : {0, 1}) {
            double u, f0, f1;
            if (!field(n, piece, xp, ys, &u, &f0) || !field(n, piece, x, ys, &u, &f1) ||
                (f0 < 0) == (f1 < 0))
                continue;
            double lo = xp, hi = x;
            for (int i = 0; i < 50; ++i) {
                const double mid = (lo + hi) / 2;
                double fm;
                field(n, piece, mid, ys, &u, &fm);
                ((fm < 0) == (f0 < 0) ? lo : hi) = mid;
            }
            roots.push_back((lo + hi) / 2);
        }
        std::sort(roots.begin(), roots.end());
        int cur = s_xp;
        for (size_t k = 0; k < roots.size(); ++k) {
            const double next = k + 1 < roots.size() ? roots[k + 1] : x;
            // The state is taken midway between neighbouring roots, because at a root itself one
            // force is about zero and rounding would decide. With state 0 at xp and x and a zone
            // from 1.0002 to 1.0004 between them, the output is (1.0002, 1) and (1.0004, 0).
            const int after = k + 1 < roots.size() ? state((roots[k] + next) / 2) : state(x);
            if (after != cur) out->push_back({roots[k], after});
            cur = after;
        }
        // A change the roots did not show (a force not finite somewhere).
        if (cur != state(x)) out->push_back({edge(xp, x, cur), state(x)});
    };
    // prev, start and start_clipped describe the stretch still open; it becomes a zone only when
    // close_zone is called on it.
    int prev = state(x0);
    double start = x0;
    bool start_clipped = true;
    auto close_zone = [&](double cut, bool clipped) {
        if (prev == 0) return;
        rest_zone z{};
        z.x1 = snap_zero(start, rx);
        z.x2 = snap_zero(cut, rx);
        z.y = ys;
        z.attracting = prev == 1;
        z.moving = ys != 0;
        z.clipped1 = start_clipped;
        z.clipped2 = clipped;
        zones.push_back(z);
    };
    for (int i = 1; i <= samples; ++i) {
        const double x = x0 + rx * i / samples, xp = x0 + rx * (i - 1) / samples;
        std::vector<std::pair<double, int>> changes;
        changes_between(xp, x, prev, &changes);
        for (const auto& c : changes) {
            // The old stretch must be closed before start and prev change, since close_zone reads
            // both.
            close_zone(c.first, false);
            start = c.first;
            start_clipped = false;
            prev = c.second;
        }
    }
    // The last stretch has no change to end it and is cut by the region's right edge.
    close_zone(x0 + rx, true);
    for (rest_zone& z : zones) {
        // Oscillation about the right end: the piece whose force vanishes there.
        double u, below, above;
        if (!field(n, 0, z.x2, ys, &u, &below) || !field(n, 1, z.x2, ys, &u, &above)) continue;
        equilibrium e{};
        // At the end of a zone the force of one side passes through zero, so the smaller force
        // tells which piece the body would swing in. Where this fails, or the type is no focus or
        // centre, omega and period stay 0.
        if (!jacobian(n, std::fabs(below) <= std::fabs(above) ? 0 : 1, z.x2, ys, e.j)) continue;
        classify(&e);
        z.omega = e.omega;
        z.period = e.period;
    }
    return zones;
}

first_integral first_integral_at(int n, double x, double y) {
    const double a = par(0), b = par(1), c = par(2), d = par(3), e = par(4), g = par(6);
    first_integral r{false, false, 0};
    switch (n) {
    case 5:
    case 6:
        // The damping must be exactly zero; any other value makes the quantity drift along a
        // trajectory.
        if (a != 0) return r;
        r.exists = r.defined = true;
        // Constant along x' = y, y' = -c x - d x^2, with d taken as 0 for equation 5. With c = 4,
        // d = 3, x = 1 and y = 2, equation 5 gives 4 + 4 = 8 and equation 6 gives 6 + 4 = 10.
        r.value = (c * x + (n == 6 ? d * 2 / 3 : 0) * x * x) * x + y * y;
        return r;
    case 11:
    case 12:
        if (a != 0 || (n == 12 && b != 0)) return r;
        r.exists = r.defined = true;
        // The pendulum's energy, doubled: constant along x' = y, y' = -c sin x.
        r.value = y * y - 2 * c * std::cos(x);
        return r;
    case 14:
    case 15:
        if (n == 15 && g != 0) return r;
        if (!(a > 0 && b > 0 && c > 0 && e > 0)) return r;
        r.exists = true;
        // The logarithms need both coordinates positive, so elsewhere the integral exists but has
        // no value at this point.
        if (!(x > 0 && y > 0)) return r;
        r.defined = true;
        // Shifted so that it is 0 at the equilibrium x = c / e, y = a / b and positive elsewhere
        // in the quadrant. With all four parameters 1, the point (2, 1) gives ln 0.5 + 2 - 1 =
        // 0.307.
        r.value = c * (std::log(c / (e * x)) + e * x / c - 1) +
                  a * (std::log(a / (b * y)) + b * y / a - 1);
        return r;
    default:
        return r;
    }
}

// The tests run from the most specific to the least: rest, then settled, then crossings of a
// section. The first two return with period, amplitude and crossings at 0. The points must be in
// order of time.
run_measure measure_run(const std::vector<logged_point>& pts, const std::vector<rest_zone>& zones,
                        double px, double py) {
    run_measure m{run_measure::not_periodic, 0, 0, 0};
    if (pts.empty()) return m;
    const logged_point& last = pts.back();
    for (const rest_zone& z : zones)
        if (z.attracting && !z.moving && std::fabs(last.y - z.y) <= py / 2 && last.x >= z.x1 - px &&
            last.x <= z.x2 + px) {
            m.kind = run_measure::at_rest;
            return m;
        }
    // Stays within a pixel over the last tenth of its time (20 points at least).
    {
        const float t_end = last.t, t_from = pts.front().t + 0.9f * (last.t - pts.front().t);
        float lx = last.x, hx = last.x, ly = last.y, hy = last.y;
        size_t count = 0;
        // Goes back from the end until it has both left the last tenth and seen 20 points. For a
        // run from t = 0 to 50 it covers t >= 45, or more if that holds too few points.
        for (size_t i = pts.size(); i-- > 0 && (pts[i].t >= t_from || count < 20);) {
            lx = std::min(lx, pts[i].x), hx = std::max(hx, pts[i].x);
            ly = std::min(ly, pts[i].y), hy = std::max(hy, pts[i].y);
            ++count;
        }
        if (count >= 20 && hx - lx <= px && hy - ly <= py && t_end > pts.front().t) {
            m.kind = run_measure::settled;
            return m;
        }
    }
    // Section x = middle of the swing over the second half of the run, crossed upwards.
    float lo = pts[pts.size() / 2].x, hi = lo, all_lo = pts[0].x, all_hi = pts[0].x;
    // The section comes from the second half only, so a large first swing does not shift it; the
    // whole run's extent serves the jump test.
    for (size_t i = 0; i < pts.size(); ++i) {
        all_lo = std::min(all_lo, pts[i].x), all_hi = std::max(all_hi, pts[i].x);
        if (i >= pts.size() / 2) lo = std::min(lo, pts[i].x), hi = std::max(hi, pts[i].x);
    }
    if (!(hi - lo > px)) return m;
    const double xc = (double(lo) + hi) / 2, jump = 0.5 * (double(all_hi) - all_lo);
    std::vector<double> times, ys;
    std::vector<size_t> at;
    float y_lo = pts[0].y, y_hi = pts[0].y;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        y_lo = std::min(y_lo, pts[i].y), y_hi = std::max(y_hi, pts[i].y);
        const double x0 = pts[i].x, x1 = pts[i + 1].x;
        // The half-open test counts a point lying exactly on the section once and keeps the
        // divisor below positive. A rise of more than half the whole swing between neighbouring
        // points is not counted as a crossing.
        if (x0 < xc && xc <= x1 && x1 - x0 <= jump) {
            // Linear interpolation: from x = -1 at t = 2.0 to x = 3 at t = 2.4, a section at 0
            // gives q = 0.25 and time 2.1.
            const double q = (xc - x0) / (x1 - x0);
            times.push_back(pts[i].t + q * (double(pts[i + 1].t) - pts[i].t));
            ys.push_back(pts[i].y + q * (double(pts[i + 1].y) - pts[i].y));
            at.push_back(i);
        }
    }
    m.crossings = int(times.size());
    if (times.size() < 2) return m;
    // Turn k runs from crossing k to crossing k + 1, so there is one turn fewer than crossings.
    const size_t np = times.size() - 1;
    std::vector<double> period(np), amp(np);
    for (size_t k = 0; k < np; ++k) {
        period[k] = times[k + 1] - times[k];
        float l = pts[at[k] + 1].x, h = l;
        for (size_t i = at[k] + 1; i <= at[k + 1]; ++i)
            l = std::min(l, pts[i].x), h = std::max(h, pts[i].x);
        amp[k] = (double(h) - l) / 2;
    }
    // The closed tail: the swings agree with the last one within 2 % and the section
    // is crossed within 2 % of the swing in y (a pixel at least). A periodic run's
    // period is the mean over that tail, any other's over all the turns seen.
    const double y_tol = std::max(0.02 * (double(y_hi) - y_lo), py);
    size_t first = np - 1;
    // Going back stops at the first turn that disagrees. Amplitudes 5.0, 4.02, 4.01, 4.00 with
    // equal section points end at first = 1: three turns agree, the run is periodic, and the
    // period is the mean of those three.
    while (first > 0 && std::fabs(amp[first - 1] - amp[np - 1]) <= 0.02 * amp[np - 1] &&
           std::fabs(ys[first] - ys[np]) <= y_tol)
        --first;
    if (np - first >= 2)
        m.kind = run_measure::periodic;
    else
        first = 0;
    double sum = 0;
    for (size_t k = first; k < np; ++k)
        sum += period[k];
    m.period = sum / double(np - first);
    m.amplitude = amp[np - 1];
    return m;
}

const char* type_name(eq_type t) {
    switch (t) {
    case eq_type::saddle:
        return "saddle";
    case eq_type::stable_node:
        return "stable_node";
    case eq_type::unstable_node:
        return "unstable_node";
    case eq_type::stable_focus:
        return "stable_focus";
    case eq_type::unstable_focus:
        return "unstable_focus";
    case eq_type::centre:
        return "centre";
    default:
        return "degenerate";
    }
}

// A centre counts as stable although its swings do not die out.
bool type_stable(eq_type t) {
    return t == eq_type::stable_node || t == eq_type::stable_focus || t == eq_type::centre;
}

namespace {
// A value that is not finite leaves its column empty, and negative zero prints as 0.
void num(std::FILE* out, double v) {
    if (std::isfinite(v)) std::fprintf(out, "%.6g", v == 0 ? 0.0 : v);
}
} // namespace

void print_analysis(int n, std::FILE* out) {
    std::fprintf(out, "eq,kind,x,y,x_end,lambda1_re,lambda1_im,lambda2_re,lambda2_im,type,omega,"
                      "period,decrement\n");
    const std::vector<equilibrium> eqs = find_equilibria(n);
    const std::vector<rest_zone> zones = find_rest_zones(n);
    for (const equilibrium& e : eqs) {
        std::fprintf(out, "%d,equilibrium,", n);
        num(out, e.x);
        std::fputc(',', out);
        num(out, e.y);
        // Closes y and leaves x_end empty, which only rest zones fill. Each row must keep the 13
        // columns of the header, so the commas in every branch have to be counted when one
        // changes.
        std::fputs(",,", out);
        for (int k = 0; k < 2; ++k) {
            num(out, e.re[k]);
            std::fputc(',', out);
            num(out, e.im[k]);
            std::fputc(',', out);
        }
        std::fprintf(out, "%s,", type_name(e.type));
        if (e.omega > 0) {
            num(out, e.omega);
            std::fputc(',', out);
            num(out, e.period);
            std::fputc(',', out);
            num(out, e.decrement);
        } else {
            std::fputs(",,", out);
        }
        std::fputc('\n', out);
    }
    for (const rest_zone& z : zones) {
        std::fprintf(out, "%d,rest_zone,", n);
        num(out, z.x1);
        std::fputc(',', out);
        num(out, z.y);
        std::fputc(',', out);
        num(out, z.x2);
        // After x_end the four eigenvalue columns stay empty, and the type column holds the kind
        // of zone.
        std::fprintf(out, ",,,,,%s,", z.attracting ? "attracting" : "repelling");
        if (z.omega > 0) {
            num(out, z.omega);
            std::fputc(',', out);
            num(out, z.period);
        } else {
            std::fputc(',', out);
        }
        std::fputs(",\n", out);
    }
    // Gives an equation with nothing to report a row of its own.
    if (eqs.empty() && zones.empty()) std::fprintf(out, "%d,none,,,,,,,,,,,\n", n);
}
