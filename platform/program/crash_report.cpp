#include "platform/program/crash_report.h"

#include <execinfo.h>
#include <link.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace pelmix {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool UnderSanitizer = true;
#elif defined(__has_feature)
constexpr bool UnderSanitizer = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool UnderSanitizer = false;
#endif

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int MaxFrames = 64;
// "0x" and 16 digits.
constexpr int AddressLength = 19;

// What the handler needs, made before any crash: a handler may not allocate. It is the program's only state besides
// the log, since a signal handler can reach nothing else.
struct CrashReport {
    char Name[64] = {};
    char Program[PATH_MAX] = {};
    const char* Symbolizer = nullptr;
    // Where the program's own code is loaded: the stack's lines are looked up by the offsets from Base.
    uintptr_t Base = 0;
    uintptr_t CodeStart = UINTPTR_MAX;
    uintptr_t CodeEnd = 0;
    // The thread that writes the report; 0 before a crash.
    std::atomic<pid_t> Reporter{0};
};
CrashReport report;
alignas(16) char alternateStack[64 * 1024];

void Write(const char* text) {
    for (size_t left = std::strlen(text); left > 0;) {
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<size_t>(written);
    }
}

// Writes the number into `out`, which holds at least 21 characters.
void FormatNumber(uintptr_t number, int base, char* out) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = "0123456789abcdef"[number % static_cast<uintptr_t>(base)];
        number /= static_cast<uintptr_t>(base);
    } while (number > 0);
    if (base == 16) {
        *out++ = '0';
        *out++ = 'x';
    }
    while (count > 0) *out++ = digits[--count];
    *out = '\0';
}

void WriteNumber(uintptr_t number, int base) {
    char text[24];
    FormatNumber(number, base, text);
    Write(text);
}

int FindOwnCode(dl_phdr_info* module, size_t, void*) {
    // The first module is the program itself.
    report.Base = module->dlpi_addr;
    for (int i = 0; i < module->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = module->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
        const uintptr_t start = module->dlpi_addr + segment.p_vaddr;
        report.CodeStart = std::min(report.CodeStart, start);
        report.CodeEnd = std::max(report.CodeEnd, start + segment.p_memsz);
    }
    return 1;
}

const char* FindSymbolizer() {
    for (const char* path : {"/usr/bin/llvm-symbolizer-19", "/usr/lib/llvm-19/bin/llvm-symbolizer",
                             "/usr/bin/llvm-symbolizer", "/usr/bin/addr2line"}) {
        if (access(path, X_OK) == 0) return path;
    }
    return nullptr;
}

// Looks up the frames that lie in the program's own code; the libraries' frames are named by backtrace_symbols_fd.
// Each address but the faulting one is where a call returns to, and its call is the byte before it.
void WriteSourceLines(void* const* frames, int count, uintptr_t faultAt) {
    if (!report.Symbolizer) return;
    static char addresses[MaxFrames][AddressLength + 2];
    static const char* arguments[MaxFrames + 8];
    int argumentCount = 0;
    for (const char* fixed :
         {report.Symbolizer, "-C", "-f", "-i", "-p", "-e", static_cast<const char*>(report.Program)})
        arguments[argumentCount++] = fixed;
    // The source files by their paths in the tree rather than in the checkout that compiled them.
    if (std::strstr(report.Symbolizer, "llvm")) arguments[argumentCount++] = "--relativenames";
    const int first = argumentCount;
    bool afterFault = faultAt == 0;
    for (int i = 0; i < count; ++i) {
        const auto address = reinterpret_cast<uintptr_t>(frames[i]);
        const bool isFault = address == faultAt;
        if (address >= report.CodeStart && address < report.CodeEnd && (afterFault || isFault)) {
            FormatNumber(address - report.Base - (isFault ? 0 : 1), 16, addresses[argumentCount - first]);
            arguments[argumentCount] = addresses[argumentCount - first];
            ++argumentCount;
        }
        afterFault = afterFault || isFault;
    }
    if (argumentCount == first) return;
    arguments[argumentCount] = nullptr;
    Write("In the sources:\n");
    const pid_t child = vfork();
    if (child == 0) {
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execve(report.Symbolizer, const_cast<char* const*>(arguments), environ);
        _exit(127);
    }
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

void OnCrash(int signal, siginfo_t* info, void* context) {
    // A second thread that crashes waits for the first one's report to end the program; the reporter that fails
    // itself ends it at once.
    pid_t none = 0;
    if (!report.Reporter.compare_exchange_strong(none, gettid())) {
        if (none == gettid()) {
            std::signal(signal, SIG_DFL);
            raise(signal);
        }
        for (;;) pause();
    }
    Write("\n");
    Write(report.Name);
    Write(" crashed on signal ");
    WriteNumber(static_cast<uintptr_t>(signal), 10);
    Write(" (");
    Write(sigdescr_np(signal) ? sigdescr_np(signal) : "unknown");
    Write(")");
    // A signal sent by another process has no address.
    if ((signal == SIGSEGV || signal == SIGBUS) && info->si_code > 0) {
        Write(" at ");
        WriteNumber(reinterpret_cast<uintptr_t>(info->si_addr), 16);
    }
    Write("; its stack, innermost call first:\n");
    void* frames[MaxFrames];
    const int count = backtrace(frames, MaxFrames);
    // Frame 0 is this handler.
    backtrace_symbols_fd(frames + 1, count - 1, STDERR_FILENO);
    uintptr_t faultAt = 0;
#if defined(__x86_64__)
    // A fault's own frame holds the instruction itself; a raised signal's (an abort) holds none.
    if (info->si_code > 0)
        faultAt = static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
#endif
    WriteSourceLines(frames + 1, count - 1, faultAt);
    // The handler was reset as it ran: the signal again ends the program as it would have ended without it.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

}  // namespace

void ReportCrashes(std::string_view name) {
    if constexpr (UnderSanitizer) return;
    const size_t length = std::min(name.size(), sizeof report.Name - 1);
    std::memcpy(report.Name, name.data(), length);
    report.Name[length] = '\0';
    const ssize_t pathLength = readlink("/proc/self/exe", report.Program, sizeof report.Program - 1);
    report.Program[std::max<ssize_t>(pathLength, 0)] = '\0';
    report.Symbolizer = pathLength > 0 ? FindSymbolizer() : nullptr;
    dl_iterate_phdr(FindOwnCode, nullptr);
    // The first call of backtrace loads the unwinder, which allocates: not in a handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    // A stack overflow leaves no stack to write the report on.
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action{};
    action.sa_sigaction = OnCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : FatalSignals) sigaction(signal, &action, nullptr);
}

}  // namespace pelmix
