// Frame dispatch and sequence resumes of the engine core.
#include <benchmark/benchmark.h>

#include "engine/world.hpp"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;
  void onFrame() override { angle += world().time().deltaTime(); }
  void onLateFrame() override { angle *= 0.999f; }
};

// One whole frame with 10,000 live components spread over 1,000 objects.
void BM_FrameDispatch10k(benchmark::State& state) {
  engine::World world;
  world.time().setFixedDeltaTime(1000.0f);  // the frame alone, no physics step
  for (int o = 0; o < 1000; ++o) {
    engine::GameObject& object = world.createObject("o");
    for (int c = 0; c < 10; ++c) object.addComponent<Spinner>();
  }
  world.runFrame();
  for (auto _ : state) world.runFrame();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameDispatch10k)->Unit(benchmark::kMicrosecond);

class Looper : public engine::Component {
 public:
  std::int64_t resumes = 0;
  engine::Sequence Loop() {
    for (;;) {
      co_await engine::nextFrame();
      ++resumes;
    }
  }
};

// 1,000 sequences each resumed once a frame.
void BM_SequenceResumes(benchmark::State& state) {
  engine::World world;
  world.time().setFixedDeltaTime(1000.0f);
  std::vector<Looper*> loopers;
  for (int i = 0; i < 1000; ++i) {
    Looper& l = world.createObject("l").addComponent<Looper>();
    l.startSequence(l.Loop());
    loopers.push_back(&l);
  }
  for (auto _ : state) world.runFrame();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SequenceResumes)->Unit(benchmark::kMicrosecond);

}  // namespace
