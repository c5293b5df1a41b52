// The processor time that another process has used so far.
#pragma once

#include <sys/types.h>
#include <time.h>

#include <stdexcept>

namespace pelmix::bench {

inline double CpuSeconds(pid_t process) {
    clockid_t clock{};
    if (clock_getcpuclockid(process, &clock) != 0) throw std::runtime_error("the server is gone");
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

}  // namespace pelmix::bench
