// The whole app as the `pelmix` program starts it, against the real servers of `./run` on free ports: the app's server,
// the voice relay and the shooter's master with its fleet of `pelmix-server shooter` match servers. Each phone's window
// is the one that the program builds, and it is driven only by its input: clicks and keys on the window, the pointer
// moved through the platform (the match puts it back by itself), the mouse's buttons where the pointer stands. A test
// judges by what the window shows and by what the phone's speaker was given to play; it calls nothing of a mode, a
// stage or a session.
//
//   struct Match : ShooterBed {};
//   TEST_F(Match, ...) {
//       BedPlayer& sara = Join("Sara");
//       BedPlayer& dara = Join("Dara");
//       const QString room = MakeRoom(sara, {.Mode = "TDM"});
//       Seat(dara, room);
//       Start(sara);
//       AwaitMatch(sara);
//       sara.PressKey(Qt::Key_W);  sara.MovePointer(120, 0);  sara.Fire();
//       AwaitEndBoard(sara);
//   }
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <list>
#include <map>
#include <optional>
#include <span>

#include "apps/client/client_program.h"
#include "apps/testbed/sound_server.h"
#include "apps/testbed/test_app.h"
#include "apps/testbed/voice_relay_bed.h"
#include "testing/process/child_process.h"

class QQuickWindow;

namespace pelmix {
class BedLine;
}

namespace pelmix {

/// What a bed's phone stands on: the program's client in its window, with a speaker that records whatever it was given
/// to play. Both microphones hear a steady tone. With devices on the test's sound server, the program's own
/// microphone and speaker are those, and what the speaker played is read at the output's monitor.
struct BedPhone {
    BedPhone(const ClientAppSettings& settings, Clock& clock, Executor& mainThread, WindowPlace place,
             const std::optional<SoundDevices>& devices = std::nullopt);

    /// Every sample of the left channel that the speaker got since the app started its sound.
    std::span<const float> Heard() const { return _monitor ? _monitor->Heard() : _heard; }
    /// The right channel's, sample for sample beside the left's.
    std::span<const float> HeardRight() const { return _monitor ? _monitor->HeardRight() : _heardRight; }

    FakeDevice Device;
    Random Chance{LoggedSeed("player")};

private:
    std::unique_ptr<Microphone> _engineMicrophone;
    std::unique_ptr<Microphone> _fallbackMicrophone;
    std::unique_ptr<ServerSpeaker> _monitor;
    std::vector<float> _heard;
    std::vector<float> _heardRight;

public:
    ClientProgram Program;
    ClientApp& App = Program.App;
    ClientCode& Client = App.Client;
};

/// One phone driven by its window's input alone.
class BedPlayer : public BedPhone, public UiDriver {
public:
    BedPlayer(const ClientAppSettings& settings, Clock& clock, Executor& mainThread, WindowPlace place,
              const std::optional<SoundDevices>& devices = std::nullopt);

    // The keys, as a keyboard gives them to the window that has them: the one that was clicked last.
    void PressKey(Qt::Key key);
    void ReleaseKey(Qt::Key key);
    void TapKey(Qt::Key key);
    /// The hand moves the mouse by that many pixels, a small step at a time; the platform moves the pointer, and
    /// whatever the window does with it (a held pointer put back at the middle) is the app's.
    void MovePointer(double dx, double dy);
    /// A mouse button where the pointer stands.
    void PressButton(Qt::MouseButton button);
    void ReleaseButton(Qt::MouseButton button);
    /// A click of the left button where the pointer stands, held as long as a person's.
    void Fire();
    /// The pointer onto the middle of that item and a click there, which gives its window the keys: how a person gives
    /// the match his keys. A click of the left button on the match is a shot too, where he looks; the right one aims.
    void ClickOnto(const QString& path, Qt::MouseButton button = Qt::LeftButton);

    /// The match's clock as his HUD shows it, in seconds; none while it shows none.
    std::optional<int> MatchClock();
    /// The match's time as his HUD tells it, in seconds: its clock, which stands still while a planted bomb counts
    /// down, and meanwhile the bomb's seconds to its blast.
    std::optional<int> MatchSecondsShown();
    /// Waits until the condition holds, or until the match's time on his HUD has run that long since: false then. A
    /// person's patience in a match goes by the match's time, however slowly a busy phone runs it; it runs only while
    /// it ticks (a new round's clock, or the planted bomb's count, set anew, goes on from there).
    [[nodiscard]] bool UntilOnMatchClock(std::chrono::seconds patience, const std::function<bool()>& condition);

    /// Where the window draws that item, in its pixels, once a frame has shown it there: what a person sees and puts
    /// his finger on. An item just made, or moved, stands where its layout puts it only from the window's next frame.
    QRectF DrawnRect(const QString& path);

    /// The window system holds the pointer for a window, as the match does while it looks with it: no other window
    /// takes it, wherever it stands. Read off the X server, where the platform grabs.
    bool PointerHeld() const;
    /// The pointer shows, as the window system draws it.
    bool PointerShown() const;
    /// Where the pointer stands, in the window.
    QPoint Pointer() const;
    QQuickWindow& Window() const;

    /// A finger of that id put on the window at that point, in its pixels, as a touch screen gives it; slid there from
    /// where it stands, a small step at a time; lifted. Whatever other fingers are down stay where they are.
    void PutFinger(int finger, QPoint at);
    void SlideFinger(int finger, QPoint to);
    void LiftFinger(int finger);

private:
    std::map<int, QPoint> _fingers;
};

/// The shooter's master with a fleet of match servers, as `./run` starts it: they ask the account server of that
/// address by the door's key, where one is named.
struct ShooterMaster {
    explicit ShooterMaster(const std::string& accountsUrl = {}, const std::string& doorKey = {});

