// Whole-process reading of a CCD climate file, to be timed from outside beside
// `wc -l` on the same file.
//
//   process_climate_file make FILE YEARS   write an hourly CCD file of YEARS years
//   process_climate_file read FILE         read a CCD file

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "climate/ClimateFiles.h"

int main(int argc, char * argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: process_climate_file make FILE YEARS | read FILE\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string path = argv[2];
    if (mode == "make" && argc >= 4) {
        const std::size_t n = std::strtoul(argv[3], nullptr, 10) * 8760u;
        std::vector<double> t(n), v(n);
        for (std::size_t i = 0; i < n; ++i) {
            t[i] = 3600.0 * static_cast<double>(i + 1);
            const double day = static_cast<double>(i) / 24.0;
            v[i] = std::round((9.0 - 9.0 * std::cos(2 * M_PI * day / 365.0)
                               + 4.0 * std::cos(2 * M_PI * (day - 0.625))) * 10.0) / 10.0;
        }
        write_CCD(path, t, v, "TEMPER", "C", "Benchmark data: hourly temperature of a synthetic period");
        return 0;
    }
    if (mode == "read") {
        std::vector<double> t, v;
        std::string quantity, unit, comment, err;
        if (!read_CCD(path, t, v, quantity, unit, comment, err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        std::printf("%zu values\n", v.size());
        return 0;
    }
    return 2;
}
