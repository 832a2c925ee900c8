// Test helper: makes origin the working record of a region and parameter set,
// with its units, as the investigation frame does on entry.
#pragma once
#include <initializer_list>

// Region minX..maxX by minY..maxY, time span TT, parameters a, b, c, ... in order.
void use_equation(float minX, float maxX, float minY, float maxY, float TT,
                  std::initializer_list<float> params, float x0 = 0, float y0 = 0);
