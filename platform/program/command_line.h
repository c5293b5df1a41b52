// A program's settings. Each is declared once, which gives its flag, its key in `--config FILE` and its --help line.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/async/date_time.h"
#include "platform/log/log.h"

namespace CLI {
class App;
}

namespace pelmix {

class CommandLine {
public:
    // A bool is a flag, a list can be given again and again, and a duration is given in seconds.
    using Target = std::variant<bool*, int*, uint16_t*, int64_t*, size_t*, double*, std::string*,
                                std::filesystem::path*, std::vector<std::string>*, Duration*, LogLevel*>;

    CommandLine(const std::string& program, const std::string& description);
    ~CommandLine();

    // The variable's present value is the default. With a `variable`, the environment is asked too.
    template <class T>
    void Add(const std::string& flag, T& setting, const std::string& help, const std::string& variable = {}) {
        AddTarget(flag, &setting, help, variable);
    }

    // A secret comes from that environment variable or from the key in the file. It has no default, and is refused on
    // the command line, where every user of the machine could read it.
    void AddSecret(const std::string& key, const std::string& variable, std::string& secret, const std::string& help);

    // Fills the settings. Gives the status to exit with when the program should not go on: after --help, or after one
    // line about a bad setting.
    std::optional<int> Parse(int argc, const char* const* argv);

private:
    void AddTarget(const std::string& flag, Target target, const std::string& help, const std::string& variable);

    std::unique_ptr<CLI::App> _parser;
    std::vector<std::string> _secretFlags;
};

}  // namespace pelmix
