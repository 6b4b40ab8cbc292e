#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench
{
// The console report, keeping the median real time of each benchmark (in its unit) for the goals
// a benchmark's main checks at the end. Keyed by the function's name, followed by "/" and the
// arguments when it has any.
class MedianRecorder : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name + (run.run_name.args.empty() ? "" : "/" + run.run_name.args)] = run.GetAdjustedRealTime();
    }

    std::map<std::string, double> medians;
};
} // namespace bench
