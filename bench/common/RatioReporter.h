#pragma once

// Prints the runs as the console does and keeps the time of each ("name" or "name/args"): the median when
// the runs repeat, else the single run's. Then prints ratios of two of them, each measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Wall-clock time by default; CPU time for work that runs on the calling thread alone.
    explicit RatioReporter(bool cpuTime = false) : cpuTime_(cpuTime) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!(median || single) || run.error_occurred) continue;
            const std::string& args = run.run_name.args;
            times_[run.run_name.function_name + (args.empty() ? "" : "/" + args)] =
                cpuTime_ ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // "text = a / b", when both ran.
    void PrintRatio(const std::string& text, const std::string& a, const std::string& b) const {
        const auto x = times_.find(a);
        const auto y = times_.find(b);
        if (x == times_.end() || y == times_.end() || y->second <= 0) return;
        std::printf("%s = %.2f\n", text.c_str(), x->second / y->second);
    }

    // "text = a - b" in the runs' time unit, when both ran.
    void PrintDifference(const std::string& text, const std::string& a, const std::string& b) const {
        const auto x = times_.find(a);
        const auto y = times_.find(b);
        if (x == times_.end() || y == times_.end()) return;
        std::printf("%s = %.1f\n", text.c_str(), x->second - y->second);
    }

private:
    bool cpuTime_;
    std::map<std::string, double> times_;
};

}  // namespace bench_support
