// Each of the shooter's modes on its maps, as people play it in the whole app: the room made by its form, both seated
// by the waiting room's buttons, the match started by the host's, its objectives on both windows, and its end board
// counting both back to the lobby.
#include <gmock/gmock.h>

#include "testing/app/shooter_bed.h"

namespace pelmix {
namespace {

struct ModeOnMap {
    QString Mode;       ///< as the room form names it
    QString Map;        ///< likewise
    QString Code;       ///< the mode's short name, as the waiting room shows it beside the map
    QString Objective;  ///< what the mode's HUD shows of it on each window; none for a mode of kills alone
};

void PrintTo(const ModeOnMap& played, std::ostream* out) {
    *out << played.Mode.toStdString() << " on " << played.Map.toStdString();
}

struct ShooterModesBed : ShooterBed, ::testing::WithParamInterface<ModeOnMap> {};

TEST_P(ShooterModesBed, TheModeIsPlayedFromItsRoomToItsEndBoardOnBothWindows) {
    const ModeOnMap& played = GetParam();
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara, {.Mode = played.Mode, .Map = played.Map});
    sara.WaitFor("zorvLobby/zorvWaitingRoom/roomInfo/=" + played.Map + " · " + played.Code);
    Seat(dara, room);
    Start(sara);
    for (BedPlayer* player : {&sara, &dara}) {
        AwaitMatch(*player);
        if (!played.Objective.isEmpty()) {
            TestApp::Await([&] { return player->IsShown("matchHost/" + played.Objective); }, "the mode's objective");
        }
    }
    sara.SavePicture("shooter-bed-" + played.Code.toLower() + "-" + QString(played.Map).replace(' ', '-').toLower());
    for (BedPlayer* player : {&sara, &dara}) AwaitEndBoard(*player);
    for (BedPlayer* player : {&sara, &dara}) AwaitLobby(*player);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShooterModesBed,
                         testing::Values(ModeOnMap{"Capture The Flag", "Sangar Depot", "CTF", "objective:flag"},
                                         ModeOnMap{"Gun Race", "Sangar Depot", "GR", ""},
                                         ModeOnMap{"Team Death Match", "Vehicle Yard", "TDM", ""}),
                         [](const auto& info) {
                             return QString(info.param.Mode + info.param.Map).remove(' ').toStdString();
                         });

}  // namespace
}  // namespace pelmix
