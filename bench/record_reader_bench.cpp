// Cost of reading the server's record texts: an activity record list as the hub receives it.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "activity_record_list.hpp"
#include "runtime/record_reader.hpp"
#include "script/utils/record_list.hpp"
#include "script/utils/split.hpp"

namespace {

// The list as the hub reads it: every record of it, in one pass.
void BM_ParseHostRecord(benchmark::State& bench) {
  const std::string text = arpg::bench::activityRecordList();
  std::size_t records = 0;
  std::size_t fragments = 0;
  for (auto _ : bench) {
    std::vector<arpg::script::utils::ListedRecord> list =
        arpg::script::utils::readRecordList(text, ';');
    fragments += list.size();
    for (const arpg::script::utils::ListedRecord& r : list)
      records += r.read.ok() ? 1 : 0;
    benchmark::DoNotOptimize(list.data());
  }
  if (records != fragments)
    bench.SkipWithError("a fragment of the record list does not read as a record");
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * text.size()));
  bench.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseHostRecord);

// The same list cut first and then read fragment by fragment: the path of a list whose records do
// not all read well, and the measure of what the one pass saves.
void BM_ParseHostRecordFragmentByFragment(benchmark::State& bench) {
  const std::string text = arpg::bench::activityRecordList();
  const std::size_t fragments = arpg::script::utils::splitRecordList(text, ';').size();
  std::size_t records = 0;
  for (auto _ : bench) {
    for (std::string_view fragment : arpg::script::utils::splitRecordList(text, ';')) {
      arpg::runtime::RecordRead read = arpg::runtime::readRecord(fragment);
      records += read.ok() ? 1 : 0;
      benchmark::DoNotOptimize(read.record.get());
    }
  }
  if (records != fragments * static_cast<std::size_t>(bench.iterations()))
    bench.SkipWithError("a fragment of the record list does not read as a record");
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * text.size()));
}
BENCHMARK(BM_ParseHostRecordFragmentByFragment);

}  // namespace
