// How a person finds his way in a bed's match: where he stands and where he faces, read off his window's minimap, and
// a walk by the forward key, turning with the mouse, toward places of the map that he knows.
//
//   WalkAlong(dara, {{0, 20}, {0, -20}});   // to the far flag and home again, along the yard's middle
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "apps/testbed/shooter_bed.h"

namespace pelmix {

/// A place on the level, in metres, as the minimap lays it out: east and north.
struct MapPoint {
    double X = 0;
    double Z = 0;
};

/// Where his minimap shows him, none while it shows no map (before his spawn, after his death).
std::optional<MapPoint> WhereOnMap(BedPlayer& player);
/// An enemy as his minimap shows him while he fires: where he stands, or at the map's border toward him when he is
/// farther than the map reaches.
struct EnemyMark {
    MapPoint At;
    bool AtBorder = false;
};
std::vector<EnemyMark> EnemiesOnMap(BedPlayer& player);
/// His team-mates as his minimap shows them, always.
std::vector<EnemyMark> MatesOnMap(BedPlayer& player);
/// His heading as the minimap's arrow shows it, degrees clockwise from north.
std::optional<double> HeadingOnMap(BedPlayer& player);
/// He turns with the mouse until he faces that heading within `degrees`; false when he does not within a while.
bool TurnTo(BedPlayer& player, double heading, double degrees = 3);
/// He looks a little down and turns about where he stands, a step at a time, as a person seeks a thing at his feet,
/// until `done` holds, and stops turning then; false when it does not within a while.
bool LookAboutUntil(BedPlayer& player, const std::function<bool()>& done);
/// He walks by the forward key through those places in turn, turning with the mouse toward the next, until he stands
/// within `within` metres of the last; false when he does not within a while (a wall in the way, or his death). The
/// match must have his keys and his window the pointer: one pointer serves one window at a time. He stops where he is,
/// as if there, once `until` holds.
bool WalkAlong(BedPlayer& player, const std::vector<MapPoint>& way, double within = 0.6,
               const std::function<bool()>& until = {});

/// The side he is on, as his minimap shows where he came into the match: both maps have the first side's spawns south
/// of the middle and the second's north of it.
int SideOf(BedPlayer& player);
/// His gun in hand and his spawn's protection over, which keeps him from firing.
void AwaitArmed(BedPlayer& player);
/// The firer fires into the sky, which shows him on his enemies' minimaps while he does: where the seer's shows him.
std::optional<EnemyMark> FireIntoTheSky(BedPlayer& firer, BedPlayer& seer);
/// The shooter finds the target by his minimap while she fires into the sky, walks within his rifle's range of her,
/// turns to her and clicks in bursts until `killed` holds, which he looks at all along: a burst that marks no hit has
/// him aim over what may stand between them, then step aside for another line to her. Hits that his crosshair marks
/// and her window's health does not show fail. Both armed, with nothing between
/// where they stand that a walk straight toward her does not pass.
void ShootDown(BedPlayer& target, BedPlayer& shooter, const std::function<bool()>& killed);
/// On Sangar, the attacker walks onto the bomb by his side's spawn, which his window shows on his back and the
/// defender's does not, carries it along `toSite` into a site and holds the interact key there, his gun put away, until
/// the defender's window tells him of the plant: where the attacker stands over it, none when it was not planted.
/// `interact` puts the key down (true) and lets it go (false), by default as the attacker's other keys go.
std::optional<MapPoint> PlantTheBomb(BedPlayer& attacker, BedPlayer& defender, const std::vector<MapPoint>& toSite,
                                     const std::function<void(bool down)>& interact = {});
/// ShootDown's two halves: the shooter comes within his rifle's range of where his minimap shows the target while
/// she fires into the sky, which it answers, none once `until` holds; and, while she stands there, he shoots at her
/// until `killed` holds.
std::optional<EnemyMark> ComeWithinRange(BedPlayer& target, BedPlayer& shooter,
                                         const std::function<bool()>& until = {});
void ShootAt(BedPlayer& target, BedPlayer& shooter, const EnemyMark& seen, const std::function<bool()>& killed);

/// His spawn's protection counted down on his window and over: watched from before his spawn, as its count shows only
/// after his first second.
void AwaitProtectionCounted(BedPlayer& player);
/// His health as his window shows it, none without his panel.
std::optional<int> HealthShown(BedPlayer& player);
/// The gun that his ammunition panel names.
QString GunInHand(BedPlayer& player);
/// He takes the gun of that slot by its key (1 the rifle, 3 the grenade) and waits until his panel names it.
void TakeGun(BedPlayer& player, Qt::Key key, const QString& name);
/// He takes his grenade by its key, faces that place and clicks, as a person does until the grenade leaves his hand;
/// false when it never does.
bool ThrowGrenade(BedPlayer& player, MapPoint at);
/// Whether his window draws a wreck's fire within a few metres of that place; a blast's fireball anywhere.
bool BurnsAt(BedPlayer& player, MapPoint place);
bool BlastShown(BedPlayer& player);

/// He turns with the mouse until he faces that heading within `degrees`, and his look has stayed there for a few of
/// the match's frames; false when it does not within a while.
bool Face(BedPlayer& player, double heading, double degrees = 1);
/// He moves the mouse by that many pixels, right and down, and lets the look's smoothing spend the move over the
/// match's next frames, as a person's aim has settled before he presses the trigger.
void LookBy(BedPlayer& player, double right, double down);

/// Where his window draws a blast's fireball, none while it draws none.
std::optional<MapPoint> BlastPlace(BedPlayer& player);

/// Where his window draws the bomb, none while it draws none.
std::optional<MapPoint> BombShown(BedPlayer& player);
/// Where his window draws the gun on the floor nearest him that somebody let go, none while it draws none.
std::optional<MapPoint> GunLetGoShown(BedPlayer& player);
/// What his window's guide says he may do with the bomb, or what to do for it; empty while it says nothing.
QString BombGuide(BedPlayer& player);
/// The rounds in his gun's reserve as his ammunition panel shows them; none while it shows no number.
std::optional<int> Reserve(BedPlayer& player);

/// How a person stands to a thing that his interact key acts on and looks at it: on the side of it `From` names
/// (degrees clockwise from north, the way from the thing to him), `Metres` from it along the floor, turned `Aside`
/// degrees to its left, so that it is that far right of his crosshair, and looking `Down` degrees below level.
struct Approach {
    const char* Name = "";
    double From = 0;
    double Metres = 2;
    double Aside = 0;
    double Down = 0;
};
/// He walks to where the approach stands him, turns by the mouse until he faces as it says and looks down by it;
/// false when he does not get there.
bool TakeApproach(BedPlayer& player, MapPoint thing, const Approach& approach);
/// He looks level again, as he was before the approach's look down.
void LookLevel(BedPlayer& player, const Approach& approach);
/// He walks along the way toward a thing that his interact key acts on, and stops where his window first shows the
/// prompt that `prompted` reads; false when it never does along the way.
bool WalkUntilPrompted(BedPlayer& player, const std::vector<MapPoint>& way, const std::function<bool()>& prompted);

}  // namespace pelmix
