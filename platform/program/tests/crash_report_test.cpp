/*
 * Crashes child processes on purpose and matches what they leave on standard error, as well as the
 * signal they die of. Each child installs the handler itself, so the test process keeps its own
 * signal handling.
 */
#include "platform/program/crash_report.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace pelmix {
namespace {

// Kept out of line so that the function has a frame of its own to be named in the report; volatile
// keeps the compiler from dropping the write.
[[gnu::noinline]] void WriteThroughNull() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

[[gnu::noinline]] void AbortHere() {
    std::abort();
}

struct Crash {
    void (*Cause)();
    int Signal;
    const char* Report;
};

TEST(CrashReport, NamesTheSignalAndTheCrashingFunctionAndDiesOfTheSignal) {
    // A sanitizer writes its own report, with the stack.
    if (dlsym(RTLD_DEFAULT, "__sanitizer_print_stack_trace")) GTEST_SKIP() << "a sanitizer's report";
    // Runs each child by starting the test binary afresh instead of only forking.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The number closing each pattern must be the line where the write or the abort stands in this
    // file, so lines added or removed above them call for new numbers. An abort has no fault
    // address, hence no "at" in its pattern.
    const Crash crashes[] = {
        {WriteThroughNull, SIGSEGV,
         "crash test crashed on signal 11 \\(Segmentation fault\\) at 0x0; its stack, innermost call first:.*"
         "In the sources:.*WriteThroughNull.* at .*crash_report_test.cpp:14"},
        {AbortHere, SIGABRT,
         "crash test crashed on signal 6 \\(Aborted\\);.*In the sources:.*AbortHere.* at .*crash_report_test.cpp:18"},
    };
    for (const Crash& crash : crashes) {
        EXPECT_EXIT(
            {
                ReportCrashes("crash test");
                crash.Cause();
            },
            testing::KilledBySignal(crash.Signal), crash.Report);
    }
}

}  // namespace
}  // namespace pelmix
