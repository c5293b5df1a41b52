#include "platform/log/log_helper.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace pelmix {
namespace {

constexpr std::string_view ErrorMark = "❌";
constexpr std::string_view WarningMark = "⚠️";
constexpr int ShortStackLines = 6;

template <class T>
using Allocated = std::unique_ptr<T, decltype(&std::free)>;

std::string CurrentErrorType() {
    const char* mangled = abi::__cxa_current_exception_type()->name();
    const Allocated<char> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), std::free);
    return name ? name.get() : mangled;
}

// "void pelmix::Room::Run(Action)" gives "Room.Run".
std::string FunctionName(const std::source_location& place) {
    constexpr std::string_view Anonymous = "(anonymous namespace)::";
    std::string name = place.function_name();
    for (size_t at; (at = name.find(Anonymous)) != name.npos;) name.erase(at, Anonymous.size());
    name.resize(std::min(name.find('('), name.size()));
    if (name.ends_with("::")) name.resize(name.size() - 2);
    name.erase(0, name.find_last_of(" *&") + 1);
    if (name.starts_with("pelmix::")) name.erase(0, name.find(':') + 2);
    for (size_t at; (at = name.find("::")) != name.npos;) name.replace(at, 2, ".");
    return name;
}

void AppendDetails(std::string& entry, const ErrorDetails& details) {
    entry += fmt::format("   Type   : {}\n   Message: {}\n", details.Type, details.Message);
}

void AppendThrown(std::string& entry, const ErrorDetails& details) {
    if (!details.Thrown.empty()) entry += fmt::format("   Thrown : {}\n", details.Thrown);
}

void LogAt(LogLevel level, std::string_view mark, std::string_view message, const std::source_location& caller) {
    Log::Write(level, fmt::format("{} {}\n   📍 {}:Line {}  →  {}", mark, message,
                                  LogHelper::ShortFile(caller.file_name()), caller.line(), FunctionName(caller)));
}

}  // namespace

Error::Error(const std::string& message, std::source_location place)
    : std::runtime_error(message), _place(place), _frameCount(backtrace(_frames, MaxFrames)) {}

std::string Error::Stack() const {
    const Allocated<char*> lines(backtrace_symbols(_frames, _frameCount), std::free);
    std::string stack;
    // Frame 0 is the constructor.
    for (int i = 1; lines && i < _frameCount; ++i) stack.append(LogHelper::ShortFile(lines.get()[i])).append("\n");
    return stack;
}

ErrorDetails DescribeError(const std::exception_ptr& error) {
    ErrorDetails details;
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        details.Type = CurrentErrorType();
        details.Message = caught.what();
        if (const auto* placed = dynamic_cast<const Error*>(&caught)) {
            details.Thrown = LogHelper::ExtractThrowLocation(*placed);
            details.Stack = placed->Stack();
        }
        if (const auto* outer = dynamic_cast<const std::nested_exception*>(&caught))
            details.Inner = outer->nested_ptr();
    } catch (...) {
        details.Type = CurrentErrorType();
    }
    return details;
}

namespace LogHelper {

void LogException(std::string_view context, const std::exception_ptr& ex, std::string_view extra, Caller caller) {
    if (Log::IsEnabled(LogLevel::Error))
        Log::Write(LogLevel::Error, BuildMessage(ErrorMark, context, ex, extra, caller));
}

void LogWarning(std::string_view context, const std::exception_ptr& ex, std::string_view extra, Caller caller) {
    if (!Log::IsEnabled(LogLevel::Warning)) return;
    Log::Write(LogLevel::Warning, BuildMessage(WarningMark, context, ex, extra, caller));
}

void LogErrorAt(std::string_view message, Caller caller) {
    LogAt(LogLevel::Error, ErrorMark, message, caller);
}

void LogWarningAt(std::string_view message, Caller caller) {
    LogAt(LogLevel::Warning, WarningMark, message, caller);
}

std::string BuildMessage(std::string_view emoji, std::string_view context, const std::exception_ptr& ex,
                         std::string_view extra, Caller caller) {
    if (context.empty()) context = "(no-context)";
    const std::string_view file = ShortFile(caller.file_name());
    if (!ex) {
        return fmt::format("{} {} | (exception was null) | at {}:Line {} → {}", emoji, context, file, caller.line(),
                           FunctionName(caller));
    }

    const ErrorDetails details = DescribeError(ex);
    std::string entry = fmt::format("{} {}{}{}\n", emoji, context, extra.empty() ? "" : " | extra=", extra);
    AppendDetails(entry, details);
    entry += fmt::format("   Caught : {}:Line {}  →  {}\n", file, caller.line(), FunctionName(caller));
    AppendThrown(entry, details);
    if (!details.Stack.empty()) {
        entry += "   Stack  :\n";
        AppendShortStack(entry, details.Stack);
    }
    if (details.Inner) {
        const ErrorDetails inner = DescribeError(details.Inner);
        entry += "   ─── Inner Exception ───\n";
        AppendDetails(entry, inner);
        AppendThrown(entry, inner);
    }
    return entry;
}

std::string_view ShortFile(std::string_view path) {
    if (path.empty()) return "(unknown-file)";
    const size_t separator = path.find_last_of("/\\");
    return separator == path.npos || separator + 1 == path.size() ? path : path.substr(separator + 1);
}

std::string ExtractThrowLocation(const Error& ex) {
    return fmt::format("{}  in  {}:line {}", FunctionName(ex.Place()), ShortFile(ex.Place().file_name()),
                       ex.Place().line());
}

void AppendShortStack(std::string& builder, std::string_view stack) {
    for (int written = 0; written < ShortStackLines && !stack.empty();) {
        std::string_view line = stack.substr(0, stack.find('\n'));
        stack.remove_prefix(std::min(line.size() + 1, stack.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        builder.append("     ").append(line).append("\n");
        ++written;
    }
}

}  // namespace LogHelper
}  // namespace pelmix
