// Test helper: makes origin the working record of a region and parameter set,
// with its units, as the investigation frame does on entry.
#pragma once
#include <initializer_list>
#include <string>

// Region minX..maxX by minY..maxY, time span TT, parameters a, b, c, ... in order.
void use_equation(float minX, float maxX, float minY, float maxY, float TT,
                  std::initializer_list<float> params, float x0 = 0, float y0 = 0);

// The loaded record of equation n (origins) as the working record, with parameters
// changed ("a=0 d=0.15"), the region replaced when given ("minX maxX minY maxY TT")
// and the start point ("x y"; the investigation's default start when empty); the
// record itself is left as it was, the integrator's memory reset.
void use_record(int n, const std::string& params, const std::string& region = "",
                const std::string& start = "");
