/*
 * Solves the numbered equations in double precision as a measure for other results. The reference
 * constructor integrates ref_rhs into a list of nodes, restarting wherever y meets the switching
 * line, and at() and samples() interpolate between those nodes. closed_orbit turns such samples
 * into one turn of a polyline in pixels, which nearest() searches by cell. The linear and pendulum
 * functions are closed forms that need no integration.
 */
#include "support/reference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include <boost/numeric/odeint.hpp>

#include "integration/equation_records.h"

namespace {
using state = std::array<double, 2>;
constexpr double tolerance = 1e-12;

// False for the equations whose right-hand side ignores h, so the integrator looks for no crossing
// and never holds the body there.
bool has_line(int n) {
    return n != 5 && n != 6 && n != 11 && n != 14;
}
// The switching line of equation n: y = 0, or the belt speed for equation 13.
double line_of(int n, const ref_params& p) {
    return n == 13 ? p.g : 0;
}
// The friction sign on the side of the line where y lies.
double side_sign(double y, double ys) {
    return y < ys ? 1 : -1;
}
} // namespace

ref_params origin_params() {
    const float* q = origin.current_param;
    return {q[0], q[1], q[2], q[3], q[4], q[5], q[6]};
}

bool ref_is_pendulum(int n) {
    return n >= 9 && n <= 12;
}

// h is an argument and not derived from y, so the integrator can keep one side's formula through a
// step that overshoots the line. An unknown n aborts.
void ref_rhs(int n, const ref_params& p, double x, double y, double h, double* dx, double* dy) {
    const double a = p.a, b = p.b, c = p.c, d = p.d, e = p.e, f = p.f;
    *dx = y;
    switch (n) {
    case 1:
    case 3:
    case 13:
        *dy = -a * y - c * x + h;
        break;
    case 2:
        *dy = -c * x - d * x * x + h;
        break;
    case 4:
        *dy = -a * y - c * x - d * x * x + h;
        break;
    case 5:
        *dy = -a * y - c * x;
        break;
    case 6:
        *dy = -a * y - c * x - d * x * x;
        break;
    case 7:
        *dy = -a * y - c * x + y * y * h;
        break;
    case 8:
        *dy = -a * y - c * x - d * x * x + y * y * h;
        break;
    case 9:
        *dy = -c * std::sin(x) + f * h;
        break;
    case 10:
        *dy = -a * y - c * std::sin(x) + f * h;
        break;
    case 11:
        *dy = -a * y - c * std::sin(x);
        break;
    case 12:
        *dy = -a * y - c * std::sin(x) + b * y * y * h;
        break;
    case 14:
        *dx = a * x - b * x * y;
        *dy = -c * y + e * x * y;
        break;
    default:
        std::abort();
    }
}

// For equation 14, x and y must be positive because of the logarithms; the value is 0 at the
// equilibrium (c/e, a/b).
double ref_energy(int n, const ref_params& p, double x, double y) {
    if (n == 14)
        return p.c * (std::log(p.c / (p.e * x)) + p.e * x / p.c - 1) +
               p.a * (std::log(p.a / (p.b * y)) + p.b * y / p.a - 1);
    if (ref_is_pendulum(n)) return y * y - 2 * p.c * std::cos(x);
    return p.c * x * x + 2.0 / 3 * p.d * x * x * x + y * y;
}

