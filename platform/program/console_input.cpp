/*
 * Hands standard input to a callback line by line, on a background thread that waits on both the
 * input and an eventfd. The destructor signals the eventfd and joins the thread, so it also waits
 * for a callback that is still running.
 */
#include "platform/program/console_input.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <csignal>

namespace pelmix {

ConsoleInput::ConsoleInput(std::function<void(std::string)> onLine)
    : _onLine(std::move(onLine)), _stop(eventfd(0, EFD_CLOEXEC)) {
    // A program in the background that reads its terminal would be suspended; this makes the read fail instead.
    std::signal(SIGTTIN, SIG_IGN);
    _thread = std::thread(&ConsoleInput::ReadLines, this);
}

ConsoleInput::~ConsoleInput() {
    eventfd_write(_stop, 1);
    _thread.join();
    close(_stop);
}

void ConsoleInput::ReadLines() const {
    std::string line;
    while (true) {
        pollfd watched[] = {{.fd = _stop, .events = POLLIN}, {.fd = STDIN_FILENO, .events = POLLIN}};
        if (poll(watched, std::size(watched), -1) < 0) continue;
        // Looked at before the input, so a stop drops the unfinished line and whatever is still
        // unread.
        if (watched[0].revents != 0) return;

        char bytes[256];
        const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
        // End of input and a failed read both leave the loop, and a last line without a newline is
        // still handed over.
        if (count <= 0) break;
        for (const char byte : std::string_view(bytes, count)) {
            if (byte == '\n') {
                _onLine(std::move(line));
                // A moved-from string has unspecified content, so it is emptied before it is used
                // again.
                line.clear();
            } else {
                line += byte;
            }
        }
    }
    if (!line.empty()) _onLine(std::move(line));
}

}  // namespace pelmix
