// Linking a salt database (cross references of every species, the
// dissociation terms of every record) for databases of 1000 to 64000 salts:
// the time per salt stays the same as the database grows.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "substances/SaltLibrary.h"

#include "BenchFolder.h"

namespace {

/*! A database of \a salts solid salts, listed before the ions they
    dissociate into (so that every lookup of an ion passes all salts). */
std::string databaseText(int salts) {
    std::ostringstream s;
    s << "TABLE SPECIES\n";
    for (int i = 0; i < salts; ++i)
        s << "S" << i << " SALT salt\n";
    s << "H2O OTHER water\nNa ION sodium\nCl ION chloride\n\nTABLE SALT_BASE_DATA\n";
    for (int i = 0; i < salts; ++i)
        s << "ENTITY S" << i << "\n1 Na 1 Cl\n58.443 2165 0\nAnhydrate S" << i << "\n";
    return s.str();
}

void linkDatabase(benchmark::State & state) {
    BenchFolder folder("bench_salt_links");
    const std::string file = (folder.path / "big.sdb").string();
    std::ofstream(file) << databaseText(static_cast<int>(state.range(0)));
    SALT_LIB::SaltLibrary lib;
    std::string err;
    if (!lib.readDatabase(file, err))
        throw std::runtime_error(err);
    for (auto _ : state) {
        if (!lib.initSpeciesData(err))
            throw std::runtime_error(err);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(linkDatabase)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond);
