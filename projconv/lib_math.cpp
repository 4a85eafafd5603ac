#include "projconv/lib_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "projconv/lib_text.h"

namespace projconv {

double intPower(double x, int n) {
    double p = 1.0;
    const long long m = n < 0 ? -static_cast<long long>(n) : n;
    for (long long i = 0; i < m; ++i)
        p *= x;
    return n < 0 ? 1.0 / p : p;
}

double safePow(const std::string & ctx, Log, double base, double exponent) {
    const std::string info = cfmt("base=%e exponent=%e", base, exponent);
    if (!(base > 0))
        ProjectConvertError(ctx, "base <= 0", "pow domain error", info);
    const double t = exponent * std::log10(base);
    if (t >= 300)
        ProjectConvertError(ctx, "exponent*log10b >= 300", "pow domain error", info);
    return std::pow(10.0, t);
}

int truncInt(double x) { return static_cast<int>(x + 1e-10); }

int roundInt(double x) { return static_cast<int>(x + 0.5); }

double fracPart(double x) { return x - truncInt(x); }

int maxInt(int a, int b) { return a > b ? a : b; }

int nearlyEqual(double x, double y, double p) {
    if (x == y)
        return 1;
    if (y == 0)
        return std::fabs(x) < 1e-10 ? 1 : 0;
    return std::fabs(x / y - 1) * 100 < p ? 1 : 0;
}

std::vector<int> sortInts(const std::vector<int> & values) {
    std::vector<int> sorted(values);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

std::int64_t stepCount(const std::vector<int> & values) {
    std::vector<int> v = sortInts(values);
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == 0)
            continue;
        for (std::size_t j = i + 1; j < v.size(); ++j)
            if (v[j] % v[i] == 0) {
                v[i] = 1;
                break;
            }
    }
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    std::int64_t product = 1;
    for (int k : v) {
        if (k == 0)
            return 0;
        const std::int64_t a = k < 0 ? -static_cast<std::int64_t>(k) : k;
        const bool negative = (product < 0) != (k < 0);
        std::int64_t magnitude = product < 0 ? -product : product;
        magnitude = (magnitude > max / a) ? max : magnitude * a;
        product = negative ? -magnitude : magnitude;
    }
    return product;
}

void sortPairs(int mode, std::vector<double> & x, std::vector<double> & y) {
    const std::size_t n = std::min(x.size(), y.size());
    x.resize(n);
    y.resize(n);
    if (mode == 12) {
        std::vector<double> kx, ky;
        for (std::size_t k = 0; k < n; ++k)
            if (std::find(kx.begin(), kx.end(), x[k]) == kx.end()) {
                kx.push_back(x[k]);
                ky.push_back(y[k]);
            }
        x.swap(kx);
        y.swap(ky);
    }
    for (std::size_t i = 1; i < x.size(); ++i)
        for (std::size_t j = i; j > 0 && x[j - 1] > x[j]; --j) {
            std::swap(x[j - 1], x[j]);
            std::swap(y[j - 1], y[j]);
        }
}

} // namespace projconv