reference::reference(int n, const ref_params& p, double x0, double y0, double t_end)
    : end_t(t_end) {
    namespace ode = boost::numeric::odeint;
    const bool lined = has_line(n);
    const double ys = line_of(n, p);
    double h = side_sign(y0, ys);
    auto push = [&](double t, const state& s, double sign) {
        double dx, dy;
        ref_rhs(n, p, s[0], s[1], sign, &dx, &dy);
        nodes.push_back({t, s[0], s[1], dx, dy});
    };
    // On the line: the side the body leaves to, or false when static friction holds it.
    auto leaves = [&](double x, double* sign) {
        double dx, f_plus, f_minus;
        ref_rhs(n, p, x, ys, 1, &dx, &f_plus);
        ref_rhs(n, p, x, ys, -1, &dx, &f_minus);
        // A negative acceleration below the line, or a positive one above it, carries the body
        // away; otherwise both sides push back. With equation 1 and c = 1, x = 1.5 gives f_plus =
        // -0.5 and the body leaves; x = 0.5 gives 0.5 and -1.5, and it is held.
        if (f_plus < 0) {
            *sign = 1;
            return true;
        }
        if (f_minus > 0) {
            *sign = -1;
            return true;
        }
        return false;
    };
    state s{x0, y0};
    double t = 0;
    bool held = lined && y0 == ys && !leaves(x0, &h);
    auto stepper = ode::make_dense_output(tolerance, tolerance, ode::runge_kutta_dopri5<state>());
    push(0, s, h);
    while (t < t_end) {
        if (held) {
            // The belt carries a held body at its speed to the end of the band.
            if (n == 13 && p.g != 0) {
                // The band ends where full friction just balances the other forces at belt speed.
                // With g = 0.5, a = 0.2 and c = 1 that is 0.9, so a body held at 0 rides for 0.9 /
                // 0.5 = 1.8 time units.
                const double end = ((p.g > 0 ? 1 : -1) - p.a * p.g) / p.c;
                nodes.push_back({t, s[0], ys, p.g, 0});
                t += std::max((end - s[0]) / p.g, 0.0);
                s = {end, ys};
                nodes.push_back({t, end, ys, p.g, 0});
                switch_t.push_back(t);
                // At the band's end the acceleration is just zero, for which leaves() would report
                // the body as held, so the side is set here from the belt's direction.
                h = p.g > 0 ? 1 : -1;
                push(t, s, h);
                held = false;
                continue;
            }
            nodes.push_back({t, s[0], s[1], 0, 0});
            rest_t = t;
            nodes.push_back({t_end, s[0], s[1], 0, 0});
            return;
        }
        auto sys = [&](const state& q, state& dq, double) {
            ref_rhs(n, p, q[0], q[1], h, &dq[0], &dq[1]);
        };
        // A fresh start after every switching, since the stepper's interpolation data belong to
        // the side just left.
        stepper.initialize(s, t, 1e-3);
        bool switched = false;
        while (t < t_end && !switched) {
            const auto span = stepper.do_step(sys);
            const state cur = stepper.current_state();
            // h stays fixed during the step, so the crossing is located on a smooth curve. The
            // equality test keeps a state exactly on the line from counting as crossed when h is
            // +1.
            if (lined && side_sign(cur[1], ys) != h && cur[1] != ys) {
                // The crossing of the line, by bisection on the dense output.
                double lo = span.first, hi = span.second;
                state mid;
                // lo stays at the step's start or on the old side, hi on the line or beyond it.
                for (int i = 0; i < 200 && hi - lo > 1e-15 * (1 + hi); ++i) {
                    const double m = (lo + hi) / 2;
                    stepper.calc_state(m, mid);
                    (side_sign(mid[1], ys) == h && mid[1] != ys ? lo : hi) = m;
                }
                stepper.calc_state(hi, s);
                s[1] = ys;
                t = hi;
                push(t, s, h);
                switch_t.push_back(t);
                held = !leaves(s[0], &h);
                // A second node at the same time carries the new side's slope; the pair marks the
                // jump in acceleration.
                if (!held) push(t, s, h);
                switched = true;
            } else {
                s = cur;
                t = span.second;
                push(t, s, h);
            }
        }
    }
}

ref_point reference::at(double t) const {
    if (t <= nodes.front().t) return {t, nodes.front().x, nodes.front().y};
    // The node before the one found is strictly earlier than t, so of two nodes at one time only
    // the first closes an interval, with its own side's slope.
    auto it = std::lower_bound(nodes.begin(), nodes.end(), t,
                               [](const node& q, double v) { return q.t < v; });
    if (it == nodes.end()) return {t, nodes.back().x, nodes.back().y};
    const node& b = *it;
    const node& a = *(it - 1);
    const double w = b.t - a.t;
    if (w <= 0) return {t, b.x, b.y};
    // The slopes are scaled by w because u runs from 0 to 1. At u = 0.5 the weights are 0.5,
    // 0.125, 0.5 and -0.125.
    const double u = (t - a.t) / w, u2 = u * u, u3 = u2 * u;
    const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2,
                 h11 = u3 - u2;
    return {t, h00 * a.x + h10 * w * a.dx + h01 * b.x + h11 * w * b.dx,
            h00 * a.y + h10 * w * a.dy + h01 * b.y + h11 * w * b.dy};
}

