// calc.dat settings: see settings.h.
#include "base/settings.h"

#include <cmath>
#include <cstdio>

#include "base/errors.h"

float kappa1, kappa2, kappa4, epsilon, gamma_, k2, k3, k4, k5, delta_v, del_lmb;
unsigned dly;

namespace {
struct Defaults {
    Defaults() { reset_settings(); }
} defaults;
} // namespace

void reset_settings() {
    kappa1 = 1.01f;
    kappa2 = 80.333f;
    kappa4 = 100.333f;
    epsilon = 0.05f;
    gamma_ = 0.05f;
    k2 = 0.25f;
    k3 = 9.0f;
    k4 = 80.0f;
    k5 = 80.0f;
    delta_v = 0.001f;
    del_lmb = 0.01f;
    dly = 0;
}

int read_bgi_way(const char* name, char BgiName[20]) {
    BgiName[0] = '\0';
    FILE* f = std::fopen(name, "r");
    if (!f) return err_bgi_way;
    if (std::fscanf(f, "%19s", BgiName) != 1) BgiName[0] = '\0';
    std::fclose(f);
    return 0;
}

int read_calc(const char* name) {
    FILE* f = std::fopen(name, "r");
    if (!f) return 1;
    float par[16];
    int n = 0;
    while (n < 16 && std::fscanf(f, "%f", &par[n]) == 1)
        ++n;
    std::fclose(f);
    // Settings the file does not reach keep their defaults.
    float* dest[11] = {&kappa1, &kappa2, &kappa4, &epsilon, &gamma_, &k2,
                       &k3,     &k4,     &k5,     &delta_v, &del_lmb};
    for (int i = 0; i < 11 && i < n; ++i)
        *dest[i] = par[i];
    // The 16th number truncated toward zero, kept modulo 65536 (a number that
    // is not finite leaves the delay alone).
    if (n == 16 && std::isfinite(par[15])) {
        double m = std::fmod(std::trunc(double(par[15])), 65536.0);
        dly = unsigned(m < 0 ? m + 65536.0 : m);
    }
    return 0;
}
