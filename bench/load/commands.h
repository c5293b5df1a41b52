// The commands of `pelmix-bench`. Each takes its own command line and gives the exit status, or throws.
#pragma once

namespace pelmix::bench {

int Play(int argc, char** argv);
int Faults(int argc, char** argv);

}  // namespace pelmix::bench