    ChildProcess Process;
    const uint16_t Port;
};

/// The shooter's account server as `./run` starts it, once for the test program, on a database of its own: it signs the
/// app's users in by the app server's tickets.
struct ShooterAccountServer {
    static constexpr char DoorKey[] = "the bed's door key";
    static ShooterAccountServer& Shared();

    /// Its database's settings, where it keeps the accounts.
    const std::string Database;
    ChildProcess Process;
    const std::string Url;

private:
    ShooterAccountServer();
};

class ShooterBed : public ::testing::Test {
public:
    /// Runs the app until the condition holds, for as long as a match with its summary may take; throws when it
    /// never does.
    static void AwaitLong(const std::function<bool()>& condition, const std::string& what);

protected:
    /// The shooter's content with every mode's first time limit as short as a room may make it (30 s) and an
    /// elimination match of one round won and a demolition match of two, unless `fullMatches`.
    explicit ShooterBed(bool fullMatches = false);
    /// The players' shooter accounts are that server's, which the match servers credit.
    ShooterBed(bool fullMatches, const ShooterAccountServer& accounts);
    /// The app's server hands its rooms' matches to the master through `joiners`, a line that carries the match of
    /// whoever joins a handed-off room that another made: the others reach their match server as they would.
    struct WithJoinersLine {};
    ShooterBed(bool fullMatches, WithJoinersLine);
    ~ShooterBed() override;

    /// A new user of that name, signed in and at the home page of a window of his own beside the others'.
    BedPlayer& Join(const std::string& name, const std::optional<SoundDevices>& devices = std::nullopt);
    /// The same, with his phone's own line to the master and the match servers that it names.
    BedPlayer& Join(const std::string& name, const BedLine& line);
    /// The home's shooter tile, unless its lobby is open already; a guest names himself by the app's name.
    void OpenShooter(BedPlayer& player);

    struct RoomChoice {
        QString Mode;              ///< as the room form's selector names it; the form's first when empty
        QString Map;               ///< as the room form's list of maps names it; likewise
        QString Goal;              ///< as the room form's goal selector shows it; as the form has it when empty
        QString Time;              ///< as the room form's time selector shows it; likewise
        std::optional<bool> Bots;  ///< the form's bots switch, set before its mode; as the form has it when none
        std::optional<bool>
            AutoTeams;  ///< the form's switch of the teams made by the room; as the mode has it when none
        QString Ping;   ///< as the room form's ping limit selector shows it; as the form has it when empty
    };
    /// The host opens the shooter, fills the room form and makes the room; its name, as his waiting room shows it.
    QString MakeRoom(BedPlayer& host, const RoomChoice& choice);
    QString MakeRoom(BedPlayer& host);
    /// The player opens the shooter, picks the room from its list, takes the side that `team` names where the room
    /// lets him choose (0: the one with fewer players), and is ready.
    void Seat(BedPlayer& player, const QString& room, int team = 0);
    /// The host's start button.
    void Start(BedPlayer& host);

    struct AppRoomChoice {
        QString Goal;  ///< as the room settings' selector shows it; theirs when empty
        QString Time;  ///< likewise
        QString Ping;  ///< likewise
    };
    /// The host opens the app's rooms of the shooter from its tile on the home page and makes one as chosen in its
    /// settings, and takes its first seat.
    void MakeAppRoom(BedPlayer& host, const AppRoomChoice& choice = {});
    /// The player finds the host's room in the app's list of rooms by its maker's name and takes that seat.
    void SitInAppRoom(BedPlayer& player, BedPlayer& host, int seat);
    /// Each of them is ready, the host last, who starts it where the room asks him to; each is handed into its match
    /// and has his gun in hand after its countdown.
    void StartAppRoom(BedPlayer& host, const std::vector<BedPlayer*>& players);
    /// The two players of a match of two, each named by the side he plays on.
    struct Sides {
        BedPlayer& First;
        BedPlayer& Second;
    };
    /// Sara and Dara join; she makes the room as chosen, he takes his seat in it, she starts it, and both have their
    /// guns in hand after its countdown.
    Sides MatchOfTwo(const RoomChoice& choice);
    /// On the loadout screen, opened from the shooter's home, he takes the class of that tab and that gun for its
    /// primary slot from the category that offers it, keeps the loadout and goes back to the home.
    void ChooseLoadout(BedPlayer& player, int classTab, const QString& gun);
    /// The match's HUD on his window, its countdown over and his gun in his hand.
    void AwaitMatch(BedPlayer& player);
    /// The board at the match's end, and then the lobby it counts him back to.
    void AwaitEndBoard(BedPlayer& player);
    void AwaitLobby(BedPlayer& player);

    ShooterMaster master;
    /// The rooms' voice, in which the sides of a match handed over from an app room talk.
    VoiceRelayBed voice;
    /// Only `WithJoinersLine`.
    std::unique_ptr<BedLine> joiners;
    TestApp app;

    /// How many phones stand side by side, so that the pointer over one window is over no other; set before they join.
    int Phones = 2;

private:
    ShooterBed(bool fullMatches, const ShooterAccountServer* accounts, bool joinersLine = false);
    BedPlayer& Join(const std::string& name, const std::optional<SoundDevices>& devices, const BedLine* line);

    std::list<BedPlayer> _players;
};

}  // namespace pelmix
