// Opens the arena at 960 x 540, walks it and looks round by a script of keys and mouse movement, and saves what it
// drew: shooter_preview [--picture FILE] [--seconds N] [--content FOLDER] [--level NAME] [--scene
// walk|weapons|ragdoll|prompt|drive|damaged|skid|heli|cockpit|amv|tank]. Without --picture it stays open for play.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlEngine>

#include "shooter/preview/preview.h"

using namespace pelmix::shooter::preview;

// Builds the one Qt application and QML engine of the process, then hands both with the parsed
// options to a single runner, whose return value becomes the exit code. The runners are tried in a
// fixed order, and the scene runner takes whatever the other three do not claim. Each runner that
// gets the options reads them by name itself, so an option it does not look up is accepted and has
// no effect. The application has to exist before the command line is processed and must outlive
// the engine and the runners' windows.
int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QCommandLineParser options;
    // An entry with a third string takes a value, and one without is a plain flag. The fourth
    // string is a default that value() returns while isSet() stays false: with no --seconds, the
    // scene runner reads 4 and steps 4 * 30 = 120 frames before the picture.
    options.addOptions(
        {{"picture", "Saves the picture there and quits.", "file"},
         {"seconds", "How long the script runs first.", "seconds", "4"},
         {"content", "The content folder.", "folder", PELMIX_SHOOTER_CONTENT},
         {"level", "The level to load.", "name", "Sangar"},
         {"host", "Opens and closes a match over a page, and tells whether the page came back."},
         {"match", "Plays the match's own player, with a second one who climbs the ladder."},
         {"kill", "In a match, the second player kills this one after two seconds."},
         {"fire",
          "In the tank or the armoured car, a shot a tenth of a second before the picture; in the helicopter, "
          "the gun held for the last half second."},
         {"lift", "In the helicopter, lift is let go after so many seconds.", "seconds"},
         {"gunner", "In the tank, seen from the gunner's view."},
         {"side", "In the armoured car, the quick look held: its barrel seen from ahead and to the side."},
         {"menu", "In a match, opens the pause menu at the end."},
         {"view-choice",
          "Offline, picks the third person in the pause menu a second into play: host-view-menu.png, then "
          "host-view.png back in play."},
         {"operators", "Opens the operators' list at the end."},
         {"pick", "With --operators, presses that operator's card: the picture shows it flying in.", "id"},
         {"score", "The account's saved score, which the levels show.", "points"},
         {"protected", "In a match, this player starts under the spawn protection."},
         {"scene",
          "What the script does: walk, weapons, ragdoll, or at the car prompt, drive, damaged, wreck, skid or heli.",
          "name", "walk"},
         {"overlay",
          "Shows the match's overlay at a moment: countdown, teams, play, paused, leave, flags, finish, finish-ffa, "
          "demolition, elimination, abilities, missile, loadout, notices, teams-board or scope.",
          "phase"},
         {"join", "Plays in the match of the server at that address.", "host:port"},
         {"nick", "The player's name.", "name", "Player"},
         {"fitted", "Fits the gun in hand as the lobby's customiser saved that line (\"0,1,0,2,1\").", "line"},
         {"create", "Creates the room, with that goal, and starts it.", "goal"},
         {"players", "With --create, starts once that many players have their teams.", "count"},
         {"limit", "Seconds before a server's match is given up on (120).", "seconds"},
         {"tour",
          "In play, by keyboard and mouse: the team-mate's plate and icon, the enemy's icon while he fires, the third "
          "person, and the camera pulled in by the north wall and easing back out."},
         {"shoot", "Brings the enemy down every few seconds."},
         {"stand", "Once in play, stands the player at x,z facing that yaw.", "x,z,yaw"},
         {"aim", "Fires the rifle at that player's chest every two seconds.", "nick"},
         {"watch", "Saves a picture a second for twenty seconds of play."},
         {"bots", "The created room's places are filled with the server's bots."},
         {"offline", "Hosts a room of that mode (FFA, TDM) with bots on this machine, as offline play does.", "mode"},
         {"huddle", "Offline, the player's team-mate bots gather ahead of him at the start."},
         {"shots", "Where the match's pictures go.", "folder"},
         {"size", "The window's size.", "WxH", "960x540"},
         {"third", "Once in play, switches to the third-person view and saves a picture."},
         {"upright", "Holds the window upright (give --size 360x640), the match turned in it as on a phone."},
         {"edit", "With --touch, opens the touch layout's editor with the jump button dragged."},
         {"mic", "Team voice with the microphone open."},
         {"mic-closed", "Team voice with the microphone closed."},
         {"touch", "Shows the touch canvas, a finger holding the stick forward and another the fire button."}});
    // An unknown option or a missing value ends the process here with a message. The values
    // themselves pass unchecked: "--seconds abc" converts to 0, so the picture is taken at the
    // first timer tick.
    options.process(application);

    QQmlEngine engine;
    // Has to come before a runner loads QML: "import Pelmix.Shooter" is looked up under this path,
    // as qrc:/qml/Pelmix/Shooter.
    engine.addImportPath("qrc:/qml");
    // Tested first, so --host wins over --join and --offline, and of the other options only
    // --content reaches it.
    if (options.isSet("host")) return CheckHost(engine, options.value("content"));
    if (options.isSet("join")) return PlayOnServer(application, engine, options);
    // A mode name that does not parse keeps the offline room's own mode. Without --view-choice the
    // run ends with 0 at 8 + 15 * 2 = 38 seconds of play, or with 4 once 90 stepped seconds have
    // passed.
    if (options.isSet("offline")) return PlayOffline(application, engine, options);
    // In here --match is tested before --overlay, so with both given the match is loaded.
    return ShowScene(application, engine, options);
}
