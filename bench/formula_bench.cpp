// The combat formulas run for every hit of a battle.
#include <benchmark/benchmark.h>

#include <string_view>

#include "script/modules.hpp"
#include "sim/session.hpp"

namespace {

using arpg::sim::Attr;
using arpg::sim::SkillAttr;

struct Battle {
  // With `listener`, a host sink hears every line (and throws it away); without, nobody listens.
  explicit Battle(bool listener = false) {
    session.state().load("formula/calc_attr");
    // Keep no log lines in memory: a long run would only measure the log's growth.
    session.state().log().setKeep(0);
    if (listener)
      session.state().log().setSink([](std::string_view line) { benchmark::DoNotOptimize(line); });
    auto& a = session.attrs();
    a.set(1, Attr::Atk, 420);
    a.set(1, Attr::Mag, 180);
    a.set(2, Attr::Def, 60);
    a.set(2, Attr::MagDef, 40);
    a.setSkill(1, 7, SkillAttr::AtkPer, 12000);
    a.setSkill(1, 7, SkillAttr::MagPer, 3000);
  }
  arpg::sim::Session session{arpg::script::allModules()};
};

void BM_FinalHurt(benchmark::State& st) {
  Battle b;
  for (auto _ : st) {
    benchmark::DoNotOptimize(b.session.state().call("FinalHurt", {1, 2, 7, 0}));
  }
}
BENCHMARK(BM_FinalHurt);

void BM_FinalHurtHeard(benchmark::State& st) {
  Battle b(true);
  for (auto _ : st) {
    benchmark::DoNotOptimize(b.session.state().call("FinalHurt", {1, 2, 7, 0}));
  }
}
BENCHMARK(BM_FinalHurtHeard);

void BM_AtkCrit(benchmark::State& st) {
  Battle b;
  for (auto _ : st) {
    benchmark::DoNotOptimize(b.session.state().call("AtkCrit", {1, 2, 7}));
  }
}
BENCHMARK(BM_AtkCrit);

}  // namespace
