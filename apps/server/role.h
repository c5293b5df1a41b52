// One of the jobs that pelmix-server can do; each runs as its own process.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/program/command_line.h"
#include "platform/program/stop_signal.h"

namespace pelmix {

struct SmsSender;

class Role {
public:
    virtual ~Role() = default;

    // Takes out of the arguments those that the role reads in its own way, before the settings are parsed.
    virtual void TakeOwnArguments(std::vector<std::string>& /*arguments*/) {}
    // Every role has --config and --log-level already.
    virtual void Declare(CommandLine& settings) = 0;
    // Serves until the signal, then saves everything. What it throws ends the program with that one line and status 1.
    virtual void Run(const StopSignal& stop) = 0;

    virtual LogLevel DefaultLogLevel() const { return LogLevel::Info; }

protected:
    static void DeclareAddress(CommandLine& settings, std::string& bind, uint16_t& port);
    static void DeclareTicketSecret(CommandLine& settings, std::string& secret);
    static void DeclareSmsGateway(CommandLine& settings, SmsSender& sender);
    // Throws when the secret of that variable is empty.
    static void RequireSecret(const std::string& secret, const char* variable);
    // Prints "NAME is listening on ADDRESS" whatever the log level: scripts wait for that line.
    static void AnnounceReady(const char* name, const std::string& address);
};

std::unique_ptr<Role> MakeAppRole();
std::unique_ptr<Role> MakePhoneNumbersRole();
std::unique_ptr<Role> MakeMusicRole();
std::unique_ptr<Role> MakeChatRole();
std::unique_ptr<Role> MakePicturesRole();
std::unique_ptr<Role> MakeSmsRole();
std::unique_ptr<Role> MakeVoiceRole();
std::unique_ptr<Role> MakeShooterRole();
std::unique_ptr<Role> MakeShooterMasterRole();
std::unique_ptr<Role> MakeShooterAccountsRole();

}  // namespace pelmix
