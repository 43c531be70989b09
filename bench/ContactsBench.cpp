// Trigger contacts with 10,000 moving boxes: one fixed step of the engine, beside the check of
// every pair (world boxes recomputed in the inner loop) that the engine did before, as reference.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"

using namespace engine;

namespace {

// Drives along the road at its own speed, as traffic does.
class Drive : public Behaviour<Drive> {
public:
    float speed = 0;
    void OnFixedStep() override {
        Vec3 p = Owner().transform.localPosition;
        p.y += speed * static_cast<float>(TimeState::kFixedStep);
        Owner().transform.localPosition = p;
    }
};

// Cars 1 x 2 units on an 8-unit road, about two neighbours touching each.
void BuildTraffic(Engine& engine, int count) {
    engine.RegisterScene("Traffic", [count](Engine& e) {
        uint32_t seed = 99;
        auto unit = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
        };
        const float length = count * 0.5f;
        for (int i = 0; i < count; ++i) {
            Object* o = e.CreateObject("car");
            o->transform.localPosition = {unit() * 8 - 4, unit() * length, 0};
            o->AddComponent<BoxCollider>()->size = {1, 2};
            o->AddComponent<Drive>()->speed = 5 + unit() * 10;
        }
    });
    engine.LoadSceneNow("Traffic");
    engine.Frame(0);
}

void BM_ContactsFixedStep(benchmark::State& state) {
    Engine engine;
    BuildTraffic(engine, static_cast<int>(state.range(0)));
    for (auto _ : state) engine.Frame(TimeState::kFixedStep);
}
BENCHMARK(BM_ContactsFixedStep)->Arg(10000)->Unit(benchmark::kMillisecond);

// The reference: every pair, world boxes recomputed in the inner loop.
void BM_ContactsEveryPair(benchmark::State& state) {
    Engine engine;
    BuildTraffic(engine, static_cast<int>(state.range(0)));
    const std::vector<BoxCollider*> boxes = engine.FindAll<BoxCollider>();
    for (auto _ : state) {
        int64_t overlaps = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box bi = boxes[i]->WorldBox();
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                if (&boxes[i]->Owner() == &boxes[j]->Owner()) continue;
                if (bi.Overlaps(boxes[j]->WorldBox())) ++overlaps;
            }
        }
        benchmark::DoNotOptimize(overlaps);
    }
}
BENCHMARK(BM_ContactsEveryPair)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
