/*
 * Measures tavrel-cli started as a new child process for four commands, comparing processor time
 * under a traditional-character tag with the same command in simplified characters. FirstCommands
 * builds the argument list and an environment whose TAVREL_HOME points at its own scratch folder.
 * It spawns the command with output sent to /dev/null and waits with wait4 to collect the child's
 * resource usage. Each benchmark takes its tag from range(0) and uses manual time. The reported
 * time is therefore only the traditional child's processor time, while simplified_ms and ratio
 * give the comparison.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "records/case_store.h"
#include "support/sample_cases.h"
#include "support/scratch_folder.h"

extern char** environ;

namespace {

using namespace tavrel;

// A one-shot command as a user runs it: tavrel-cli started afresh, so the cost of the first
// traditional text of a process (the conversions' set-up) is in it. Each round starts the command
// once in simplified and once in traditional characters and takes the processor time (user and
// system) of each child as the kernel counted it; "ratio" is the traditional time over the
// simplified.
class FirstCommands {
  public:
    explicit FirstCommands(std::vector<std::string> words) : words_(std::move(words)) {}

    // Each round runs simplified first, then the given tag, each as a separate child.
    void Measure(benchmark::State& state, const char* tag) {
        double simplified = 0;
        double traditional = 0;
        for (auto _ : state) {
            simplified += Run("zh-Hans");
            const double seconds = Run(tag);
            traditional += seconds;
            // Only the traditional child's seconds become the iteration time; the simplified
            // seconds are summed on the side.
            state.SetIterationTime(seconds);
        }
        state.counters["simplified_ms"] =
            benchmark::Counter(simplified * 1000, benchmark::Counter::kAvgIterations);
        // The ratio is of the two sums, not a mean of per-round ratios.
        state.counters["ratio"] = traditional / simplified;
        // The skip is reported after the loop, so every round still runs even after a failure.
        if (failed_) state.SkipWithError("the command failed");
    }

  private:
    // The child's processor seconds; its output goes to /dev/null, its data folder is a scratch
    // one.
    double Run(const char* tag) {
        // The CLI path serves both as argv[0] and as the file posix_spawn starts, with no PATH
        // search.
        std::vector<std::string> words{TAVREL_CLI_PATH};
        words.insert(words.end(), words_.begin(), words_.end());
        words.insert(words.end(), {"--lang", tag});
        std::vector<char*> argv;
        // The char pointers point into words, which outlives the spawn call.
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment{"TAVREL_HOME=" + home_.Path()};
        for (char** variable = environ; *variable != nullptr; ++variable) {
            // Any inherited TAVREL_HOME is dropped, so the child sees only the scratch one.
            if (std::string_view(*variable).starts_with("TAVREL_HOME=")) continue;
            environment.emplace_back(*variable);
        }
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2, standard output and standard error, are reopened on /dev/null in
        // the child.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // A nonzero return is an error number, and no child exists; that run counts as zero
        // seconds and marks the measurement failed.
        if (spawned != 0) {
            failed_ = true;
            return 0;
        }
        int status = 0;
        rusage usage{};
        // The wait is retried when a signal interrupts it, so the child is always reaped and its
        // usage collected.
        while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        // failed_ stays set once any child ends by a signal or with a nonzero exit status.
        failed_ = failed_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        // The result is user plus system time of the waited child alone, as the kernel counted it.
        return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    }

    static double Seconds(const timeval& time) {
        // For example, {1, 250000} gives 1.25 seconds.
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    }

    // One scratch home is shared by every run of this object, so later runs find what earlier runs
    // left there.
    tavrel::bench::ScratchFolder home_;
    std::vector<std::string> words_;
    bool failed_ = false;
};

// range(0) selects the tag: 0 is zh-Hant-TW and 1 is zh-Hant-HK.
const char* const kTags[] = {"zh-Hant-TW", "zh-Hant-HK"};
const std::string kBirth = "1975-03-14 08:30";

void BM_FirstCast(benchmark::State& state) {
    FirstCommands({"cast", "--date", kBirth, "--name", "太阳"})
        .Measure(state, kTags[state.range(0)]);
}
BENCHMARK(BM_FirstCast)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstAnalysis(benchmark::State& state) {
    FirstCommands({"analysis", "--date", kBirth, "--name", "太阳"})
        .Measure(state, kTags[state.range(0)]);
}
BENCHMARK(BM_FirstAnalysis)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstReport(benchmark::State& state) {
    // The output folder is declared first, so it outlives the temporary FirstCommands and all its
    // runs.
    const tavrel::bench::ScratchFolder out;
    FirstCommands({"report", "--date", kBirth, "--name", "太阳", "--out", out.File("report.pdf")})
        .Measure(state, kTags[state.range(0)]);
}
BENCHMARK(BM_FirstReport)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// db list --json over a store of 30,000 cases.
void BM_FirstDbListJson(benchmark::State& state) {
    const tavrel::bench::ScratchFolder store;
    {
        MRecordBase cases;
        cases.Open(store.Database(), store.Path(), false);
        cases.BeginBatch(MRecordBase::BatchKind::kWrite);
        for (int i = 0; i < 30000; ++i) {
            TRecordData record = tavrel::bench::SampleCase(i);
            cases.InsertCaseBatch(record);
        }
        cases.EndBatch();
    }
    FirstCommands({"db", "list", "--json", "--db", store.Database()})
        .Measure(state, kTags[state.range(0)]);
}
// The count is fixed at three rounds, each starting two children over 30,000 cases.
BENCHMARK(BM_FirstDbListJson)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
