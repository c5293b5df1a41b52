/*
 * Runs the one role that the first argument names. main looks the name up in the Roles table;
 * RunRole then makes the role, lets it take its own arguments, parses the others and runs it. The
 * exit status is 0 after a normal end or when help was asked for, 1 when Run threw, and 2 when the
 * role is unknown; the parse may also end the program with a status of its own.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "apps/server/allocator_settings.h"
#include "apps/server/role.h"
#include "platform/program/crash_report.h"

namespace pelmix {
namespace {

// Make is a plain function pointer, so the table can be constexpr and a role is built only once it
// is chosen.
struct RoleEntry {
    std::string_view Name;
    const char* Description;
    std::unique_ptr<Role> (*Make)();
};

// Both the lookup and the usage text walk this table, so a new role needs just its maker and a
// line here.
constexpr RoleEntry Roles[] = {
    {"app", "Signs users in, keeps their data and hosts every room and game", MakeAppRole},
    {"voice", "Relays the voices in rooms", MakeVoiceRole},
    {"chat", "Stores and delivers private and group chats, with their pictures and voice messages", MakeChatRole},
    {"pictures", "Stores and serves the pictures of users and clans", MakePicturesRole},
    {"music", "Takes, cuts and streams the music of rooms", MakeMusicRole},
    {"sms", "A stand-in SMS gateway that prints each message", MakeSmsRole},
    {"shooter", "Hosts one room of shooter matches, with its own single-dash options", MakeShooterRole},
    {"shooter-master", "Lists the shooter's game servers and hands them to players", MakeShooterMasterRole},
    {"shooter-accounts", "Keeps the shooter's accounts and checks what players write to them", MakeShooterAccountsRole},
    {"phone-numbers", "Sends one text message to every number of a file, and ends", MakePhoneNumbersRole},
};

int PrintUsage(bool wasAsked) {
    std::FILE* out = wasAsked ? stdout : stderr;
    fmt::print(out, "Usage: pelmix-server ROLE [--help | SETTING...]\n\n");
    for (const RoleEntry& entry : Roles) fmt::print(out, "  {:<14} {}\n", entry.Name, entry.Description);
    return wasAsked ? 0 : 2;
}

int RunRole(const RoleEntry& entry, int argc, char** argv) {
    const StopSignal stop;
    const std::string program = fmt::format("pelmix-server {}", entry.Name);
    const auto role = entry.Make();

    // main has already dropped the program's name, so argv[0] is the role: "pelmix-server chat
    // --port 0" leaves "--port" and "0" here.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    role->TakeOwnArguments(arguments);
    std::vector<const char*> rest = {argv[0]};
    // These pointers lead into the strings of arguments, which must therefore not change until the
    // parse is done.
    for (const auto& argument : arguments) rest.push_back(argument.c_str());

    CommandLine settings(program, entry.Description);
    // Holds the role's default before the parse, so that --log-level can override it.
    LogLevel level = role->DefaultLogLevel();
    settings.Add("--log-level", level, "The least level that is logged");
    role->Declare(settings);
    // A value means that the program should end now with that status; the role is then not run.
    if (const auto status = settings.Parse(static_cast<int>(rest.size()), rest.data())) return *status;
    Log::SetLevel(level);

    try {
        role->Run(stop);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", program, error.what());
        return 1;
    }
}

}  // namespace
}  // namespace pelmix

int main(int argc, char** argv) {
    using namespace pelmix;
    SetUpServerAllocator();
    const std::string_view name = argc > 1 ? argv[1] : "";
    const auto* entry = std::ranges::find(Roles, name, &RoleEntry::Name);
    // Set before the role is made, so that a crash while it starts is covered too.
    if (entry != std::end(Roles)) ReportCrashes(fmt::format("pelmix-server {}", entry->Name));
    return entry == std::end(Roles) ? PrintUsage(name == "--help" || name == "-h")
                                    : RunRole(*entry, argc - 1, argv + 1);
}
