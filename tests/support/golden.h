// Test helper: golden images of palette indices. A picture is compared with its
// committed reference DIR/NAME.png; on a mismatch the picture is written beside it
// as NAME-ACTUAL.png, and a missing reference is written and the test fails, so a
// person looks at it before it counts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// px: w x h colour numbers, row by row.
void expect_golden(const std::string& dir, const std::string& name, const std::vector<uint8_t>& px,
                   int w, int h);
