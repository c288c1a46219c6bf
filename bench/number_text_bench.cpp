// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-decimal texts: the fast formatter against the reference on trackpoint-like values.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "conversion/text/fixed_decimal_reference.h"
#include "conversion/text/number_text.h"

namespace {

// 4096 uniform draws from a fixed seed, so every benchmark over a range, and both formatters, get
// the same inputs.
std::vector<double> values(double low, double high) {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> distribution(low, high);
    std::vector<double> out(4096);
    for (auto& v : out) v = distribution(random);
    return out;
}

// Formats one input per iteration into a cleared line, so the line holds one number and `bytes`
// sums the output lengths.
template <typename Format>
void run(benchmark::State& state, const std::vector<double>& inputs, int decimals, Format format) {
    std::string line;
    std::size_t i = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        line.clear();
        // The mask cycles through the 4096 inputs without a division: i = 4097 picks input 1; it
        // needs the count to stay a power of two.
        format(line, inputs[i++ & 4095], decimals);
        bytes += line.size();
        // Keeps the formatted text observable so the call is not optimised away.
        benchmark::DoNotOptimize(line.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// Both wrappers share one signature so `run` takes either as `Format`.
void appendFast(std::string& out, double v, int d) { wayquill::appendFixedDecimal(out, v, d); }
// The reference returns its text, which is then appended, so its time includes that step.
void appendReference(std::string& out, double v, int d) {
    out += wayquill::fixedDecimalReference(v, d);
}

// Survey coordinates (degrees), yaw angles (2 decimals) and elevations (metres).
void BM_FastLatitude(benchmark::State& s) { run(s, values(47.2, 47.6), 9, appendFast); }
void BM_FastLongitude(benchmark::State& s) { run(s, values(8.3, 8.8), 9, appendFast); }
// The whole range adds negative values and three-digit integer parts.
void BM_FastWorldLongitude(benchmark::State& s) { run(s, values(-180, 180), 9, appendFast); }
void BM_FastYaw(benchmark::State& s) { run(s, values(0, 360), 2, appendFast); }
void BM_FastElevation(benchmark::State& s) { run(s, values(0, 3000), 1, appendFast); }
void BM_ReferenceLatitude(benchmark::State& s) { run(s, values(47.2, 47.6), 9, appendReference); }
void BM_ReferenceYaw(benchmark::State& s) { run(s, values(0, 360), 2, appendReference); }
void BM_ReferenceElevation(benchmark::State& s) { run(s, values(0, 3000), 1, appendReference); }

// The three numbers of a track point line as the GPX text writes them: latitude and longitude
// with 9 decimals, elevation with 1, straight into the text through the fixed-mask entries.
void BM_TrackPointNumbers(benchmark::State& state) {
    const std::vector<double> latitudes = values(47.2, 47.6);
    const std::vector<double> longitudes = values(8.3, 8.8);
    const std::vector<double> elevations = values(20, 150);
    // Room for three numbers of the longest length; each writeFixedDecimal returns the end of its
    // text, and the next starts there.
    char line[3 * wayquill::kFixedDecimalMaxLength];
    std::size_t i = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & 4095;
        char* end = wayquill::writeFixedDecimal<9>(line, latitudes[k]);
        end = wayquill::writeFixedDecimal<9>(end, longitudes[k]);
        end = wayquill::writeFixedDecimal<1>(end, elevations[k]);
        // Output length is the distance from the line start to the final end pointer.
        bytes += static_cast<std::size_t>(end - line);
        benchmark::DoNotOptimize(line);
    }
    state.SetItemsProcessed(state.iterations());  // track points
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// Benchmarks are registered, and reported, in this order.
BENCHMARK(BM_TrackPointNumbers);
BENCHMARK(BM_FastLatitude);
BENCHMARK(BM_FastLongitude);
BENCHMARK(BM_FastWorldLongitude);
BENCHMARK(BM_FastYaw);
BENCHMARK(BM_FastElevation);
BENCHMARK(BM_ReferenceLatitude);
BENCHMARK(BM_ReferenceYaw);
BENCHMARK(BM_ReferenceElevation);

}  // namespace
