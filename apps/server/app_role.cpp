/*
 * Turns the command line into the settings of the app server and runs that server until a stop
 * signal. Declare ties the options to fields, so the parse writes into _settings, _music and a few
 * loose fields; Run has FinalSettings check and merge them, registers the music sessions and then
 * starts the server. Run's own thread stays in the server's loop, while one helper turns the
 * signal into a stop request and another passes console commands to the server's main thread.
 * Changes that could not be stored at the end become an exception, and so a failing exit status.
 */
#include <cstdio>

#include "apps/server/games/hosted_games.h"
#include "apps/server/role.h"
#include "platform/async/system_clock.h"
#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "platform/program/console_input.h"
#include "platform/text/strings.h"
#include "protocol/music/music_state.h"
#include "protocol/ticket/ticket.h"
#include "server/hub/server_code.h"
#include "server/store/admin_console.h"
#include "voice-music/music/server/music_session_server.h"

namespace pelmix {
namespace {

class AppRole final : public Role {
public:
    void Declare(CommandLine& line) override {
        // Both defaults are set before the parse, so that --endpoint-dir and --content-dir can
        // still replace them.
        _settings.Rooms.EndpointFolder = ProgramFolder();
        _contentFolder = ProgramFolder() / "content";
        DeclareNetwork(line);
        DeclareStorage(line);
        DeclareAccounts(line);
        DeclareRooms(line);
        DeclareMusic(line);
        DeclareNotices(line);
        DeclareTicketSecret(line, _settings.TicketSecret);
    }

    void Run(const StopSignal& stop) override {
        // Locals are destroyed in reverse order: the clock stands before the server that uses it,
        // and so outlives it.
        SystemClock clock;
        Random random = Random::FromEntropy();
        GameCatalog games = HostedGames(_contentFolder, random, _settings.TicketSecret);
        // FinalSettings throws on a bad value while the arguments are still being made, so there
        // is no server yet that would have to be stopped.
        ServerCode server(FinalSettings(), std::move(games), clock, random.Fork());
        // Has to be settled before Register is given the music settings, and Register in turn
        // comes before Start.
        _music.GloballyEnabled = !_noMusic;
        MusicSessionServer::Register(server, _music);
        server.Start();
        // A missing ticket secret does not end this role, whereas the chat and picture roles
        // refuse to run without it. It is logged as an error because this role's default level is
        // Error, which would hide a warning.
        if (_settings.TicketSecret.empty()) {
            Log::Error("{} is not set: nobody can use the chat, voice or picture servers", TicketSecretVariable);
        }
        // Asks the server for its port instead of printing the setting: with --port 0 the real
        // number is known only after Start.
        AnnounceReady("app", fmt::format("{}:{}", _settings.Bind, server.Port()));
        Serve(server, stop);
        if (!server.Stop()) throw Error("some changes could not be stored");
    }

    LogLevel DefaultLogLevel() const override { return LogLevel::Error; }

private:
    // Blocks in the server's loop. The jthread joins when it is destroyed, so Serve returns only
    // after the stop signal has come, and the watcher cannot touch the server once Run goes on to
    // stop and destroy it.
    static void Serve(ServerCode& server, const StopSignal& stop) {
        const std::jthread signalWatcher([&] {
            stop.Wait();
            server.RequestStop();
        });
        const ConsoleInput console([&](std::string command) {
            if (IsBlank(command)) return;
            // The command is run on the server's main thread, not on the thread that read it,
            // because it works on the server's data. The text is moved into the task, which may
            // run after this callback has returned.
            server.MainThread().Post([&server, command = std::move(command)] {
                fmt::print("{}\n", RunAdminCommand(server.Db(), command));
                std::fflush(stdout);
            });
        });
        server.Run();
    }

