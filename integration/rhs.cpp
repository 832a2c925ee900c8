// Right-hand sides: see rhs.h. The table's functions are file-local wrappers of the
// equation types of equations.h: each makes its equation from origin (so it reads
// the parameters at every call) and evaluates the one function.
#include "integration/rhs.h"

#include "integration/equations.h"

kept_trig trig_k;
namespace equation_terms {
kept_call<log_d> log_prey, log_predators;
} // namespace equation_terms

namespace {

template <class E> float fx_lf(float x, float y) {
    return E{}.fx(x, y);
}
template <class E> float fy(float x, float y, float h) {
    return E{}.fy(x, y, h);
}
template <class E> float v_lf(float x, float y, float h) {
    return E{}.v(x, y, h);
}
template <class E> float vx_lf(float x, float y, float h) {
    return E{}.vx(x, y, h);
}
template <class E> float vy_lf(float x, float y) {
    return E{}.vy(x, y);
}
// The force on a resting start point comes from the equation's own right-hand
// side at y = 0, the force the step control tests on the axis during the run
// (with fy14 a point on the prey axis holds, where the level function is not
// defined).
template <class E> float rest_force(float x, float ksi) {
    return E{}.fy(x, 0, ksi);
}
template <class E> float fx_eb(float y) {
    return E{}.fx(y);
}
template <class E> float v_eb(float x, float y) {
    return E{}.v(x, y);
}
template <class E> float vx_eb(float x) {
    return E{}.vx(x);
}
template <class E> float vy_eb(float y) {
    return E{}.vy(y);
}
template <class E> float fv(float x, float y, float h) {
    return E{}.fv(x, y, h);
}
template <class E> int abf(float x, float y, float h, float* A, float* B) {
    E{}.abf(x, y, h, A, B);
    return 1;
}

constexpr rhs_set none{};

template <class E> constexpr rhs_set lf() {
    rhs_set s{};
    s.scheme = level_following;
    s.pendulum = E::pendulum;
    s.fx_lf = fx_lf<E>;
    s.fy = fy<E>;
    s.v_lf = v_lf<E>;
    s.vx_lf = vx_lf<E>;
    s.vy_lf = vy_lf<E>;
    s.rest_force = rest_force<E>;
    return s;
}

template <class E> constexpr rhs_set eb() {
    rhs_set s{};
    s.scheme = energy_balance;
    s.pendulum = E::pendulum;
    s.fx_eb = fx_eb<E>;
    s.fy = fy<E>;
    s.v_eb = v_eb<E>;
    s.vx_eb = vx_eb<E>;
    s.vy_eb = vy_eb<E>;
    s.fv = fv<E>;
    s.abf = abf<E>;
    return s;
}
} // namespace

const rhs_set rhs_table[16] = {
    none,      none,      lf<eq2>(),  none,       eb<eq4>(),  none, eb<eq6>(),  eb<eq7>(),
    eb<eq8>(), lf<eq9>(), eb<eq10>(), eb<eq11>(), eb<eq12>(), none, lf<eq14>(), none,
};
