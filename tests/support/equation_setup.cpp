/*
 * Both helpers put a modified record into the origins table, let init_current_conditions load it
 * into the global origin, and then restore the table slot. The start point is written last,
 * directly into origin.
 */
#include "support/equation_setup.h"

#include <sstream>

#include "integration/equation_records.h"
#include "integration/integrator_memory.h"

void use_equation(float minX, float maxX, float minY, float maxY, float TT,
                  std::initializer_list<float> params, float x0, float y0) {
    equation saved = origins[0];
    equation e{};
    e.minX = minX;
    e.maxX = maxX;
    e.minY = minY;
    e.maxY = maxY;
    e.TT = TT;
    int k = 0;
    // Values fill the parameters from a onward, with wide limits of -100 to 100; the rest stay
    // zero.
    for (float v : params) {
        e.sign_param[k] = 1;
        e.minimum_param[k] = -100;
        e.maximum_param[k] = 100;
        e.current_param[k++] = v;
    }
    origins[0] = e;
    init_current_conditions(0);
    origins[0] = saved;
    origin.currentX = x0;
    origin.currentY = y0;
}

void use_record(int n, const std::string& params, const std::string& region,
                const std::string& start) {
    equation saved = origins[n - 1];
    equation& e = origins[n - 1];
    std::istringstream ps(params);
    // The letter gives the index and the text after the equals sign the value: d=0.15 sets
    // current_param[3] to 0.15.
    for (std::string item; ps >> item;)
        e.current_param[item[0] - 'a'] = std::stof(item.substr(2));
    if (!region.empty()) {
        std::istringstream rs(region);
        rs >> e.minX >> e.maxX >> e.minY >> e.maxY >> e.TT;
    }
    init_current_conditions(n - 1);
    origins[n - 1] = saved;
    if (start.empty()) {
        default_start(&origin.currentX, &origin.currentY);
    } else {
        std::istringstream ss(start);
        ss >> origin.currentX >> origin.currentY;
    }
    reset_integrator_memory();
}
