#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "records/case_store.h"
#include "run_cli.h"
#include "support/sample_cases.h"
#include "support/scratch_folder.h"

namespace {

using namespace tavrel;

// The cost of a command in traditional characters against the same command in simplified ones:
// each round runs it once in each script and takes the processor time of both; "ratio" is the
// traditional time over the simplified. The converters are opened before the first round, as a
// command's first words open them; a birth changes from round to round, so the chart's texts are
// new to the conversion's memory as far as a new chart's are.
class ScriptRuns {
  public:
    using Words = std::function<std::vector<std::string>(int round)>;

    explicit ScriptRuns(Words words) : words_(std::move(words)) {}

    void Measure(benchmark::State& state, const char* tag) {
        Run(0, "zh-Hans");
        Run(0, tag);
        double simplified = 0;
        double traditional = 0;
        int round = 1;
        for (auto _ : state) {
            simplified += Run(round, "zh-Hans");
            const double seconds = Run(round, tag);
            traditional += seconds;
            state.SetIterationTime(seconds);
            ++round;
        }
        state.counters["simplified_ms"] =
            benchmark::Counter(simplified * 1000, benchmark::Counter::kAvgIterations);
        state.counters["ratio"] = traditional / simplified;
        if (failed_) state.SkipWithError("the command failed");
    }

  private:
    double Run(int round, const char* tag) {
        std::vector<std::string> words = words_(round);
        words.insert(words.end(), {"--lang", tag});
        std::ostringstream out;
        std::ostringstream err;
        const std::clock_t start = std::clock();
        failed_ = failed_ || cli::RunCli(words, root_, out, err) != 0;
        benchmark::DoNotOptimize(out.str().size());
        return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }

    bench::ScratchFolder folder_;
    Words words_;
    DataRoot root_{folder_.Path(), DataRootMode::kOverride};
    bool failed_ = false;
};

// A birth of another day and hour each round.
std::string BirthOfRound(int round) {
    const int day = 1 + round % 28;
    const int hour = round % 24;
    return "19" + std::to_string(50 + round % 50) + "-0" + std::to_string(1 + round % 9) + "-" +
           (day < 10 ? "0" : "") + std::to_string(day) + " " + (hour < 10 ? "0" : "") +
           std::to_string(hour) + ":30";
}

constexpr int kCases = 30000;
const char* const kTags[] = {"zh-Hant-TW", "zh-Hant-HK"};

// db list --json over a store of 30,000 cases: names, places and categories are the user's.
void BM_DbListJson(benchmark::State& state) {
    bench::ScratchFolder store;
    {
        MRecordBase cases;
        cases.Open(store.Database(), store.Path(), false);
        cases.BeginBatch(MRecordBase::BatchKind::kWrite);
        for (int i = 0; i < kCases; ++i) {
            TRecordData record = bench::SampleCase(i);
            cases.InsertCaseBatch(record);
        }
        cases.EndBatch();
    }
    ScriptRuns runs([&](int) {
        return std::vector<std::string>{"db", "list", "--json", "--db", store.Database()};
    });
    runs.Measure(state, kTags[state.range(0)]);
}
BENCHMARK(BM_DbListJson)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The natal analysis as text: the readings converted as prose.
void BM_Analysis(benchmark::State& state) {
    ScriptRuns runs([](int round) {
        return std::vector<std::string>{"analysis", "--date", BirthOfRound(round), "--name",
                                        "太阳"};
    });
    runs.Measure(state, kTags[state.range(0)]);
}
BENCHMARK(BM_Analysis)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The whole report as a PDF: charts, analysis, pillars and timeline.
void BM_Report(benchmark::State& state) {
    bench::ScratchFolder out;
    ScriptRuns runs([&](int round) {
        return std::vector<std::string>{"report", "--date", BirthOfRound(round),   "--name",
                                        "太阳",   "--out",  out.File("report.pdf")};
    });
    runs.Measure(state, kTags[state.range(0)]);
}
BENCHMARK(BM_Report)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
