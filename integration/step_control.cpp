// Step control: see step_control.h.
#include "integration/step_control.h"

#include "base/settings.h"
#include "integration/adaptive.h"
#include "integration/equation_records.h"
#include "integration/integrator_memory.h"
#include "integration/level_curve.h"
#include "integration/numeric.h"
#include "integration/start_state.h"

#include <type_traits>

namespace {
constexpr double edge = pendulum_edge;
constexpr int equilibrium = 0; // level step: at-rest output without a step
// Halvings of the predictor when the corrector finds no point of the level
// within reach of the predictor point.
constexpr int shorter_predictors = 12;
// A level-following step's time is refined until halving its chord changes the
// trapezoid estimate by less than this fraction (the extrapolated time is then
// good to far better than 1e-4).
constexpr double arc_tolerance = 5e-4;

// The logarithms of the populations' chart and back: a step converts its ends and
// points more than once, and the next step starts where it ended.
kept_call<log_d, 4> chart_log;
kept_call<exp_d, 4> chart_exp;

// The coordinates in which a level-following step puts its points on the level
// and measures its time: the phase plane, or for the populations the logarithms
// of both (there the cycle near the axes is a smooth bend, not a corner a
// fraction of a pixel wide, and no pass leaves the quadrant). The time along a
// trajectory is the same in either.
template <class Eq> struct level_chart {
    const Eq& e;
    bool log;
    float h, v_A;
    double u_of(float x) const { return log ? chart_log(double(x)) : x; }
    void to_plane(double u, double w, float* x, float* y) const {
        *x = float(log ? chart_exp(u) : u);
        *y = float(log ? chart_exp(w) : w);
    }
    // Speed of the motion at (u, w) in chart units per time unit.
    double speed(double u, double w) const {
        double fu, fw;
        field(u, w, &fu, &fw);
        return sqrt_d(fu * fu + fw * fw);
    }
    void field(double u, double w, double* fu, double* fw) const {
        float x, y;
        to_plane(u, w, &x, &y);
        double fx = e.fx(x, y), fy = e.fy(x, y, h);
        if (log) {
            fx /= x;
            fy /= y;
        }
        *fu = fx;
        *fw = fy;
    }
    // (u, w) moved onto the level by Newton passes along its gradient in the chart.
    void onto_level(double* u, double* w) const {
        for (int pass = 0; pass < 2; ++pass) {
            float x, y;
            to_plane(*u, *w, &x, &y);
            const double g = double(e.v(x, y, h)) - v_A;
            double gu = e.vx(x, y, h), gw = e.vy(x, y);
            if (log) {
                gu *= x;
                gw *= y;
            }
            const double n2 = gu * gu + gw * gw;
            if (g == 0 || !(n2 > 0) || !std::isfinite(n2)) return;
            const double nu = *u - g * gu / n2, nw = *w - g * gw / n2;
            if (!std::isfinite(nu) || !std::isfinite(nw)) return;
            *u = nu;
            *w = nw;
        }
    }
    // (x, y) of the plane moved onto the level.
    void onto_level(float* x, float* y) const {
        double u = u_of(*x), w = u_of(*y);
        onto_level(&u, &w);
        float nx, ny;
        to_plane(u, w, &nx, &ny);
        if (std::isfinite(nx) && std::isfinite(ny) && (!log || (nx > 0 && ny > 0))) {
            *x = nx;
            *y = ny;
        }
    }
};

double chord(double u1, double w1, double u2, double w2) {
    return sqrt_d((u2 - u1) * (u2 - u1) + (w2 - w1) * (w2 - w1));
}

// Time along the level curve from (u1, w1) to (u2, w2) of the chart, where the
// speeds are s1 and s2: ds / |velocity| by the trapezoid rule on the chord and
// on its two halves (the midpoint put on the level), extrapolated (Richardson);
// a half whose estimate still changes by more than arc_tolerance is halved
// again, at most depth times.
template <class Chart>
double arc_time(const Chart& chart, double u1, double w1, double s1, double u2, double w2,
                double s2, int depth) {
    const double whole = chord(u1, w1, u2, w2) * (1 / s1 + 1 / s2) / 2;
    double um = (u1 + u2) / 2, wm = (w1 + w2) / 2;
    chart.onto_level(&um, &wm);
    const double sm = chart.speed(um, wm);
    if (!(sm > 0) || !std::isfinite(sm)) return whole;
    const double left = chord(u1, w1, um, wm) * (1 / s1 + 1 / sm) / 2;
    const double right = chord(um, wm, u2, w2) * (1 / sm + 1 / s2) / 2;
    const double halves = left + right;
    if (depth == 0 || fabs_d(halves - whole) <= arc_tolerance * halves)
        return (4 * halves - whole) / 3;
    return arc_time(chart, u1, w1, s1, um, wm, sm, depth - 1) +
           arc_time(chart, um, wm, sm, u2, w2, s2, depth - 1);
}

// Time of a level-following step from (u1, w1) to (u2, w2) of the chart, both on
// the level, by Simpson's rule in time: D = T (F1 + 4 F(M) + F2) / 6, M the
// midpoint of the cubic through both ends with their velocities (the state at
// T/2 to fourth order), T from the trapezoid estimate; T in the least-squares
// sense on the chord in units (su, sw). False where the trapezoid and Simpson
// differ by more than 3 % (the step too long for Simpson to reach 1e-4).
template <class Chart>
bool simpson_time(const Chart& chart, double u1, double w1, double u2, double w2, double su,
                  double sw, double* T) {
    double f1u, f1w, f2u, f2w;
    chart.field(u1, w1, &f1u, &f1w);
    chart.field(u2, w2, &f2u, &f2w);
    const double du = (u2 - u1) / su, dw = (w2 - w1) / sw;
    auto time_for = [&](double vu, double vw) {
        vu /= su;
        vw /= sw;
        const double v2 = vu * vu + vw * vw;
        return v2 > 0 ? (du * vu + dw * vw) / v2 : -1.0;
    };
    const double t0 = time_for((f1u + f2u) / 2, (f1w + f2w) / 2);
    const double mu = (u1 + u2) / 2 + t0 * (f1u - f2u) / 8;
    const double mw = (w1 + w2) / 2 + t0 * (f1w - f2w) / 8;
    double fmu, fmw;
    chart.field(mu, mw, &fmu, &fmw);
    const double t = time_for((f1u + 4 * fmu + f2u) / 6, (f1w + 4 * fmw + f2w) / 6);
    if (!(t > 0) || !(t0 > 0) || !(fabs_d(t - t0) <= 0.03 * t)) return false;
    *T = t;
    return true;
}

// Duration of a level-following step from (x1, y1), where the field is (rf1,
// rf2), to (x, y): the time along the level curve (simpson_time, or arc_time
// where Simpson's rule is not good enough). Where the speed
// vanishes at either end, the first-order estimate from the displacement and the
// start point's field.
template <class Eq>
float level_step_duration(const Eq& e, bool populations, float x1, float y1, float rf1, float rf2,
                          float x, float y, float h, float v_A) {
    const level_chart<Eq> chart{e, populations, h, v_A};
    const double u1 = chart.u_of(x1), w1 = chart.u_of(y1), u2 = chart.u_of(x), w2 = chart.u_of(y);
    const double s1 = chart.speed(u1, w1), s2 = chart.speed(u2, w2);
    // (The chord's pixel units weigh x and y alike; the logarithms need none.)
    const double su = populations ? 1 : delta_x, sw = populations ? 1 : delta_y;
    double T;
    if (s1 > 0 && s2 > 0 && simpson_time(chart, u1, w1, u2, w2, su, sw, &T)) return float(T);
    if (s1 > 0 && s2 > 0 && std::isfinite(s1) && std::isfinite(s2))
        return float(arc_time(chart, u1, w1, s1, u2, w2, s2, 4));
    if (fabs_d(rf1) < integrator.eps) return fabs_d((y - y1) / rf2);
    if (fabs_d(rf2) < integrator.eps) return fabs_d((x - x1) / rf1);
    const float t1r = (x - x1) / rf1, t2r = (y - y1) / rf2;
    return t1r < t2r ? fabs_d(t1r) : fabs_d(t2r);
}

// The point of the axis y = 0 next to x on the level where level(x) = target,
// by Newton's method along the axis (slope its derivative); x itself where no
// such point lies within `reach` of it.
template <class Level, class Slope>
float on_axis(float x, float target, Level level, Slope slope, float reach) {
    float xc = x;
    for (int pass = 0; pass < 8; ++pass) {
        const double g = double(level(xc)) - target, gx = slope(xc);
        if (g == 0 || !(gx != 0)) break;
        const float next = float(xc - g / gx);
        if (!std::isfinite(next) || fabs_d(next - x) > reach) return x;
        if (next == xc) break;
        xc = next;
    }
    return xc;
}

// Level-following step: the point one step further on v = v_A.
// Populations (equation 14) stay in the quadrant x > 0, y > 0, whose axes are
// invariant, and have no friction sign: their level holds near y = 0 too.
// zone_lost when no predictor length finds a point of the level.
template <class Eq>
int level_step(const Eq& e, float x1, float y1, float* h, float* v_A, float* x, float* y,
               float* del_t) {
    constexpr bool populations = std::is_same_v<Eq, eq14>;
    const auto v = [&](float px, float py, float ph) { return e.v(px, py, ph); };
    const auto vx = [&](float px, float py, float ph) { return e.vx(px, py, ph); };
    const auto vy = [&](float px, float py) { return e.vy(px, py); };
    const float rf1 = e.fx(x1, y1);
    const float rf2 = e.fy(x1, y1, *h);
    if (fabs_d(rf1) < integrator.eps && fabs_d(rf2) < integrator.eps) return equilibrium;
    // The corrector may walk as far as the full predictor step from the
    // predictor point; beyond that the step is tried again with half the length.
    const float reach = k3 * integrator.p;
    float length = reach;
    for (int k = 0;; ++k, length /= 2) {
        if (find(x1, y1, *h, rf1, rf2, *v_A, v, vx, vy, length, reach, populations, x, y)) break;
        if (k == shorter_predictors) return zone_lost;
    }
    // The corrector ends within a quarter pixel of the level: put it on it.
    level_chart<Eq>{e, populations, *h, *v_A}.onto_level(x, y);
    if (fabs_d(*y) > integrator.eps && y1 * *y < 0) {
        // The turning point on the axis, on the level (the chord cuts inside it).
        const float alfa = -y1 / (*y - y1);
        const float hh = *h;
        *x = on_axis(
            x1 + (*x - x1) * alfa, *v_A, [&](float u) { return e.v(u, 0, hh); },
            [&](float u) { return e.vx(u, 0, hh); }, reach);
        *y = 0;
    }
    float dt = level_step_duration(e, populations, x1, y1, rf1, rf2, *x, *y, *h, *v_A);
    const float max_t1 = integrator.sup_delta_t + 2 * delta_t;
    const float max_t2 = 10 * delta_t;
    const float max_del_t = max_t1 < max_t2 ? max_t1 : max_t2;
    // The cut point: on the chord at the fraction whose point, put back onto the
    // level (the chord lies inside its bend), is reached at the cap (within 1 %),
    // found by regula falsi on the fraction (Illinois; the time is not
    // proportional to the fraction where the speed changes along the chord); the
    // time handed out is the point's own.
    if (dt > max_del_t) {
        const float xe = *x, ye = *y;
        double q_lo = 0, f_lo = -max_del_t, q_hi = 1, f_hi = dt - max_del_t;
        int side = 0;
        for (int pass = 0; pass < 8; ++pass) {
            const double q = q_lo - f_lo * (q_hi - q_lo) / (f_hi - f_lo);
            *x = float(x1 + (xe - x1) * q);
            *y = float(y1 + (ye - y1) * q);
            level_chart<Eq>{e, populations, *h, *v_A}.onto_level(x, y);
            dt = level_step_duration(e, populations, x1, y1, rf1, rf2, *x, *y, *h, *v_A);
            const double f = dt - max_del_t;
            if (f <= 0 && f >= -0.01 * max_del_t) break;
            if (f > 0) {
                q_hi = q;
                f_hi = f;
                if (side == 1) f_lo /= 2;
                side = 1;
            } else {
                q_lo = q;
                f_lo = f;
                if (side == -1) f_hi /= 2;
                side = -1;
            }
        }
    }
    integrator.sup_delta_t = dt;
    *del_t = dt;
    if (fabs_d(*y) <= integrator.eps && !populations) {
        const float f_plus = e.fy(*x, *y, 1), f_minus = e.fy(*x, *y, -1);
        if (f_plus >= 0 && f_minus <= 0) return zone_rest;
        *h = f_plus < 0 ? 1 : -1;
        *v_A = e.v(*x, *y, *h);
    }
    return zone_moving;
}

// (x, y) lies in the phase window widened by its own size on every side.
bool near_window(float x, float y) {
    const float w = origin.maxX - origin.minX, hgt = origin.maxY - origin.minY;
    return x >= origin.minX - w && x <= origin.maxX + w && y >= origin.minY - hgt &&
           y <= origin.maxY + hgt;
}

// Energy-balance step: Runge-Kutta on the state and its energy, then onto the
// level of the integrated energy; *v_begin and *v_end, the energies at its ends.
template <class Eq>
int balance_step(const Eq& e, float x1, float y1, float* h, float* x, float* y, float* del_t,
                 float* v_begin, float* v_end) {
    const auto v = [&](float px, float py) { return e.v(px, py); };
    const auto vx = [&](float px) { return e.vx(px); };
    const auto vy = [&](float py) { return e.vy(py); };
    const auto fx = [&](float py) { return e.fx(py); };
    const auto fy = [&](float px, float py, float ph) { return e.fy(px, py, ph); };
    const auto fv = [&](float px, float py, float ph) { return e.fv(px, py, ph); };
    float dt = step_t(x1, y1, *h, [&](float px, float py, float ph, float* A, float* B) {
        e.abf(px, py, ph, A, B);
        return 1;
    });
    // Near the phase window a step is no longer than a level-following chord,
    // k3 pixels (where the local linear model has no stiffness the step would
    // run away): first at the start's speed, then, where the motion speeds up
    // along the step, until the Runge-Kutta point lies within it. Far outside,
    // where nothing is drawn, a growing motion keeps its own steps.
    const bool chord = near_window(x1, y1);
    if (chord) {
        const double sx = e.fx(y1) / delta_x, sy = e.fy(x1, y1, *h) / delta_y;
        const double speed2 = sx * sx + sy * sy;
        if (speed2 * dt * dt > double(k3) * k3) dt = float(k3 / sqrt_d(speed2));
    }
    const float v0 = e.v(x1, y1);
    *v_begin = v0;
    float x1r, y1r, v1;
    for (int pass = 0;; ++pass) {
        rung_kut(x1, y1, v0, dt, *h, fx, fy, fv, &x1r, &y1r, &v1);
        if (!chord || pass == 3) break;
        const double mx = (x1r - x1) / delta_x, my = (y1r - y1) / delta_y;
        const double moved2 = mx * mx + my * my, most = 1.05 * k3;
        if (!(moved2 > most * most)) break;
        dt = float(dt * k3 / sqrt_d(moved2));
    }
    float x2r, y2r;
    interv2(x1r, y1r, v1, v, vx, vy, &x2r, &y2r);
    // Without a bracket half writes nothing: the Runge-Kutta point stands.
    *x = x1r;
    *y = y1r;
    half(x1r, y1r, x2r, y2r, integrator.eps, v, v1, x, y);
    int iz = zone_moving;
    *v_end = v1;
    if (y1 * *y < 0) {
        const float alfa = -y1 / (*y - y1);
        // The turning point on the axis, on the level of the energy there (the
        // chord cuts inside the orbit).
        const float vc = v0 + (v1 - v0) * alfa;
        *x = on_axis(
            x1 + (*x - x1) * alfa, vc, [&](float u) { return e.v(u, 0); },
            [&](float u) { return e.vx(u); }, k3 * integrator.p);
        *y = 0;
        *v_end = vc;
        dt = dt * alfa;
        const float f_plus = e.fy(*x, 0, 1), f_minus = e.fy(*x, 0, -1);
        if (f_plus < 0)
            *h = 1;
        else if (f_minus > 0)
            *h = -1;
        else
            iz = zone_rest;
    }
    *del_t = dt;
    return iz;
}
} // namespace

