// Pitzer model evaluations per second for a solution of four ions
// (Na, K, Cl, SO4) and of three ions (Na, Cl, SO4), with all pair, mixing and
// triple terms.

#include <benchmark/benchmark.h>

#include <vector>

#include "substances/Tarnel.h"

namespace {

/*! The model of the four ions, or with \a threeIons that of Na, Cl and SO4
    only (the sodium chloride / sulfate system of salt weathering). */
TARNEL::Tarnel makeModel(bool threeIons) {
    using namespace TARNEL;
    // The calls below keep kind and the sign of the charge in step: kind 0 goes with a positive
    // charge, kind 1 with a negative one.
    auto ion = [](const char * name, int kind, int z) { Ion i; i.name = name; i.kind = kind; i.charge = z; return i; };
    // Sets only the coefficients a pair needs here; the others keep what IonPair gives them. The
    // cation's name comes first.
    auto pair = [](const char * c, const char * a, double b0, double b1, double C) {
        IonPair p; p.cationName = c; p.anionName = a;
        p.beta0[0] = b0; p.beta1[0] = b1; p.c[0] = C; p.alpha1 = 2.0;
        p.beta0[3] = 7e-4;  // some temperature dependence
        return p;
    };
    auto same = [](const char * a, const char * b, double theta) {
        IonPairSameKind p; p.ion1Name = a; p.ion2Name = b; p.theta[0] = theta; return p;
    };
    // Every call names a cation first and an anion last; the middle ion is of either kind.
    auto triple = [](const char * a, const char * b, const char * c, double psi) {
        IonTriple t; t.ion1Name = a; t.ion2Name = b; t.ion3Name = c; t.psi[0] = psi; return t;
    };
    // ions and nu run in parallel, so Na2SO4 with {2, 1} means two Na and one SO4, and the charges
    // cancel: 2 * 1 - 2 = 0. The decahydrate has the same ions and differs in lnK and w = 10.
    auto salt = [](const char * name, std::vector<std::string> ions, std::vector<unsigned int> nu, double lnK, unsigned int w) {
        Salt s; s.name = name; s.ionNames = ions; s.ionCoefficients = nu; s.lnKCoefficients[0] = lnK; s.waterCount = w; return s;
    };
    Tarnel t;
    std::string err;
    if (threeIons) {
        t.init("Na Cl SO4", err,
               { ion("Na", 0, 1), ion("Cl", 1, -1), ion("SO4", 1, -2) },
               { pair("Na", "Cl", 0.0765, 0.2664, 0.000635), pair("Na", "SO4", 0.01958, 1.113, 0.0017571) },
               { same("Cl", "SO4", 0.02) },
               { triple("Na", "Cl", "SO4", 0.0014) },
               { salt("NaCl", {"Na", "Cl"}, {1, 1}, 3.615, 0), salt("Na2SO4", {"Na", "SO4"}, {2, 1}, -0.412, 0),
                 salt("Na2SO4_10H2O", {"Na", "SO4"}, {2, 1}, -2.828, 10) });
        return t;
    }
    // Terms with a value of 0.0 are still passed in, such as the K, Cl, SO4 triple.
    t.init("Na K Cl SO4", err,
           { ion("Na", 0, 1), ion("K", 0, 1), ion("Cl", 1, -1), ion("SO4", 1, -2) },
           { pair("Na", "Cl", 0.0765, 0.2664, 0.000635), pair("K", "Cl", 0.04835, 0.2122, -0.00042),
             pair("Na", "SO4", 0.01958, 1.113, 0.0017571), pair("K", "SO4", 0.04995, 0.7793, 0.0) },
           { same("Na", "K", -0.012), same("Cl", "SO4", 0.02) },
           { triple("Na", "K", "Cl", -0.0018), triple("Na", "Cl", "SO4", 0.0014), triple("K", "Cl", "SO4", 0.0) },
           { salt("NaCl", {"Na", "Cl"}, {1, 1}, 3.615, 0), salt("KCl", {"K", "Cl"}, {1, 1}, 2.0, 0),
             salt("Na2SO4", {"Na", "SO4"}, {2, 1}, -0.412, 0), salt("Na2SO4_10H2O", {"Na", "SO4"}, {2, 1}, -2.828, 10) });
    return t;
}

// Builds the model and its vectors before the loop, so that only calculate() is timed, with the
// same input on each pass.
void evaluate(benchmark::State & state, bool threeIons) {
    TARNEL::Tarnel t = makeModel(threeIons);
    // Molalities follow the ion order given to init() and balance in charge: 2.0 = 1.0 + 2 * 0.5
    // for three ions, 2.0 + 0.5 = 1.5 + 2 * 0.5 for four.
    std::vector<double> molal = threeIons ? std::vector<double>{ 2.0, 1.0, 0.5 } : std::vector<double>{ 2.0, 0.5, 1.5, 0.5 };
    // lnA has one entry per ion, S one per salt in makeModel(); a salt added there needs a larger
    // S here.
    std::vector<double> lnA(molal.size()), S(threeIons ? 3 : 4);
    double lnAw;
    double T = 293.15;
    for (auto _ : state) {
        t.calculate(T, molal, &lnAw, lnA, S);
        benchmark::DoNotOptimize(lnAw);
        // Passing the pointer makes the array visible outside the loop, which keeps the compiler
        // from dropping the writes to it.
        benchmark::DoNotOptimize(S.data());
    }
    state.SetItemsProcessed(state.iterations());
    // kIsRate divides the count by the measured time: 1000 passes in 0.01 s give 100,000 per
    // second.
    state.counters["evaluations/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate);
}

void BM_PitzerFourIons(benchmark::State & state) { evaluate(state, false); }
void BM_PitzerThreeIons(benchmark::State & state) { evaluate(state, true); }
BENCHMARK(BM_PitzerFourIons);
BENCHMARK(BM_PitzerThreeIons);

} // namespace
