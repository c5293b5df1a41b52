// Leaves a crash's signal and stack on the standard error, which is the program's log, before it dies.
#pragma once

#include <string_view>

namespace pelmix {

// From here on a fatal signal (a segmentation fault, a bus error, an abort, an illegal instruction or a division by
// zero) writes "NAME crashed on signal N (what it means)", the stack, innermost call first, and the stack's lines in
// the sources when a symbolizer is installed; the program then dies of the same signal, as it would have. Call it in
// main, before any thread starts. A build under a sanitizer keeps the sanitizer's own report instead.
void ReportCrashes(std::string_view name);

}  // namespace pelmix
