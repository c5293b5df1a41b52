// Reads the lines of standard input on a thread of its own, until the input or this object ends.
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace pelmix {

class ConsoleInput {
public:
    explicit ConsoleInput(std::function<void(std::string line)> onLine);
    ~ConsoleInput();

private:
    void ReadLines() const;

    const std::function<void(std::string)> _onLine;
    const int _stop;  // Readable once the thread is to end.
    std::thread _thread;
};

}  // namespace pelmix
