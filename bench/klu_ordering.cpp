// The sparse direct solver's cost per fill-reducing ordering on the Newton
// matrix of an n x n grid with two unknowns per element (the pattern of the
// solver's sparse Jacobian: every unknown of an element coupled with both
// unknowns of itself and its four neighbours): numeric refactorisation (what
// each linear-solver set-up of the integrator does after the first) and one
// solve, with the fill of the factors and the refactorisation's flops as
// counters. Orderings: 0 AMD (the solver's choice), 1 COLAMD (the installed
// default), 2 natural (the element numbering).
#include <benchmark/benchmark.h>

#include <klu.h>

#include <algorithm>
#include <vector>

namespace {

struct GridMatrix {
    long n = 0;
    std::vector<long> starts, rows;
    std::vector<double> values;
};

GridMatrix gridMatrix(int size) {
    const int nEq = 2;
    GridMatrix m;
    const long elements = static_cast<long>(size) * size;
    m.n = elements * nEq;
    m.starts.assign(static_cast<std::size_t>(m.n + 1), 0);
    std::vector<long> near;
    for (long e = 0; e < elements; ++e) {
        const long i = e / size, j = e % size;
        near = {e};
        if (i > 0) near.push_back(e - size);
        if (i + 1 < size) near.push_back(e + size);
        if (j > 0) near.push_back(e - 1);
        if (j + 1 < size) near.push_back(e + 1);
        std::sort(near.begin(), near.end());
        for (int k = 0; k < nEq; ++k) {
            for (long other : near)
                for (int r = 0; r < nEq; ++r) {
                    m.rows.push_back(other * nEq + r);
                    // diagonally dominant, with weaker coupling of the two unknowns
                    const double coupling = r == k ? 1.0 : 0.1;
                    m.values.push_back(other == e ? (r == k ? 10.0 : 0.5)
                                                  : -coupling * (0.5 + 0.01 * static_cast<double>((e + r) % 50)));
                }
            m.starts[static_cast<std::size_t>(e * nEq + k + 1)] = static_cast<long>(m.rows.size());
        }
    }
    return m;
}

void BM_KluRefactor(benchmark::State & state) {
    GridMatrix m = gridMatrix(static_cast<int>(state.range(0)));
    klu_l_common common;
    klu_l_defaults(&common);
    common.ordering = static_cast<int>(state.range(1));
    klu_l_symbolic * symbolic = klu_l_analyze(m.n, m.starts.data(), m.rows.data(), &common);
    klu_l_numeric * numeric = symbolic != nullptr
        ? klu_l_factor(m.starts.data(), m.rows.data(), m.values.data(), symbolic, &common) : nullptr;
    if (numeric == nullptr) {
        state.SkipWithError("factorisation failed");
        klu_l_free_symbolic(&symbolic, &common);
        return;
    }
    std::vector<double> rhs(static_cast<std::size_t>(m.n), 1.0);
    for (auto _ : state) {
        klu_l_refactor(m.starts.data(), m.rows.data(), m.values.data(), symbolic, numeric, &common);
        klu_l_solve(symbolic, numeric, m.n, 1, rhs.data(), &common);
        benchmark::DoNotOptimize(rhs.data());
    }
    klu_l_flops(symbolic, numeric, &common);
    state.counters["nnz(L+U)"] = static_cast<double>(numeric->lnz + numeric->unz);
    state.counters["flops"] = common.flops;
    klu_l_free_numeric(&numeric, &common);
    klu_l_free_symbolic(&symbolic, &common);
}

BENCHMARK(BM_KluRefactor)->ArgNames({"size", "ordering"})
    ->Args({50, 0})->Args({50, 1})->Args({50, 2})
    ->Args({100, 0})->Args({100, 1})->Args({100, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace
