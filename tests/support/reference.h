// Test and benchmark helper: reference solutions of the reduced equations 1-14,
// written out again from their physics in double precision (not through the
// program's right-hand sides), integrated by Dormand-Prince 5(4) with dense output
// at tolerance 1e-12 (Boost.Odeint). The friction sign switches where y crosses
// its switching line (y = 0, or the belt speed g for equation 13), located on the
// dense output; a body held by static friction stays (or, on the belt, is carried
// to the end of its band). Exact periods from complete elliptic integrals.
#pragma once
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <vector>

struct ref_params {
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
};
// The parameters of origin (a..g).
ref_params origin_params();

struct ref_point {
    double t, x, y;
};

// Right-hand side of equation n with friction sign h (+1 while y is below its
// switching line, -1 above).
void ref_rhs(int n, const ref_params& p, double x, double y, double h, double* dx, double* dy);
// Doubled mechanical energy of the oscillators (springs c x^2 + 2/3 d x^3 + y^2,
// pendulums y^2 - 2 c cos x), the first integral of equation 14.
double ref_energy(int n, const ref_params& p, double x, double y);
bool ref_is_pendulum(int n);

class reference {
  public:
    // The trajectory of equation n from (x0, y0) at time 0 up to t_end.
    reference(int n, const ref_params& p, double x0, double y0, double t_end);
    // The state at time t (cubic Hermite between the integrator's steps, whose
    // error is far below 1e-9); beyond the end, the last point.
    ref_point at(double t) const;
    // Times where y reached its switching line (crossings, the start of sticking).
    const std::vector<double>& switchings() const { return switch_t; }
    // When the body came to rest for good, or a negative value.
    double rest_time() const { return rest_t; }
    // Vertices along the curve, at least every 1e-3 time units.
    std::vector<ref_point> samples(double dt = 1e-3) const;

  private:
    struct node {
        double t, x, y, dx, dy;
    };
    std::vector<node> nodes; // a jump of the derivative sits between two nodes of one time
    std::vector<double> switch_t;
    double rest_t = -1;
    double end_t;
};

// The closed orbit of equation n through (x0, y0), once round the point (xc, yc),
// in phase-window pixels (units px_x, px_y), as vertices at most a fifth of a
// pixel apart with their times, bucketed by pixel for a local search.
class closed_orbit {
  public:
    closed_orbit(int n, const ref_params& p, double x0, double y0, double xc, double yc,
                 double px_x, double px_y);
    struct hit {
        double px;   // distance in pixels (3 when farther than that)
        double time; // time of the nearest point of the orbit after the start, 0..period
    };
    hit nearest(double x, double y) const;
    double period() const { return t.back(); }

  private:
    static long key(long i, long j) { return i * 1000003 + j; }
    void add(const ref_point& q);
    bool trace(const reference& ref, double xc, double yc);
    double px_x, px_y;
    std::vector<double> u, w, t; // vertices in pixels and their times
    std::unordered_map<long, std::vector<std::size_t>> cells;
};

// Exact motion of x'' + a x' + c (x - eta) = 0 (c > 0) from (x0, y0) after time t.
ref_point linear_motion(double a, double c, double eta, double x0, double y0, double t);
// The first time after 0 at which that motion reaches y = ys (up to t_max), or -1.
double linear_crossing(double a, double c, double eta, double x0, double y0, double ys,
                       double t_max);

// Exact period of the pendulum y' = -c sin x at doubled energy E = y^2 - 2 c cos x:
// a whole swing (E < 2c) or one turn (E > 2c).
double pendulum_period(double c, double E);

// Phase of the pendulum point (x, y) on its own orbit of energy E = y^2 - 2 c cos x,
// as a fraction 0..1 of its period: 0 where a swing passes x = 0 upwards, or
// where a turn passes x = 0.
double pendulum_phase(double c, double x, double y);

// Times at which x(t) passes level upwards, linear between successive points.
template <class Points> std::vector<double> upward_passes(const Points& pts, double level) {
    std::vector<double> at;
    for (std::size_t i = 1; i < pts.size(); ++i)
        if (pts[i - 1].x < level && pts[i].x >= level)
            at.push_back(pts[i - 1].t + (level - pts[i - 1].x) / (pts[i].x - pts[i - 1].x) *
                                            (pts[i].t - pts[i - 1].t));
    return at;
}

// Whole periods of a run of points (t, x, y), from the phase (0..1 per period) of
// each point: the times at which the unwrapped phase passes each whole number,
// linear between points, and their differences.
template <class Points, class Phase>
std::vector<double> periods_by_phase(const Points& pts, Phase phase) {
    std::vector<double> passes, periods;
    double last = phase(pts[0]), turns = 0;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const double now = phase(pts[i]);
        const double wrap = now < last - 0.5 ? 1 : now > last + 0.5 ? -1 : 0;
        turns += wrap;
        const double a = last + turns - wrap, b = now + turns;
        for (double k = std::ceil(a); k <= b && k > a; k += 1)
            passes.push_back(pts[i - 1].t + (k - a) / (b - a) * (pts[i].t - pts[i - 1].t));
        last = now;
    }
    for (std::size_t i = 1; i < passes.size(); ++i)
        periods.push_back(passes[i] - passes[i - 1]);
    return periods;
}

// An angle difference brought into -pi..pi.
double wrapped_angle(double dx);