std::vector<ref_point> reference::samples(double dt) const {
    std::vector<ref_point> out;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        out.push_back({nodes[i].t, nodes[i].x, nodes[i].y});
        for (double t = nodes[i].t + dt; t < nodes[i + 1].t; t += dt)
            out.push_back(at(t));
    }
    out.push_back({nodes.back().t, nodes.back().x, nodes.back().y});
    return out;
}

closed_orbit::closed_orbit(int n, const ref_params& p, double x0, double y0, double xc, double yc,
                           double px_x, double px_y)
    : px_x(px_x), px_y(px_y) {
    // Traced over a span doubled until it holds a whole turn.
    for (double span = 10; span < 1e5; span *= 2) {
        // A failed trace leaves a partial orbit behind, so everything is emptied before the longer
        // attempt.
        u.clear();
        w.clear();
        t.clear();
        cells.clear();
        if (trace(reference(n, p, x0, y0, span), xc, yc)) return;
    }
    std::abort();
}

bool closed_orbit::trace(const reference& ref, double xc, double yc) {
    // Samples a millisecond apart, and closer where they are more than a tenth
    // of a pixel apart.
    std::vector<ref_point> pts;
    for (const ref_point& q : ref.samples(1e-3)) {
        if (!pts.empty()) {
            const ref_point a = pts.back();
            const double d = std::hypot((q.x - a.x) / px_x, (q.y - a.y) / px_y);
            for (int k = 1; k < int(d / 0.1); ++k)
                pts.push_back(ref.at(a.t + (q.t - a.t) * k / int(d / 0.1)));
        }
        pts.push_back(q);
    }
    double turned = 0, angle = std::atan2(pts[0].y - yc, pts[0].x - xc);
    add(pts[0]);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const double a = std::atan2(pts[i].y - yc, pts[i].x - xc);
        // Wrapping undoes the jump of atan2 at pi: from 3.1 to -3.1 the raw difference is -6.2,
        // the step 0.083.
        const double step = wrapped_angle(a - angle);
        if (std::fabs(turned + step) >= 2 * M_PI) {
            // The last piece up to the start's angle closes the turn.
            const double s = (2 * M_PI - std::fabs(turned)) / std::fabs(step);
            const ref_point& q = pts[i - 1];
            add({q.t + s * (pts[i].t - q.t), q.x + s * (pts[i].x - q.x),
                 q.y + s * (pts[i].y - q.y)});
            return true;
        }
        turned += step;
        angle = a;
        if (std::hypot(pts[i].x / px_x - u.back(), pts[i].y / px_y - w.back()) >= 0.2) add(pts[i]);
    }
    return false;
}

void closed_orbit::add(const ref_point& q) {
    u.push_back(q.x / px_x);
    w.push_back(q.y / px_y);
    t.push_back(q.t);
    cells[key(long(std::floor(u.back())), long(std::floor(w.back())))].push_back(u.size() - 1);
}

closed_orbit::hit closed_orbit::nearest(double x, double y) const {
    const double qu = x / px_x, qw = y / px_y;
    // Starts at 3 pixels squared: without a nearer segment the result is 3 pixels and time 0.
    double best2 = 9, best_t = 0;
    const long cu = long(std::floor(qu)), cw = long(std::floor(qw));
    for (long i = -3; i <= 3; ++i)
        for (long j = -3; j <= 3; ++j) {
            auto cell = cells.find(key(cu + i, cw + j));
            if (cell == cells.end()) continue;
            for (std::size_t k : cell->second) {
                // Segments are filed under their first vertex, and the last vertex starts none.
                if (k + 1 == u.size()) continue;
                const double vu = u[k + 1] - u[k], vw = w[k + 1] - w[k], len2 = vu * vu + vw * vw;
                // The foot of the perpendicular as a fraction of the segment, clamped to its ends.
                // From (0, 0) to (0.2, 0), the point (0.05, 1) gives 0.01 / 0.04 = 0.25.
                const double s =
                    len2 > 0 ? std::clamp(((qu - u[k]) * vu + (qw - w[k]) * vw) / len2, 0.0, 1.0)
                             : 0;
                const double du = qu - u[k] - s * vu, dw = qw - w[k] - s * vw;
                const double d2 = du * du + dw * dw;
                if (d2 < best2) {
                    best2 = d2;
                    best_t = t[k] + s * (t[k + 1] - t[k]);
                }
            }
        }
    return {std::sqrt(best2), best_t};
}