namespace {
enum class edge_level { none, level_following, energy_balance };

// edge_passage for a level of the given kind: level(x, y) is the level function
// (of the friction sign h for a level-following one).
template <class Level>
int edge_cut(float x1, float y1, float t1, float* x, float* y, float* del_t, float h, float v_A,
             int iz, edge_level kind, Level level, float v_start, float v_end) {
    if (!(fabs_d(*x) > edge)) return iz;
    const double sg_pi = *x > 0 ? edge : -edge;
    const float ksi = fabs_d(sg_pi - x1) / fabs_d(*x - x1);
    // (A step far outside the window may have gone more than one turn.)
    integrator.mem_x = pendulum_angle(*x);
    integrator.mem_y = *y;
    integrator.mem_t = t1 + *del_t;
    integrator.mem_h = h;
    // The level of a level-following pendulum holds the work of friction, which
    // is not periodic in x: the followed level moves by what the shift changes in
    // the level function, so the same physical level goes on (taking the level of
    // the shifted point itself would add the corrector's overshoot at every turn).
    const bool lf = kind == edge_level::level_following;
    integrator.mem_v_A =
        lf ? v_A + (level(integrator.mem_x, integrator.mem_y) - level(*x, *y)) : v_A;
    integrator.mem_iz = iz;
    // The pendulums' levels are y^2 + U(x): the edge point lies on the level the
    // step has there (for the energy balance, the energy part of the way along).
    const double at = lf ? v_A : v_start + double(ksi) * (v_end - v_start);
    const double y2 = kind != edge_level::none ? at - level(float(sg_pi), 0) : -1;
    if (kind != edge_level::none && y2 >= 0 && *y * y1 > 0)
        *y = float(*y > 0 ? sqrt_d(y2) : -sqrt_d(y2));
    else
        *y = y1 + (*y - y1) * ksi;
    *x = sg_pi;
    *del_t = *del_t * ksi;
    return zone_edge;
}

// The step of a moving point of equation Eq (parameters read once, in e).
template <class Eq>
int moving_step(const Eq& e, float* ad_v0, float* ad_h, float x1, float y1, float t1, float* ad_x2,
                float* ad_y2, float* ad_t2) {
    float h = *ad_h;
    float v_A = *ad_v0;
    float x = x1, y = y1, del_t = 0, v_begin = 0, v_end = 0;
    int iz;
    if constexpr (Eq::scheme == level_following)
        iz = level_step(e, x1, y1, &h, &v_A, &x, &y, &del_t);
    else
        iz = balance_step(e, x1, y1, &h, &x, &y, &del_t, &v_begin, &v_end);
    if (iz == zone_lost) {
        *ad_x2 = x1;
        *ad_y2 = y1;
        *ad_t2 = t1;
        return zone_lost;
    }
    if (iz == equilibrium) {
        *ad_x2 = x1;
        *ad_y2 = y1;
        *ad_t2 = t1 + delta_t;
        return zone_rest;
    }
    if constexpr (Eq::pendulum) {
        if constexpr (Eq::scheme == level_following)
            iz = edge_cut(
                x1, y1, t1, &x, &y, &del_t, h, v_A, iz, edge_level::level_following,
                [&](float px, float py) { return e.v(px, py, h); }, 0, 0);
        else
            iz = edge_cut(
                x1, y1, t1, &x, &y, &del_t, h, v_A, iz, edge_level::energy_balance,
                [&](float px, float py) { return e.v(px, py); }, v_begin, v_end);
    }
    *ad_x2 = x;
    *ad_y2 = y;
    *ad_t2 = t1 + del_t;
    *ad_h = h;
    *ad_v0 = v_A;
    return iz;
}
} // namespace

