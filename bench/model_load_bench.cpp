// Loading a model mesh from disk: file read, line and number split, number parsing,
// triangle and normal building. Target: at least 5 million vertices per second.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "scene/ModelMesh.h"

namespace {

constexpr int VertexCount = 100000;

// A mesh file as an exporter would write it: one vertex a line, six decimals for
// positions, four for texture coordinates, colours mostly whole numbers; a comment on top.
std::string meshText() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-500.f, 500.f);
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    std::string text = "# generated mesh\r\n";
    char line[160];
    for (int i = 0; i < VertexCount; ++i) {
        std::snprintf(line, sizeof line, "%.6f %.6f %.6f %.4f %.4f %d %g %g %g 1\r\n", coordinate(random),
                      coordinate(random), coordinate(random), unit(random), unit(random), i % 4,
                      i % 3 == 0 ? 1.0 : 0.5, 1.0, unit(random) > 0.5 ? 1.0 : 0.0);
        text += line;
    }
    return text;
}

void BM_LoadModelMesh(benchmark::State& state) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("qv-model-bench-" + std::to_string(getpid()) + ".txt"))
            .string();
    std::ofstream(file, std::ios::binary) << meshText();

    std::vector<Triangle> triangles;
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t before = allocationCount();
        loadModelMesh(file, triangles);
        allocations = allocationCount() - before;
        benchmark::DoNotOptimize(triangles.data());
    }
    std::filesystem::remove(file);
    if (triangles.size() != VertexCount / 3) state.SkipWithError("unexpected triangle count");

    state.counters["vertices/s"] =
        benchmark::Counter(static_cast<double>(VertexCount), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["allocs/load"] = static_cast<double>(allocations);
}
BENCHMARK(BM_LoadModelMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
