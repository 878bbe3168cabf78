// The batcher's vertex path and whole frames of textured quads.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench_gl.h"
#include "bench_support.h"
#include "render/GHandler.h"

namespace {

constexpr int BatchTriangles = 60000;

// 60 000 small triangles through addVertex.
void addBatch() {
    // Triangles fill rows of 800 one-unit steps: t = 799 lands at (799, 0), t = 800 at (0, 1), and
    // the last, t = 59 999, at (799, 74).
    for (int t = 0; t < BatchTriangles; ++t) {
        const float x = static_cast<float>(t % 800), y = static_cast<float>(t / 800);
        gHandler.addVertex(x + 1, y, 0);
        gHandler.addVertex(x, y, 0);
        gHandler.addVertex(x, y + 1, 0);
    }
}

// Times filling the batch and flushing it together. The rotation is set on the shared gHandler, so
// the same angle is taken off again after the loop; otherwise it would carry over into the
// benchmarks that run next.
void emitBatch(benchmark::State& state, float rotation) {
    benchWindow();
    gHandler.setBatching(false);
    gHandler.rotate(rotation);
    for (auto _ : state) {
        addBatch();
        gHandler.flush();
    }
    gHandler.rotate(-rotation);
    // Waits for the GL work still queued, outside the timed loop, so that it does not run on into
    // the next benchmark.
    glFinish();
    state.counters["vertices/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * BatchTriangles * 3, benchmark::Counter::kIsRate);
}

// The CPU side alone: transform and assembly, no upload.
void BM_AddVertexOnly(benchmark::State& state) {
    gHandler.setBatching(false);
    // Room for the whole batch up front, so that growing the storage is not part of the timing.
    gHandler.batch().reserve(BatchTriangles);
    for (auto _ : state) {
        addBatch();
        benchmark::DoNotOptimize(gHandler.batch().triangles().data());
        // Without a flush the triangles would pile up from one iteration to the next, so each one
        // ends by emptying the batch.
        gHandler.batch().clear();
    }
    state.counters["vertices/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * BatchTriangles * 3, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AddVertexOnly)->Unit(benchmark::kMillisecond);

void BM_AddVertexThenFlush(benchmark::State& state) {
    emitBatch(state, 0.f);
}
void BM_AddVertexRotatedThenFlush(benchmark::State& state) {
    emitBatch(state, 0.5f);
}
BENCHMARK(BM_AddVertexThenFlush)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddVertexRotatedThenFlush)->Unit(benchmark::kMillisecond);

// A textured 16 x 16 quad, the shape every sprite and tile draws.
struct TexturedQuad : GElement {
    int slot = 2;
    void draw(GHandler&) override {
        gHandler.setDrawColor(1, 1, 1, 1);
        gHandler.bindTextureSlot(slot);
        const float x = position.x, y = position.y;
        // Each row is x, y, u, v. The two triangles share the diagonal from top right to bottom
        // left, whose corners therefore appear twice.
        const float corners[6][4] = {{x + 16, y, 1, 0}, {x, y, 0, 0},      {x, y + 16, 0, 1},
                                     {x + 16, y, 1, 0}, {x, y + 16, 0, 1}, {x + 16, y + 16, 1, 1}};
        for (const auto& c : corners) {
            gHandler.setTexCoord(c[2], c[3], 0);
            gHandler.addVertex(c[0], c[1], 0);
        }
    }
};

void BM_DrawFrame2000QuadsTwoSlots(benchmark::State& state) {
    sf::RenderWindow& window = benchWindow();
    gHandler.createWhiteTextureSlot(2, 16, 16, 1);
    gHandler.createWhiteTextureSlot(3, 16, 16, 1);
    // The handler is given raw pointers; each quad has its own heap allocation, so its address
    // holds while the vector grows.
    std::vector<std::unique_ptr<TexturedQuad>> quads;
    for (int i = 0; i < 2000; ++i) {
        quads.push_back(std::make_unique<TexturedQuad>());
        // x stays within 0 to 783, so a quad's right edge reaches 799 at most. Quad 46 is at (782,
        // 0), quad 47 wraps to (15, 15).
        quads.back()->position = {static_cast<float>((i * 17) % 784), static_cast<float>((i / 47) * 15), 0};
        quads.back()->slot = i < 1000 ? 2 : 3;  // one texture change within the layer
        gHandler.registerElement(quads.back().get(), 3);
    }
    gHandler.drawFrame();  // first frame sizes the batch
    // The count runs on across frames, so the frames timed below are measured as a difference from
    // here.
    const long callsBefore = gHandler.drawCallCount;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        gHandler.drawFrame();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["drawCalls/frame"] = static_cast<double>(gHandler.drawCallCount - callsBefore) / frames;
    // Counted over frames outside the timing loop, which allocates for its own bookkeeping.
    const std::size_t steadyBefore = allocationCount();
    for (int i = 0; i < 20; ++i) gHandler.drawFrame();
    state.counters["allocs/frame"] = static_cast<double>(allocationCount() - steadyBefore) / 20.0;
    glFinish();
    window.display();
    gHandler.resetState();  // forgets the quads before they go
}
BENCHMARK(BM_DrawFrame2000QuadsTwoSlots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
