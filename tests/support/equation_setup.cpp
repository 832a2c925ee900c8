#include "support/equation_setup.h"

#include "integration/equation_records.h"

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