int edge_passage(float x1, float y1, float t1, float* x, float* y, float* del_t, float h, float v_A,
                 int iz, fn_xyh v_lf, fn_xy v_eb, float v_start, float v_end) {
    if (v_lf)
        return edge_cut(
            x1, y1, t1, x, y, del_t, h, v_A, iz, edge_level::level_following,
            [&](float px, float py) { return v_lf(px, py, h); }, v_start, v_end);
    return edge_cut(
        x1, y1, t1, x, y, del_t, h, v_A, iz, v_eb ? edge_level::energy_balance : edge_level::none,
        [&](float px, float py) { return v_eb(px, py); }, v_start, v_end);
}

int step(int n_eq, float* ad_v0, float* ad_h, int iz, float x1, float y1, float t1, float* ad_x2,
         float* ad_y2, float* ad_t2) {
    if (iz == zone_edge) {
        *ad_x2 = -x1;
        *ad_y2 = y1;
        *ad_t2 = t1;
        return zone_opposite_edge;
    }
    if (iz == zone_opposite_edge) {
        *ad_x2 = integrator.mem_x;
        *ad_y2 = integrator.mem_y;
        *ad_t2 = integrator.mem_t;
        *ad_h = integrator.mem_h;
        *ad_v0 = integrator.mem_v_A;
        return integrator.mem_iz;
    }
    if (iz == zone_rest) {
        *ad_x2 = x1;
        *ad_y2 = y1;
        *ad_t2 = t1 + delta_t;
        return zone_rest;
    }
    int result = zone_lost;
    // The equation made once: its parameters are read once per step.
    const bool known = with_equation(n_eq, [&](auto e) {
        result = moving_step(e, ad_v0, ad_h, x1, y1, t1, ad_x2, ad_y2, ad_t2);
    });
    if (!known) {
        *ad_x2 = x1;
        *ad_y2 = y1;
        *ad_t2 = t1;
    }
    return result;
}