ref_point linear_motion(double a, double c, double eta, double x0, double y0, double t) {
    // The sign of disc picks the case: negative oscillates, positive follows two exponentials,
    // zero is the limit between them. a = 0, c = 4 gives w = 2; a = 5, c = 4 gives rates -4 and
    // -1.
    const double s = a / 2, disc = s * s - c, xi = x0 - eta;
    if (disc < 0) {
        const double w = std::sqrt(-disc), e = std::exp(-s * t);
        const double co = std::cos(w * t), si = std::sin(w * t);
        return {t, eta + e * (xi * co + (y0 + s * xi) / w * si),
                e * (y0 * co - (s * y0 + c * xi) / w * si)};
    }
    if (disc > 0) {
        const double r = std::sqrt(disc), l1 = -s - r, l2 = -s + r;
        const double A = (y0 - l2 * xi) / (l1 - l2), B = xi - A;
        const double e1 = std::exp(l1 * t), e2 = std::exp(l2 * t);
        return {t, eta + A * e1 + B * e2, A * l1 * e1 + B * l2 * e2};
    }
    const double e = std::exp(-s * t), k = y0 + s * xi;
    return {t, eta + (xi + k * t) * e, (y0 - s * k * t) * e};
}

double linear_crossing(double a, double c, double eta, double x0, double y0, double ys,
                       double t_max) {
    auto off = [&](double t) { return linear_motion(a, c, eta, x0, y0, t).y - ys; };
    // Scanned in steps of a small fraction of the natural period, then bisected.
    const double dt = 2 * M_PI / std::sqrt(c) / 2000;
    // Just after 0, since a motion that starts on the line has off(0) = 0 and shows its side only
    // once it has left.
    double lo = 1e-9;
    const bool above = off(lo) > 0;
    for (double hi = lo + dt; hi <= t_max; lo = hi, hi += dt) {
        if ((off(hi) > 0) == above) continue;
        for (int i = 0; i < 200 && hi - lo > 1e-15 * hi; ++i) {
            const double m = (lo + hi) / 2;
            ((off(m) > 0) == above ? lo : hi) = m;
        }
        return (lo + hi) / 2;
    }
    return -1;
}

// std::comp_ellint_1 takes the modulus, not its square; for a swing that is the sine of half the
// largest angle. At E = 2c exactly the period has no finite value.
double pendulum_period(double c, double E) {
    if (E < 2 * c) return 4 * std::comp_ellint_1(std::sqrt((E + 2 * c) / (4 * c))) / std::sqrt(c);
    return 4 * std::comp_ellint_1(std::sqrt(4 * c / (E + 2 * c))) / std::sqrt(E + 2 * c);
}

double pendulum_phase(double c, double x, double y) {
    x = wrapped_angle(x);
    const double E = y * y - 2 * c * std::cos(x);
    if (E < 2 * c) {
        // sin(x/2) = k sn(u): a quarter of the swing per quadrant of (x, y).
        const double k = std::sqrt((E + 2 * c) / (4 * c)), K = std::comp_ellint_1(k);
        const double s = std::clamp(std::sin(std::fabs(x) / 2) / k, 0.0, 1.0);
        const double u = std::ellint_1(k, std::asin(s));
        double q;
        // At the right turning point u = K gives phase 1/4, the downward pass through x = 0 gives
        // 1/2 and the left turning point 3/4.
        if (x >= 0)
            q = y >= 0 ? u : 2 * K - u;
        else
            q = y < 0 ? 2 * K + u : 4 * K - u;
        return q / (4 * K);
    }
    // Over the top, one turn passes x = 0 at phase 0: F(x/2, sqrt m) / 2K ahead of
    // it in the direction of motion.
    const double m = 4 * c / (E + 2 * c), K = std::comp_ellint_1(std::sqrt(m));
    const double u = std::ellint_1(std::sqrt(m), std::fabs(x) / 2) / (2 * K);
    // x and y of one sign mean the body is moving away from x = 0; otherwise it is still
    // approaching, u short of a whole turn.
    return (x >= 0) == (y >= 0) ? u : 1 - u;
}

double wrapped_angle(double dx) {
    return dx - 2 * M_PI * std::round(dx / (2 * M_PI));
}
