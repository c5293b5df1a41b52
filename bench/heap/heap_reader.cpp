// What the app server's memory is made of, minute by minute, for a long run of `pelmix-bench play`:
//
//     LD_PRELOAD=libpelmix-heap-reader.so PELMIX_HEAP_LOG=heap.log pelmix-bench play --games all --seconds 600 ...
//
// Inside a process named pelmix-server only, a thread of its own appends a line every PELMIX_HEAP_SECONDS (60): the
// bytes that the allocator has handed out and not taken back, and what it holds of the system for them, by the counts
// of whichever allocator the server was linked with, and the resident memory of the main heap, of the other anonymous
// mappings (the allocator's arenas and the threads' stacks) and of mapped files. With PELMIX_HEAP_TRIM set, in a server
// built with the C library's allocator, it then calls malloc_trim(0) and notes what is left resident, which tells
// memory in use from pages that the allocator keeps. With PELMIX_HEAP_CLASSES set, in a server built with jemalloc, a
// line for each size of small block follows, with the bytes in use and those of the slabs that hold them: where the
// pages in use rise while the bytes in use stay, they tell which sizes the free gaps are in.
#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/program/allocator.h"

namespace {

constexpr double KiBPerMiB = 1024;

struct Resident {
    double Heap = 0, Anonymous = 0, Files = 0;

    double Whole() const { return Heap + Anonymous + Files; }
};

// In KiB, from the mappings' own counts.
Resident ReadResident() {
    Resident resident;
    std::ifstream maps("/proc/self/smaps");
    double* kind = &resident.Files;
    for (std::string line; std::getline(maps, line);) {
        std::istringstream fields(line);
        std::string first, perms, offset, device, path;
        long inode = -1;
        fields >> first >> perms >> offset >> device >> inode >> path;
        if (first.find('-') != std::string::npos && inode >= 0) {
            kind = path == "[heap]" ? &resident.Heap : inode == 0 ? &resident.Anonymous : &resident.Files;
        } else if (first == "Rss:") {
            *kind += std::stod(perms);
        }
    }
    return resident;
}

double MiB(double kib) {
    return kib / KiBPerMiB;
}

// jemalloc's counts, by name; 0 where there is no such count or no jemalloc. Its arena numbered 4096 stands for all of
// them together.
template <class Count = size_t>
Count ReadCount(const std::string& name) {
    using Control = int (*)(const char*, void*, size_t*, void*, size_t);
    static const auto control = reinterpret_cast<Control>(dlsym(RTLD_DEFAULT, "mallctl"));
    Count value{};
    size_t length = sizeof(value);
    return control && control(name.c_str(), &value, &length, nullptr, 0) == 0 ? value : Count{};
}

double BytesInMiB(double bytes) {
    return bytes / KiBPerMiB / KiBPerMiB;
}

// What the allocator's held pages are, where it is jemalloc: the pages of the blocks in use, those freed and not yet
// given back, the threads' caches and its own bookkeeping. Empty with another allocator.
std::string AllocatorParts() {
    if (!dlsym(RTLD_DEFAULT, "mallctl")) return {};
    const auto mib = [](size_t bytes) { return BytesInMiB(static_cast<double>(bytes)); };
    const size_t freedPages = ReadCount("stats.arenas.4096.pdirty") + ReadCount("stats.arenas.4096.pmuzzy");
    char text[256];
    std::snprintf(text, sizeof text, " (pages in use %.1f, freed %.1f, threads' caches %.1f, bookkeeping %.1f)",
                  mib(ReadCount("stats.active")), mib(freedPages * getpagesize()),
                  mib(ReadCount("stats.arenas.4096.tcache_bytes")), mib(ReadCount("stats.metadata")));
    return text;
}

void WriteSizeClasses(std::FILE* out) {
    const auto classes = ReadCount<unsigned>("arenas.nbins");
    for (unsigned index = 0; index < classes; ++index) {
        const std::string bin = std::to_string(index);
        const auto size = ReadCount("arenas.bin." + bin + ".size");
        const auto blocksInSlab = ReadCount<uint32_t>("arenas.bin." + bin + ".nregs");
        const auto blocks = ReadCount("stats.arenas.4096.bins." + bin + ".curregs");
        const auto slabs = ReadCount("stats.arenas.4096.bins." + bin + ".curslabs");
        if (slabs == 0) continue;
        std::fprintf(out, "  blocks of %zu bytes: in use %.2f MiB, their slabs %.2f\n", size,
                     BytesInMiB(static_cast<double>(blocks * size)),
                     BytesInMiB(static_cast<double>(slabs * blocksInSlab * size)));
    }
}

void Watch() {
    // The server takes its signals on a thread of its own choosing: this one must not be it.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    const char* path = std::getenv("PELMIX_HEAP_LOG");
    const char* every = std::getenv("PELMIX_HEAP_SECONDS");
    const int seconds = every ? std::max(1, std::atoi(every)) : 60;
    const bool trims = std::getenv("PELMIX_HEAP_TRIM") != nullptr;
    const bool byClass = std::getenv("PELMIX_HEAP_CLASSES") != nullptr;
    std::FILE* out = std::fopen(path ? path : "heap.log", "a");
    if (!out) return;
    for (int at = seconds;; at += seconds) {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const pelmix::HeapFigures heap = pelmix::ReadHeapFigures();
        const Resident resident = ReadResident();
        std::fprintf(
            out,
            "second %d: in use %.1f MiB, held by the allocator %.1f%s; resident %.1f MiB: main heap %.1f, other "
            "anonymous %.1f, files %.1f",
            at, static_cast<double>(heap.InUse) / KiBPerMiB / KiBPerMiB,
            static_cast<double>(heap.Held) / KiBPerMiB / KiBPerMiB, AllocatorParts().c_str(), MiB(resident.Whole()),
            MiB(resident.Heap), MiB(resident.Anonymous), MiB(resident.Files));
        if (trims) {
            malloc_trim(0);
            std::fprintf(out, "; after a trim %.1f MiB", MiB(ReadResident().Whole()));
        }
        std::fprintf(out, "\n");
        if (byClass) WriteSizeClasses(out);
        std::fflush(out);
    }
}

bool IsAppServer() {
    std::ifstream name("/proc/self/comm");
    std::string comm;
    std::getline(name, comm);
    return comm == "pelmix-server";
}

[[gnu::constructor]] void Start() {
    if (IsAppServer()) std::thread(Watch).detach();
}

}  // namespace
