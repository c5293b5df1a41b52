// The process's log: entries go to standard error, from any thread.
#pragma once

#include <fmt/core.h>

#include <string_view>

namespace pelmix {

enum class LogLevel { Debug, Info, Warning, Error, Off };

namespace Log {

// Entries below this level are dropped; Info at start.
void SetLevel(LogLevel level);
bool IsEnabled(LogLevel level);

void Write(LogLevel level, std::string_view text);
void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments);

template <class... Arguments>
void Debug(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    WriteFormatted(LogLevel::Debug, format, fmt::make_format_args(arguments...));
}

template <class... Arguments>
void Info(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    WriteFormatted(LogLevel::Info, format, fmt::make_format_args(arguments...));
}

template <class... Arguments>
void Warning(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    WriteFormatted(LogLevel::Warning, format, fmt::make_format_args(arguments...));
}

template <class... Arguments>
void Error(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
    WriteFormatted(LogLevel::Error, format, fmt::make_format_args(arguments...));
}

}  // namespace Log
}  // namespace pelmix
