#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

// Whole programs timed from outside, in pairs: ours and a reference run one after the other,
// so that each ratio is taken between runs that met the same load on the machine.
struct ProcessRun {
    double m_dSeconds = 0; // from the spawn to the end of the process, or to the time it wrote
    long m_nPeakKiB = 0;   // the largest resident size the process reached
    bool m_bOk = false;    // started and exited with status 0
};

struct ProcessCommand {
    std::vector<std::string> m_lstArgs; // the program first, found on PATH unless it has a "/"
    std::vector<std::string> m_lstEnv;  // "NAME=value" added to this process's environment
    std::string m_strFolder;            // where it runs (empty: here)
    // Where the program writes the steady clock's time, in nanoseconds, when what is timed is
    // done; the run's time ends there instead of at the end of the process. Empty: not used.
    std::string m_strDoneTimeFile;
};

// Runs the command with its output thrown away and waits for it.
ProcessRun RunProcess(const ProcessCommand& command);

struct PairFigures {
    double m_dOursMedian = 0;      // seconds
    double m_dReferenceMedian = 0; // seconds
    double m_dRatioMedian = 0;     // median of ours / reference, pair by pair
    long m_nOursPeakKiB = 0;       // largest over the runs
    long m_nReferencePeakKiB = 0;
    int m_nPairs = 0;
    bool m_bOk = false; // every run succeeded
};

// One warm-up pair, then `pairs` counted pairs.
PairFigures RunPairs(const ProcessCommand& ours, const ProcessCommand& reference, int pairs);

double Median(std::vector<double> values);

// The body of a pair benchmark: runs the pairs, reports ours as the time and the medians,
// the ratio and the peak memory of both as counters, and prints "what, median of N pairs:
// <ratio>x". `referenceName` names the reference's counters.
void RunPairBenchmark(benchmark::State& state, const ProcessCommand& ours,
                      const ProcessCommand& reference, const std::string& what,
                      const std::string& referenceName);

// Registers `body` as a pair benchmark: one iteration holding all the pairs, timed by hand, in
// milliseconds.
void RegisterPairBenchmark(const std::string& name, std::function<void(benchmark::State&)> body);