    void DeclareNetwork(CommandLine& line) {
        // A reference, not a copy: the options must write into _settings itself, from which
        // FinalSettings takes its copy after the parse.
        NetSettings& transport = _settings.Transport;
        DeclareAddress(line, _settings.Bind, _settings.ServerPort);
        line.Add("--second-bind", _settings.SecondBind, "The address of a second network card, beside --bind");
        line.Add("--connection-key", transport.ConnectionKey, "The text that clients must present to connect");
        line.Add("--max-peers", transport.MaxPeers, "Connections beyond this number are rejected");
        line.Add("--workers", transport.Threads, "Threads for each of sending, receiving and other work");
        // The two times go to fields of this class first; FinalSettings checks their ranges and
        // then stores them as milliseconds.
        line.Add("--ping-interval", _pingInterval, "How often an idle connection is tested");
        line.Add("--disconnect-timeout", _disconnectTimeout, "A client that is silent for this long is dropped");
        line.Add("--max-inflated-bytes", _settings.MaxInflatedBytes, "The most that one record may inflate to");
    }

    void DeclareStorage(CommandLine& line) {
        line.Add("--data-dir", _settings.DataFolder, "Holds the crash reports and the watchdog's file");
        line.Add("--content-dir", _contentFolder, "Holds the games' content, such as quiz/questions.csv");
        line.Add("--database", _settings.Store.pgConnectionString,
                 "Host=...;Port=...;Username=...;Database=... (give a password in PGPASSWORD)", "PELMIX_DATABASE");
        line.Add("--flush-period", _flushPeriod, "How often changes are written to the database");
    }

    // These options belong together for the operator but land in four parts of the settings:
    // Accounts, Store, Dispatch and Login.
    void DeclareAccounts(CommandLine& line) {
        line.Add("--owner", _settings.Accounts.OwnerAccounts, "The user id of an owner; the first is the operator");
        line.Add("--admin", _settings.Store.AdminList, "The user id of an administrator");
        line.Add("--report-account", _settings.Dispatch.ReportAccount, "A user who may close other accounts");
        line.Add("--level-setter", _settings.Store.LevelSettingAccounts, "A user who may raise levels by hand");
        line.Add("--capped-account", _settings.Store.CappedAccounts, "A user whose friend list is kept short");
        line.Add("--forbidden-name", _settings.Accounts.ForbiddenNames,
                 "A further word refused in room and clan names");
        line.Add("--force-free", _settings.Accounts.ForceFree, "Sign users up without sending them a code");
        DeclareSmsGateway(line, _settings.Login.Sms);
        line.Add("--sms-template", _settings.Login.CodeTemplate, "The gateway's template for a sign-in code");

        usertype& testUser = _settings.Dispatch.TestUser;
        line.Add<std::string>("--test-user-id", testUser.userid, "The id in the answer to a user-record request");
        line.Add<std::string>("--test-user-name", testUser.username, "The first name in that answer");
        line.Add<std::string>("--test-user-surname", testUser.username2, "The second name in that answer");
    }

    void DeclareRooms(CommandLine& line) {
        RoomLayerSettings& rooms = _settings.Rooms;
        line.Add("--endpoint-dir", rooms.EndpointFolder, "Holds server_ips.txt and zorv_ips.txt");
        line.Add("--voice-endpoint", rooms.VoiceEndpoints, "HOST:PORT of a voice server, without server_ips.txt");
        line.Add("--shooter-endpoint,--zorv-endpoint", rooms.ShooterEndpoints,
                 "HOST:PORT of a shooter server, without zorv_ips.txt; --zorv-endpoint is its older name");
        line.Add("--group-voice-address", _settings.Store.DefaultVoiceAddress, "The voice server of a new group chat");
        // The option is a negative while the setting is a positive, so the flag is kept apart and
        // FinalSettings inverts it.
        line.Add("--no-robot-rooms", _noRobotRooms, "Keep no waiting rooms filled with robots");
        line.Add("--batch-room-lists", rooms.UseBatchProcessing, "Answer room-list requests together, twice a second");
        line.Add("--verbose-dumps", rooms.VerboseDump, "Put game content, which names people, in crash reports");
    }

