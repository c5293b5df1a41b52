/*
 * Builds a CLI11 parser whose options write straight into the caller's variables. AddTarget picks
 * an OptionMaker overload by the type of the pointer, and AddSecret also records its flag so that
 * Parse can refuse it among the arguments. Add every setting before calling Parse, and keep the
 * variables alive until it returns. Parse gives nothing when the program should go on, otherwise
 * its exit status.
 */
#include "platform/program/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace pelmix {
namespace {

constexpr int BadSettingStatus = 2;

// Lives only for the visit in AddTarget, so the callbacks, which run later in Parse, capture the
// setting's pointer by value and never this object.
struct OptionMaker {
    CLI::App& Parser;
    const std::string& Flag;
    const std::string& Help;

    CLI::Option* operator()(bool* setting) const { return Parser.add_flag(Flag, *setting, Help); }

    CLI::Option* operator()(std::filesystem::path* setting) const {
        return Parser
            .add_option_function<std::string>(
                Flag, [setting](const std::string& path) { *setting = path; }, Help)
            ->type_name("PATH")
            ->default_str(setting->string());
    }

    CLI::Option* operator()(Duration* setting) const {
        return Parser
            .add_option_function<double>(
                Flag, [setting](double seconds) { *setting = FromSeconds(seconds); }, Help)
            ->type_name("SECONDS")
            ->check(CLI::Range(0.0, 1e9).description(""))
            ->default_str(fmt::format("{}", ToSeconds(*setting)));
    }

    // The position in `names` is the enumerator's value, so the order must match LogLevel:
    // "warning" is 2. IsMember turns other names away before `set` runs, so the search cannot end
    // past the list.
    CLI::Option* operator()(LogLevel* setting) const {
        const std::vector<std::string> names = {"debug", "info", "warning", "error", "off"};
        const auto set = [setting, names](const std::string& name) {
            *setting = static_cast<LogLevel>(std::ranges::find(names, name) - names.begin());
        };
        return Parser.add_option_function<std::string>(Flag, set, Help)
            ->check(CLI::IsMember(names))
            ->default_str(names[static_cast<int>(*setting)]);
    }

    template <class T>
    CLI::Option* operator()(T* setting) const {
        return Parser.add_option(Flag, *setting, Help)->capture_default_str();
    }
};

}  // namespace

CommandLine::CommandLine(const std::string& program, const std::string& description)
    : _parser(std::make_unique<CLI::App>(description, program)) {
    _parser->set_config("--config", "", "A TOML file of settings, keyed by these flags without their dashes");
    // A misspelt key in the file is an error instead of being ignored.
    _parser->allow_config_extras(CLI::config_extras_mode::error);
}

CommandLine::~CommandLine() = default;

void CommandLine::AddTarget(const std::string& flag, Target target, const std::string& help,
                            const std::string& variable) {
    std::visit(OptionMaker{*_parser, flag, help}, target)->envname(variable);
}

void CommandLine::AddSecret(const std::string& key, const std::string& variable, std::string& secret,
                            const std::string& help) {
    _secretFlags.push_back("--" + key);
    // The default is not captured, so the help does not show what `secret` already holds.
    _parser->add_option(_secretFlags.back(), secret, help)
        ->envname(variable)
        ->group("Secrets (environment or --config file only)");
}

std::optional<int> CommandLine::Parse(int argc, const char* const* argv) {
    try {
        // To the parser a secret is an ordinary option, so it is looked for here first. Cutting at
        // '=' catches "--key=value" as well as "--key value".
        for (const std::string_view argument : std::vector(argv, argv + argc)) {
            const std::string flag(argument.substr(0, argument.find('=')));
            if (std::ranges::count(_secretFlags, flag)) {
                throw CLI::ValidationError(flag, "a secret comes from the environment or the --config file");
            }
        }
        _parser->parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::Success& help) {
        // CLI::Success derives from CLI::Error, so this handler must come first, or a request for
        // help would end as a bad setting.
        return _parser->exit(help);
    } catch (const CLI::Error& error) {
        std::fprintf(stderr, "%s: %s\n", _parser->get_name().c_str(), error.what());
        return BadSettingStatus;
    }
}

}  // namespace pelmix
