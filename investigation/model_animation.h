// The built model drawn at one state of its trajectory, filling a time window: the
// body on its spring, the pendulum, the body on the belt, the circuit's charge and
// current, the load on its suspension, the two populations. Its look follows the
// example and the model built (losses, spring, belt, resistor, refuge); a state
// becomes a pose in pixels and a pose a picture, so equal poses draw the same
// picture. Draws with toolkit/drawing.h and toolkit/picture_parts.h.
#pragma once

#include <array>

#include "toolkit/windows.h"

struct equation;

enum class model_kind { none, spring, pendulum, belt, circuit, suspension, populations };

struct model_look {
    model_kind kind = model_kind::none;
    int window = win_yt; // win_xt (wide) or win_yt (tall): the time window whose shape it suits
    bool dry = false, viscous = false, drag = false; // the model's losses
    bool nonlinear = false;                          // spring with the d z^2 term
    bool any_angle = false;                          // pendulum at any angle (pivot in the middle)
    bool moving_belt = false;
    int resistor = 0;    // circuit: 0 a plain wire, 1 a resistor, -1 an active element
    bool refuge = false; // prey refuge (equation 15)
    float g = 0;         // the belt's speed, the prey the refuge holds
    float z_max = 1;     // largest |z| of the region: the scale of positions
    float v_max = 1;     // largest |z'| of the region: the scale of speeds
    float prey_max = 1, predators_max = 1; // upper ends of the region
};

// The look of example 1..6 with reduced equation n_eq and the record rec (the
// region, the parameters and which of them the model leaves out, at 0 with equal
// bounds). A pair no model of the code table can give has kind none.
model_look model_look_of(int example, int n_eq, const equation& rec);

// A pose: pixel offsets and states, their meaning by kind.
struct model_pose {
    std::array<int, 5> v{};
    bool operator==(const model_pose&) const = default;
};
// The pose at time t and state (x, y). The spring's and the belt's body stands at
// the column of z in the phase and x(t) windows.
model_pose model_pose_of(const model_look& m, float t, float x, float y);
// Fills the inside of window m.window with the model in pose p; kind none writes
// the line "no_drawing" of view.dat instead.
void draw_model(const model_look& m, const model_pose& p);