    void DeclareMusic(CommandLine& line) {
        line.Add("--music-http-base", _music.HttpBase, "The music service, as phones reach it",
                 MusicSessionServer::HttpBaseEnvVar);
        line.Add("--music-ws-url", _music.WsUrl, "The address of its WebSocket", MusicSessionServer::WsUrlEnvVar);
        line.Add("--no-music", _noMusic, "Switch room music off, which also hides its bar");
        line.AddSecret("music-secret", MusicSecretVariable, _music.Secret,
                       "Signs music sessions; the same as the music service's");
    }

    void DeclareNotices(CommandLine& line) {
        DispatchSettings& dispatch = _settings.Dispatch;
        line.Add("--store-page-url", _settings.Store.StorePageUrl, "The app's page in its store");
        line.Add("--download-url", _settings.Rooms.AppDownloadUrl, "Offered to a client that is too old for a game");
        line.Add("--max-connections", dispatch.MaxConnections, "Refuse most room lists above 2,500 users");
        line.Add("--server-full-message", dispatch.ServerFullMessage, "The notice of that refusal");
        line.Add("--server-full-url", dispatch.ServerFullUrl, "The link of that notice");
    }

    // Checks what was parsed and returns a finished copy. _settings itself stays as it was, so a
    // second call would give the same result and would not put the data folder in front of
    // BugFolder twice.
    ServerSettings FinalSettings() const {
        Require(_settings.Transport.Threads >= 1, "--workers must be at least 1");
        // Both ends are allowed: 500 ms and 10 s pass, 499 ms is refused.
        Require(_pingInterval >= 500ms && _pingInterval <= 10s, "--ping-interval must be from 0.5 to 10 seconds");
        Require(_disconnectTimeout >= 5s && _disconnectTimeout <= 30s,
                "--disconnect-timeout must be from 5 to 30 seconds");
        Require(_flushPeriod >= 1s, "--flush-period must be at least 1 second");

        using std::chrono::duration_cast;
        ServerSettings settings = _settings;
        settings.Transport.PingInterval = duration_cast<std::chrono::milliseconds>(_pingInterval);
        settings.Transport.DisconnectTimeout = duration_cast<std::chrono::milliseconds>(_disconnectTimeout);
        // The cast cuts towards zero: 2.7 s becomes 2 s, and a period below 1 s would become 0,
        // which the check above rules out.
        settings.Store.FlushPeriod = duration_cast<std::chrono::seconds>(_flushPeriod);
        settings.Rooms.RobotRooms.IsEnabled = !_noRobotRooms;
        // Joined only now because --data-dir may have changed the folder. A relative "bugs" under
        // "data" gives "data/bugs"; an absolute path on the right would replace the data folder
        // altogether.
        settings.Rooms.BugFolder = settings.DataFolder / settings.Rooms.BugFolder;
        return settings;
    }

    // The complaint ends up in RunRole, which prints it after the program's name and returns
    // status 1, so it should name the option at fault.
    static void Require(bool holds, const char* complaint) {
        if (!holds) throw Error(complaint);
    }

    // Must stay above the three durations: members are initialized in the order of their
    // declaration, and those take their defaults from this one.
    ServerSettings _settings;
    Duration _pingInterval = _settings.Transport.PingInterval;
    Duration _disconnectTimeout = _settings.Transport.DisconnectTimeout;
    Duration _flushPeriod = _settings.Store.FlushPeriod;
    bool _noRobotRooms = false;
    // GloballyEnabled in here is overwritten by Run from _noMusic, so a value set earlier has no
    // effect.
    MusicSessionSettings _music;
    bool _noMusic = false;
    std::filesystem::path _contentFolder;
};

}  // namespace

std::unique_ptr<Role> MakeAppRole() {
    return std::make_unique<AppRole>();
}

}  // namespace pelmix
