// The settings of the `pelmix` program.
#pragma once

#include "apps/client/client_app.h"
#include "platform/log/log.h"

namespace pelmix {

class CommandLine;

class ClientSettings {
public:
    void Declare(CommandLine& line);
    /// After the command line was parsed. Throws for a value that cannot be used.
    ClientAppSettings ForApp() const;

    LogLevel Level = LogLevel::Error;
    std::filesystem::path MicrophoneFile;
    std::filesystem::path SpeakerFile;
    int WindowPlace = 0;
    int WindowCount = 0;

private:
    void DeclareServers(CommandLine& line);
    void DeclareBuild(CommandLine& line);
    void DeclareDeveloperPage(CommandLine& line);

    ClientAppSettings _app;
    std::string _store = "Myket";
    bool _noFriendGate = false;
};

}  // namespace pelmix
