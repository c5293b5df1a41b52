// The bot's decision loop on the match's authority: the range bands, following, cover, patrols, targets, the look
// and the firing trigger. Its frame gates count the brain's frames, thirtieths of a second.
#include <cmath>

#include "platform/log/log.h"
#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/bots/cover_points.h"
#include "shooter/net/frames.h"
#include "shooter/player/player_network.h"

namespace pelmix::shooter {
namespace {

// Stopping distances in metres. FollowStop is also the distance at which Follow gives up the chase
// and looks for cover.
constexpr float FollowStop = 3;
constexpr float CoverStop = 0.1f;
constexpr float PatrolStop = 1;
// Seconds between the destination requests that ask for the rate check.
constexpr double DestinationInterval = 2;
constexpr double LookAgainSeconds = 5;
// Nearer than this, a bot that has just taken cover fires with the Forced reason instead of
// OnMove.
constexpr float ForcedFireDistance = 12;

// Refuses NaN, infinity and points a million metres or more from the origin (the squared length is
// compared with 1e12). SetDestination relies on it to keep such points from the agent.
bool Valid(Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && p.SqrLength() < 1e12f;
}

Vec3 Horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

zv_BotsHost& zv_AIShooterAgent::Host() const {
    return zv_BotsHost::Of(GetWorld());
}

const BotSettings& zv_AIShooterAgent::Settings() const {
    return BotSettingsOf(GetWorld());
}

zv_AICovertPointManager& zv_AIShooterAgent::Covers() const {
    return GetWorld().Service<zv_AICovertPointManager>();
}

// Updates within the same thirtieth of a second share a number: at 2.05 s the product is 61.5, so
// the frame is 61. OnUpdate compares it with the last one to run decisions at a rate free of the
// display's.
int64_t zv_AIShooterAgent::BrainFrame() const {
    return static_cast<int64_t>(std::floor(Now() * BrainFramesPerSecond));
}

int zv_AIShooterAgent::Health() const {
    return AIHealth ? AIHealth->Health : zv_AIShooterHealth::MaxHealth;
}

// Having no agent or no path counts as complete, so a bot that stands idle may choose a new cover.
// Just a path whose status is not Complete holds it back.
bool zv_AIShooterAgent::PathComplete() const {
    return !Agent || !Agent->HasPath() || Agent->Status() == PathStatus::Complete;
}

// Roots are compared, so a child object of the bot's own body counts as itself too.
bool zv_AIShooterAgent::IsSelf(const GameObject* object) const {
    return object && &const_cast<GameObject*>(object)->Root() == &Object().Root();
}

// A null object counts as dead, which lets callers drop it with the same test.
bool zv_AIShooterAgent::IsDeadObject(const GameObject* object) const {
    if (!object || object->Name().find("(die)") != std::string::npos || object->IsBeingDestroyed()) return true;
    // A body that fell keeps its name until it goes (a listen host's own player's does).
    const auto* boxes = const_cast<GameObject*>(object)->GetComponent<zv_HitBoxManager>();
    return boxes && boxes->healthManager && !boxes->healthManager->IsAlive();
}

// The frame number is stored before the early return, so a bot that is inactive for a while does
// not lose track of it. Decisions run at most once a brain frame, while the turning runs at each
// update so that it looks smooth.
void zv_AIShooterAgent::OnUpdate() {
    const int64_t frame = BrainFrame();
    _newBrainFrame = frame != _brainFrame;
    _brainFrame = frame;
    if (isDeath || isLiteNetClientProxy || !isMaster || !isGameStarted) return;
    if (_newBrainFrame) {
        // A negative time means that no correction is pending.
        if (correctLookAtAt >= 0 && Now() >= correctLookAtAt) {
            correctLookAtAt = -1;
            CorrectLookAt();
        }
        // A dead target is let go before sight, range or cover is worked out from it.
        if (Target && IsDeadObject(Target)) KillTheTarget();
        NoteSight();
        if (Target) {
            if (AgentState == AIAgentState::Covering) {
                CoverHandler();
            } else if (AgentState == AIAgentState::HoldingPosition) {
                HoldHandler();
            } else {
                RangeDecision();
            }
        }
    }
    LookControl();
}

// With the default ranges, 10 m or less means follow, 10 to 25 m a contest, 25 to 50 m a contest
// that may choose a new cover, and 50 m or more out of range. The branch also sets how many brain
// frames pass until the next decision. CachedTargetDistance is refreshed here because the methods
// called below read it.
void zv_AIShooterAgent::RangeDecision() {
    if (!Gate(precisionRate)) return;
    const auto& soldier = Settings().Soldier;
    const float d = Distance(Object().Position(), TargetPosition());
    CachedTargetDistance = d;
    if (d >= soldier.limitRange) {
        TargetOutOfRange();
    } else if (d > soldier.closeRange && d < soldier.mediumRange) {
        precisionRate = 4;
        OnTargeContest(false);
    } else if (d <= soldier.closeRange) {
        precisionRate = 2;
        Follow();
    } else if (d >= soldier.mediumRange) {
        OnTargeContest(true);
        precisionRate = 1;
    } else {
        // The bands leave no gap between them, so with ordinary range settings a NaN distance is
        // what ends up here.
        Log::Warning("Unknown state: {}", d);
    }
}

void zv_AIShooterAgent::TargetOutOfRange() {
    const auto& behavior = Settings().Behavior;
    const auto& soldier = Settings().Soldier;
    if (behavior.targetOutRangeBehave == AITargetOutRangeBehave::SearchNewNearestTarget) {
        // If the nearest player is already the target there is nothing to switch to, and the usual
        // out-of-range handling below takes over.
        if (GameObject* nearest = GetNearestPlayer(); nearest && nearest != Target) {
            SetTarget(nearest);
            return;
        }
    }
    precisionRate = 8;
    if (AgentState == AIAgentState::Following || FocusOnSingleTarget) {
        if (Host().OneTeamMode()) {
            if (Host().DedicatedServer() && IsHumanCombatTarget(Target)) {
                // The path is renewed once the target has moved more than a metre from its end,
                // which spares a new path request for a target that stands still.
                if (!Agent->HasPath() || Distance(Agent->Destination(), TargetPosition()) > 1) {
                    SetDestination(TargetPosition(), FollowStop, false);
                }
            } else {
                RandomPatrol(true);
            }
        } else if ((!Agent->HasPath() || Gate(300)) && Distance(Agent->Destination(), TargetPosition()) > 1) {
            // In team modes a bot with a path asks again only at the 300-frame gate, ten seconds,
            // and then only if the target has moved over a metre from the path's end.
            SetDestination(TargetPosition(), FollowStop, false);
        }
    } else if (AgentState == AIAgentState::Searching) {
        RandomPatrol(true);
    } else {
        // The target goes before the patrol starts, so that RandomPatrol may pick another for an
        // aggressive bot. The bot then counts as patrolling whichever way it went.
        SetTarget(nullptr);
        RandomPatrol(false);
        AgentState = AIAgentState::Patroling;
    }
    SetSpeed(behavior.agentBehave == AIAgentBehave::Agressive ? soldier.runSpeed : soldier.walkSpeed);
}

void zv_AIShooterAgent::OnTargeContest(bool overrideCover) {
    const auto& behavior = Settings().Behavior;
    if (AgentState == AIAgentState::Following || ForceFollowAtHalfHealth()) {
        if (Cover(overrideCover, AIAgentCoverArea::ToPoint) && Now() - CoverTime < behavior.maxCoverTime &&
            !AllOrNothing) {
            if (Target)
                TriggerFire(CachedTargetDistance < ForcedFireDistance ? FireReason::Forced : FireReason::OnMove);
            // This comes after Cover, which has set the Covering state; in the Following state
            // SetCrouch would keep the bot upright.
            SetCrouch(true);
            return;
        }
        if (CachedTargetDistance > FollowStop) {
            Follow();
        } else {
            // Already within the following distance, the bot looks for a cover elsewhere instead
            // of walking into its target.
            Cover(true, AIAgentCoverArea::ToRandomPoint);
        }
    } else if (AgentState == AIAgentState::Covering) {
        if (Now() - CoverTime >= 5 && TargetDistance() >= 7) Cover(true, AIAgentCoverArea::ToPoint);
    } else {
        OnDirectConfrontation();
    }
}

// Chases the target, and once within FollowStop breaks off into cover. It trusts
// CachedTargetDistance, so a caller must have refreshed it.
void zv_AIShooterAgent::Follow() {
    Random& chance = GetWorld().Chance();
    // A bot can arrive here straight from taking cover, when AllOrNothing is set; half the time it
    // then stays with that cover.
    if (AgentState == AIAgentState::Covering && chance.NextDouble() > 0.5) return;
    LookAtTarget();
    SetCrouch(false);
    SetDestination(TargetPosition(), FollowStop, false);
    if (CachedTargetDistance > FollowStop) {
        SetSpeedByRange();
        TriggerFire(FireReason::Normal);
        return;
    }
    // Clears the time of the last cover, so the cooldown in Cover is measured from zero and no
    // recent cover blocks this one.
    CoverTime = 0;
    SetSpeed(Settings().Soldier.walkSpeed);
    bool covered = Cover(true, AIAgentCoverArea::ToTarget) && chance.NextDouble() >= 0.5;
    if (!covered) covered = Cover(true, AIAgentCoverArea::ToRandomPoint);
    // With no cover to be had, the bot backs off three metres from where it faces.
    if (!covered) SetDestination(Object().Position() - Object().Forward() * 3, CoverStop, false);
    // Set by hand because a failed Cover leaves another state, and CheckConfrontation would take
    // that for a bot still looking.
    AgentState = AIAgentState::Covering;
    CheckConfrontation();
    SetCrouch(false);
    TriggerFire(FireReason::Forced);
}

// A crouched bot moves at 2 whatever the caller asks for, so callers need not check its stance.
void zv_AIShooterAgent::SetSpeed(float speed) {
    if (Agent) Agent->SetSpeed(IsCrouch ? 2.f : speed);
}

void zv_AIShooterAgent::SetSpeedByRange() {
    const auto& soldier = Settings().Soldier;
    SetSpeed(Target && CachedTargetDistance > soldier.mediumRange ? soldier.runSpeed : soldier.walkSpeed);
}

// True means a cover was claimed and its time started. False does not mean that nothing happened:
// the bot may have been sent after its target or towards a forced cover, so a caller that wants
// something else must give its own order.
bool zv_AIShooterAgent::Cover(bool overridePoint, AIAgentCoverArea coverArea) {
    const auto& behavior = Settings().Behavior;
    const auto& soldier = Settings().Soldier;
    // An aggressive bot more than 20 m away prefers closing in to hiding.
    if (behavior.agentBehave == AIAgentBehave::Agressive && CachedTargetDistance > 20) {
        AgentState = AIAgentState::Following;
        return false;
    }
    const Vec3 origin = coverArea == AIAgentCoverArea::ToTarget && Target ? Target->Position() : Object().Position();
    auto& covers = Covers();
    if (!overridePoint) {
        // While the current path is incomplete the old CoverPoint is kept, so repeated calls do
        // not change the bot's mind on the way.
        CoverPoint = covers.GetCloseCover(origin);
    } else if (PathComplete()) {
        CoverPoint = coverArea == AIAgentCoverArea::ToRandomPoint ? covers.GetCoverOnRadius(origin, 30)
                                                                  : covers.GetCloseCover(origin, CoverPoint);
    }
    // The cooldown runs from the last claim: with the default 15 s, a cover taken at 40 s allows
    // the next one just after 55 s.
    if (const zv_AICoverPoint* point = covers.Get(CoverPoint); point && Now() - CoverTime > behavior.coverColdDown) {
        SetSpeed(playerInFront ? soldier.walkSpeed : soldier.runSpeed);
        SetDestination(point->Position, CoverStop, false);
        AgentState = AIAgentState::Covering;
        CoverTime = Now();
        TriggerFire(behavior.agentBehave == AIAgentBehave::Agressive ? FireReason::Normal : FireReason::OnMove);
        return true;
    }
    if (Target) {
        SetDestination(TargetPosition(), FollowStop, false);
        SetSpeedByRange();
        // Makes TargetOutOfRange keep after this target rather than drop it and go on patrol.
        FocusOnSingleTarget = true;
        AgentState = AIAgentState::Searching;
        return false;
    }
    // Without a target this is merely somewhere to go: neither CoverTime nor the Covering state is
    // set, so the cooldown does not start.
    if (const zv_AICoverPoint* forced = covers.Get(covers.GetCloseCoverForced(Object().Position()))) {
        SetDestination(forced->Position, CoverStop, false);
        SetSpeed(GetWorld().Chance().NextDouble() > 0.5 ? soldier.runSpeed : soldier.walkSpeed);
    }
    return false;
}

// Calls with the counter at 0 to 3 try another cover, whether or not Cover finds one. The next
// resets the counter and sends the bot at its target, and AllOrNothing then stops OnTargeContest
// from settling in cover.
void zv_AIShooterAgent::SwitchCover() {
    if (!PathComplete()) return;
    if (SwitchCoverTimes > 3) {
        AgentState = AIAgentState::Following;
        SetDestination(TargetPosition(), FollowStop, false);
        SwitchCoverTimes = 0;
        AllOrNothing = true;
        return;
    }
    Cover(true, AIAgentCoverArea::ToRandomPoint);
    ++SwitchCoverTimes;
}

void zv_AIShooterAgent::CheckConfrontation() {
    if (AgentState != AIAgentState::Covering) {
        if (lookTime >= LookAgainSeconds) {
            AgentState = AIAgentState::Following;
            lookTime = 0;
            return;
        }
        // Adds the time one gated decision stands for. At a rate of 4 that is 4/30, about 0.13 s,
        // so 38 calls pass the five seconds and the one after starts the following.
        lookTime += static_cast<float>(1 / BrainFramesPerSecond) * static_cast<float>(precisionRate);
        AgentState = AIAgentState::Looking;
    }
    if (playerInFront && !ObstacleBetweenTarget) {
        // By now the state is Covering or Looking, and SetCrouch lets a looking bot stand, so just
        // the covering one goes down.
        TriggerFire(FireReason::Normal);
        SetCrouch(true);
    } else {
        SetCrouch(false);
    }
}

// Handles a contest in a state that is neither following nor covering. Beyond 15 m the bot looks
// and fires; nearer, its health decides between holding its ground and seeking cover.
void zv_AIShooterAgent::OnDirectConfrontation() {
    precisionRate = 1;
    if (CachedTargetDistance > 15) {
        SetSpeedByRange();
        CheckConfrontation();
        return;
    }
    SetCrouch(false);
    if (Health() > 25) {
        if (Now() > lastHoldPositionTime) {
            AgentState = AIAgentState::HoldingPosition;
            // Ten seconds ahead, so requests under the rate check are refused for twelve: held at
            // 50 s, the next one passes at 62 s. Requests without the check still go through.
            lastDestinationTime = Now() + 10;
        }
        SetSpeedByRange();
    } else {
        AgentState = AIAgentState::Covering;
        Cover(false, AIAgentCoverArea::ToRandomPoint);
        // Comes after Cover so that a badly hurt bot runs, whatever pace Cover chose.
        SetSpeed(Settings().Soldier.runSpeed);
    }
    CheckConfrontation();
}

// The order of the branches matters: a near target in front comes first, then one far out of
// range, then the answer to being hit, then a cover held too long. The last two cases cover what
// remains.
void zv_AIShooterAgent::CoverHandler() {
    if (!Gate(precisionRate)) return;
    const auto& behavior = Settings().Behavior;
    const auto& soldier = Settings().Soldier;
    if (Target) {
        const float d = TargetDistance();
        CachedTargetDistance = d;
        if (d <= soldier.mediumRange && playerInFront) {
            if (behavior.agentBehave != AIAgentBehave::Agressive) {
                AgentState = AIAgentState::Covering;
                // Asked only when no path is left, so a bot on its way to a cover is not sent
                // elsewhere.
                if (!Agent->HasPath()) Cover(false, AIAgentCoverArea::ToPoint);
                TriggerFire(FireReason::OnMove);
            } else if (!Agent->HasPath()) {
                AgentState = AIAgentState::Following;
                SetDestination(TargetPosition(), FollowStop, false);
                TriggerFire(FireReason::OnMove);
            } else if (AgentState != AIAgentState::Covering) {
                TriggerFire(FireReason::OnMove);
            } else {
                if (!ObstacleBetweenTarget) TriggerFire(FireReason::Forced);
                if (d < soldier.mediumRange) SetCrouch(false);
                // A badly hurt aggressive bot with its enemy close leaves the cover for a random
                // point around him. Angle and radius are drawn evenly, so the points lie denser
                // near the enemy than an even spread over the circle would.
                if (Health() <= 30 && d < soldier.closeRange) {
                    AgentState = AIAgentState::Following;
                    Random& chance = GetWorld().Chance();
                    const float angle = static_cast<float>(chance.NextDouble(0, 2 * M_PI));
                    const float radius = static_cast<float>(chance.NextDouble(0, 35));
                    SetDestination(TargetPosition() + Vec3{std::cos(angle) * radius, 0, std::sin(angle) * radius}, 5,
                                   false);
                    TriggerFire(FireReason::OnMove);
                }
            }
        } else if (d > soldier.limitRange && Now() - CoverTime >= 7) {
            AgentState = AIAgentState::Searching;
            SetCrouch(false);
            TriggerFire(FireReason::OnMove);
        } else if (ForceCoverFire && !ObstacleBetweenTarget) {
            // ForceCoverFire is set when a covering bot is hit by someone in front of it, and a
            // patrol without precision clears it.
            LookAtTarget();
            TriggerFire(FireReason::Forced);
            if ((behavior.agentBehave == AIAgentBehave::Protective || d > soldier.mediumRange) &&
                Now() - CoverTime >= behavior.maxCoverTime) {
                SwitchCover();
            }
        } else if (Now() - CoverTime >= behavior.maxCoverTime && d >= 7) {
            // Held for the full time with the enemy at least 7 m off, the cover is changed; with
            // him nearer the bot does not move house.
            SwitchCover();
            TriggerFire(FireReason::OnMove);
        } else if (playerInFront) {
            SetSpeed(soldier.walkSpeed);
            TriggerFire(FireReason::Forced);
        } else {
            SetSpeed(soldier.runSpeed);
            CheckConfrontation();
            LookAtTarget();
            TriggerFire(FireReason::OnMove);
            SetCrouch(false);
        }
    }
    // Runs after the branches because they may have changed the cover point. A point marked for
    // crouching has the last word on the stance, within the limits SetCrouch sets.
    if (const zv_AICoverPoint* point = Covers().Get(CoverPoint); point && point->Crouch && PathComplete()) {
        SetCrouch(true);
    }
}

void zv_AIShooterAgent::HoldHandler() {
    if (Now() > lastHoldPositionTime) AgentState = Target ? AIAgentState::Following : AIAgentState::Searching;
}

// Precision means patrolling close to the target, with a radius of 5 or 8 m; without it the far
// range is used. The state is set here from the bot's behaviour, so a caller that wants another
// must set it afterwards.
void zv_AIShooterAgent::RandomPatrol(bool precision) {
    if (!isMaster || isDeath || !Agent) return;
    const auto& behavior = Settings().Behavior;
    const auto& soldier = Settings().Soldier;
    float radius = soldier.farRange;
    if (precision && TargetDistance() < soldier.mediumRange) {
        if (!Target) SetTarget(GetNearestPlayer());
        radius = 5;
        AgentState = behavior.agentBehave == AIAgentBehave::Protective ? AIAgentState::Covering : AIAgentState::Looking;
    } else if (precision) {
        radius = 8;
        AgentState =
            behavior.agentBehave == AIAgentBehave::Agressive ? AIAgentState::Following : AIAgentState::Searching;
    } else {
        AgentState = AIAgentState::Patroling;
        if (behavior.agentBehave == AIAgentBehave::Agressive && !Target) {
            SetTarget(GetNearestPlayer());
            SetCrouch(false);
        }
        ForceCoverFire = false;
    }
    // On patrol the eyes go to the path and the gun rests; TriggerFire turns them back to the
    // target.
    if (LookingAt != AILookAt::Path) {
        LookingAt = AILookAt::Path;
        forceUpdateRotation = true;
    }
    if (AIWeapon) AIWeapon->IsFiring = false;
    // While a path is still fresh its end is asked for again instead of a new point being drawn,
    // so the patrol does not jitter.
    if (Agent->HasPath() && Now() - lastPathTime <= 5) {
        SetDestination(finalPosition, PatrolStop, true);
        return;
    }
    Random& chance = GetWorld().Chance();
    // A lone bot where all are enemies wanders about itself. Elsewhere TargetPosition falls back
    // on the nearest player, which draws the patrol towards the fight.
    const bool aroundSelf = !Target && Host().OneTeamMode();
    Vec3 around = aroundSelf ? Object().Position() : TargetPosition();
    Vec3 inSphere;
    do {
        // Points are drawn in a cube and those outside the unit sphere thrown away: (0.9, 0.9, 0)
        // has a squared length of 1.62 and is drawn again. This spreads the points evenly through
        // the sphere.
        inSphere = {static_cast<float>(chance.NextDouble(-1, 1)), static_cast<float>(chance.NextDouble(-1, 1)),
                    static_cast<float>(chance.NextDouble(-1, 1))};
    } while (inSphere.SqrLength() > 1);
    Vec3 point = around + inSphere * radius;
    auto& covers = Covers();
    if (!covers.AllCovers.empty() && chance.NextDouble() <= behavior.randomCoverProbability) {
        if (const zv_AICoverPoint* cover = covers.Get(covers.GetCoverOnRadius(Object().Position(), 20))) {
            point = cover->Position;
        }
    }
    auto& navigation = GetWorld().Service<Navigation>();
    std::optional<Vec3> snapped = navigation.NearestPoint(point, radius);
    // If nothing usable lies near the drawn point, the search is repeated around the bot itself
    // with twice the radius. If that fails too, the former destination stands.
    if (!snapped || !Valid(*snapped)) snapped = navigation.NearestPoint(Object().Position(), radius * 2);
    if (!snapped) return;
    finalPosition = *snapped;
    // Set ahead of the clock, so the point is kept for the five seconds above plus the drawn
    // number: a draw of 3 keeps it for eight.
    lastPathTime = Now() + chance.Next(1, 5);
    SetSpeedByRange();
    SetCrouch(false);
    // The rate check may refuse this, but finalPosition is stored already, and the branch above
    // asks for it again while the agent has a path.
    SetDestination(finalPosition, PatrolStop, true);
}

// The list may have aged since UpdateTargetList built it, so those who died meanwhile are sifted
// out on each call.
std::vector<GameObject*> zv_AIShooterAgent::Candidates() const {
    std::vector<GameObject*> candidates;
    for (GameObject* target : availableTargets) {
        if (target && !IsDeadObject(target) && !IsSelf(target)) candidates.push_back(target);
    }
    return candidates;
}

// A human within the far range wins over any bot, however near: with a human at 30 m and a bot at
// 5 m, the human is chosen. Beyond that range he competes by distance like the rest, and nobody at
// 1000 m or more is found.
GameObject* zv_AIShooterAgent::GetNearestPlayer() const {
    GameObject* nearest = nullptr;
    GameObject* human = nullptr;
    float nearestDistance = 1000;
    float humanDistance = Settings().Soldier.farRange;
    for (GameObject* candidate : Candidates()) {
        const float distance = Distance(Object().Position(), candidate->Position());
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = candidate;
        }
        if (!candidate->GetComponent<zv_AIShooterAgent>() && distance < humanDistance) {
            humanDistance = distance;
            human = candidate;
        }
    }
    return human ? human : nearest;
}

// Picks at random among those in medium range, so cautious bots do not all turn on the same enemy.
GameObject* zv_AIShooterAgent::GetTargetOnRange() const {
    std::vector<GameObject*> inRange;
    for (GameObject* candidate : Candidates()) {
        if (Distance(Object().Position(), candidate->Position()) < Settings().Soldier.mediumRange) {
            inRange.push_back(candidate);
        }
    }
    return inRange.empty() ? nullptr : GetWorld().Chance().Pick(inRange);
}

void zv_AIShooterAgent::SearchPlayers() {
    GameObject* found =
        Settings().Behavior.agentBehave == AIAgentBehave::Agressive ? GetNearestPlayer() : GetTargetOnRange();
    if (found) SetTarget(found);
    const auto candidates = Candidates();
    // Once in the bot's life a random enemy replaces the one found above. The flag is set only
    // when there are candidates, so an empty list at the start does not use up the chance.
    if (isMaster && !randomOnStartTake && Settings().Behavior.GetRandomTargetOnStart && !candidates.empty()) {
        randomOnStartTake = true;
        SetTarget(GetWorld().Chance().Pick(candidates));
    }
    if (!Target && (AgentState == AIAgentState::Looking || AgentState == AIAgentState::Following)) {
        AgentState = AIAgentState::Searching;
    }
}

// Lets a bot swap its target for one well nearer and in view. With the current one at 30 m,
// another must be under 25 m and within 55 degrees of the bot's forward; the margin stops it from
// flitting between two at like distances. After a swap it waits three seconds.
void zv_AIShooterAgent::CheckEnemysDistances() {
    if (!Settings().Behavior.checkEnemysWhenHaveATarget || Now() < nextEnemysCheck) return;
    const auto candidates = Candidates();
    if (candidates.empty()) return;
    CachedTargetDistance = TargetDistance();
    for (GameObject* candidate : candidates) {
        if (candidate == Target) continue;
        const Vec3 to = candidate->Position() - Object().Position();
        const float distance = to.Length();
        if (distance <= Settings().Soldier.limitRange && distance < CachedTargetDistance - 5 &&
            Angle(Object().Forward(), to) < 55) {
            SetTarget(candidate);
            nextEnemysCheck = Now() + 3;
        }
    }
}

void zv_AIShooterAgent::SetTarget(GameObject* target) {
    if (IsSelf(target)) target = nullptr;
    // Without a change nothing is sent, so callers may set the same target as often as they like.
    if (target == Target) return;
    Target = target;
    if (!isMaster) return;
    const int32_t view = target ? Host().ViewIdOf(target->Root()) : -1;
    // A target without a view id is still fought here, but peers cannot be told of it. A cleared
    // target is sent as -1.
    if (target && view < 1) {
        Log::Info("This Target {} has no network view", target->Name());
        return;
    }
    PropertyTable call;
    call.Set("viewID", view);
    SendShooterBotRpc(AIRemoteCallType::SyncTarget, std::move(call));
}

// Skips SetTarget's view lookup, as the old target may be on its way out, and tells the peers -1.
void zv_AIShooterAgent::KillTheTarget() {
    if (!Target) return;
    Target = nullptr;
    PropertyTable call;
    call.Set("viewID", int32_t{-1});
    if (isMaster) SendShooterBotRpc(AIRemoteCallType::SyncTarget, std::move(call));
}

void zv_AIShooterAgent::SetCrouch(bool crouch) {
    // At most one change of stance each half second, so quick reversals in the decisions do not
    // make the body bob.
    if (IsCrouch == crouch || Now() - lastCrouchTime < 0.5) return;
    lastCrouchTime = Now();
    // A following or looking bot stays upright even when asked to crouch, so the state must be set
    // before this call.
    const bool effective = crouch && AgentState != AIAgentState::Following && AgentState != AIAgentState::Looking;
    SetSpeed(effective ? Settings().Soldier.crounchSpeed : Settings().Soldier.walkSpeed);
    if (effective == IsCrouch) return;
    IsCrouch = effective;
    PropertyTable call;
    call.Set("state", effective);
    SendShooterBotRpc(AIRemoteCallType::CrouchState, std::move(call));
}

void zv_AIShooterAgent::TriggerFire(FireReason reason) {
    if (isDeath || !AIWeapon) return;
    // A patrol leaves the eyes on the path; they must return to the target before the gun is asked
    // to fire.
    if (LookingAt == AILookAt::Path) {
        LookingAt = AILookAt::Target;
        forceUpdateRotation = true;
    }
    AIWeapon->Fire(reason);
}

void zv_AIShooterAgent::SetLookAtState(AILookAt look) {
    if (look == LookingAt) return;
    // With the target hidden, a bot already watching the way to him does not go back to staring at
    // the wall.
    if (look == AILookAt::Target && LookingAt == AILookAt::PathToTarget && ObstacleBetweenTarget) return;
    LookingAt = look;
    forceUpdateRotation = true;
}

// Works in two parts: the look point and the yaw it asks for are refreshed on certain brain
// frames, and the body turns towards that yaw at each update. Without a target the bot looks along
// its path.
void zv_AIShooterAgent::LookControl() {
    GameObject& self = Object();
    const AILookAt mode = Target ? LookingAt : AILookAt::Path;
    // A bot that fights an enemy in sight follows him with its eyes, as a person does; its turn rate bounds it.
    const bool tracking = mode == AILookAt::Target && SightSince >= 0;
    if (_newBrainFrame && (Gate(Settings().UpdateBotsLookAtEach) || forceUpdateRotation || tracking)) {
        bool have = true;
        if (mode == AILookAt::Path || mode == AILookAt::PathToTarget) {
            const auto corners = Agent ? Agent->Corners() : std::vector<Vec3>{};
            if (corners.empty()) {
                // Without corners the last look point stays.
                have = false;
            } else {
                const Vec3 corner = corners.size() > 1 ? corners[1] : corners[0];
                LookAtPosition = {corner.x, self.Position().y + 0.2f, corner.z};
            }
        } else if (mode == AILookAt::Target) {
            LookAtPosition = PerceivedTargetPosition() + Vec3{0, 0.22f, 0};
        } else {
            LookAtPosition = LastHitDirection;
        }
        if (have) {
            LookAtDirection = LookAtPosition - self.Position();
            if (mode == AILookAt::HitDirection && LookAtDirection.SqrLength() < 1e-10f) {
                LookAtDirection = self.Forward();
            }
            // Within three metres the look height is taken from the bot's own eyes instead of the
            // target. The yaw does not change by it, as it comes from the flat part of the
            // direction.
            if (Distance(self.Position(), LookAtPosition) < 3) {
                LookAtPosition.y = self.Position().y + 1.62f;
                LookAtDirection = LookAtPosition - self.Position();
            }
            const Vec3 flat = Horizontal(LookAtDirection);
            // A look point straight above or below has no heading, so the last yaw is kept.
            if (flat.SqrLength() > 1e-6f) targetYaw = Quat::LookRotation(flat).EulerAngles().y;
        }
        forceUpdateRotation = false;
    }
    const Vec3 euler = self.LocalEulerAngles();
    const float delta = GetWorld().Time().DeltaTime;
    const float t = Clamp01(delta * Settings().Soldier.rotationSmoothing);
    const Quat smoothed = Slerp(self.LocalRotation(), Quat::Euler(euler.x, targetYaw, euler.z), t);
    // The smoothing proposes a turn and the skill's rate caps it. At 60 updates a second with the
    // defaults, t is 0.1, so being 90 degrees off proposes 9 degrees, but 100/60 allows about 1.7.
    self.SetLocalRotation(RotateTowards(self.LocalRotation(), smoothed, Settings().Skill.TurnDegreesPerSecond * delta));
}

void zv_AIShooterAgent::UpdateLineOfSight() {
    if (!Target || !isMaster) {
        playerInFront = ObstacleBetweenTarget = false;
        return;
    }
    const Vec3 to = Horizontal(TargetPosition() - Object().Position());
    // A dot product above 0.35 means within about 70 degrees to either side. A target less than 10
    // cm away on the flat counts as in front, since its direction says nothing.
    playerInFront = to.SqrLength() < 0.01f || Dot(Horizontal(Object().Forward()).Normalized(), to.Normalized()) > 0.35f;
    const Vec3 fire = AIWeapon ? AIWeapon->GetFirePosition() : Object().Position() + Vec3{0, 1.5f, 0};
    const Vec3 vision = GetCombatVisionPosition(Target);
    // Two lines are tried, from the gun and from 0.85 m above it, and one clear line is enough. A
    // low wall that stops the gun's line alone does not hide the target.
    ObstacleBetweenTarget = !ClearShot(fire, vision) && !ClearShot(fire + Vec3{0, 0.85f, 0}, vision);
    const bool inSight = !ObstacleBetweenTarget;
    if (inSight != wasTargetInSight) {
        if (wasTargetInSight && TargetDistance() > 5) {
            // On losing a target over 5 m away, the bot keeps looking for three seconds before its
            // eyes turn to the path; OnUpdate carries that out.
            correctLookAtAt = Now() + 3;
        } else if (!wasTargetInSight && AgentState == AIAgentState::Following) {
            correctLookAtAt = -1;
        }
        wasTargetInSight = inSight;
    }
}

// Target must be set, as the hit is compared with its root. The first hit that has an object
// decides, so the answer rests on the order of the hits. No such hit means a clear line.
bool zv_AIShooterAgent::ClearShot(Vec3 from, Vec3 to) const {
    const Vec3 way = to - from;
    const float length = way.Length();
    // Points this close count as clear, which also keeps the division by the length below away
    // from zero.
    if (length <= 0.05f) return true;
    CastOptions options;
    options.Mask = ShotLayers;
    options.IgnoreTriggers = true;
    options.Ignore = &const_cast<GameObject&>(Object()).Root();
    for (const RaycastHit& hit : GetWorld().Physics().RaycastAll(from, way / length, length, options)) {
        if (!hit.Object) continue;
        GameObject& root = Target->Root();
        return hit.Root == &root || hit.Object->IsChildOf(root);
    }
    return true;
}

Vec3 zv_AIShooterAgent::GetCombatVisionPosition(const GameObject* object) const {
    if (!object) return {};
    if (!IsHumanCombatTarget(object)) return object->Position() + Vec3{0, BotAimHeight, 0};
    const GameObject& root = const_cast<GameObject*>(object)->Root();
    const auto* network = root.GetComponent<zv_PlayerNetwork>();
    // On a dedicated server a human is aimed at where the network part places him, not at the
    // root's position.
    if (network && Host().DedicatedServer()) return network->GetAuthoritativeCombatPoint();
    return root.Position() + Vec3{0, HumanAimHeight, 0};
}

bool zv_AIShooterAgent::ForceFollowAtHalfHealth() const {
    return Health() < 50 && Settings().Behavior.forceFollowAtHalfHealth;
}

void zv_AIShooterAgent::CorrectLookAt() {
    if (LookingAt != AILookAt::PathToTarget) SetLookAtState(AILookAt::PathToTarget);
}

// Never fails: without a target it gives the bot's own place when all are enemies, else the
// nearest player, else a point three metres ahead.
Vec3 zv_AIShooterAgent::TargetPosition() const {
    if (Target) return GetCombatVisionPosition(Target);
    if (Host().OneTeamMode()) return Object().Position();
    if (GameObject* nearest = GetNearestPlayer()) return GetCombatVisionPosition(nearest);
    return Object().Position() + Object().Forward() * 3;
}

bool zv_AIShooterAgent::IsHumanCombatTarget(const GameObject* object) {
    return object && !object->GetComponent<zv_AIShooterAgent>();
}

// On false the agent keeps its former destination and stopping distance, and the rate clock does
// not move. A request without the rate check still moves that clock, so it holds back the checked
// ones that follow.
bool zv_AIShooterAgent::SetDestination(Vec3 position, float stoppingDistance, bool checkRate) {
    if (checkRate && Now() - lastDestinationTime < DestinationInterval) return false;
    if (!Valid(position) || !Agent || !Agent->IsActiveAndEnabled() || !Agent->IsOnNavMesh()) return false;
    Agent->StoppingDistance = stoppingDistance;
    Agent->SetDestination(position);
    // A hold postpones the rate-limited requests past now; no request brings that back.
    lastDestinationTime = std::max(lastDestinationTime, Now());
    return true;
}

void zv_AIShooterAgent::OnSlowUpdate() {
    if (isDeath || isLiteNetClientProxy || !isMaster || !isGameStarted || Host().TimeUp()) return;
    velocityMagnitud = Agent ? Agent->Velocity().Length() : 0;
    if (Target) {
        // Comes before the sight test, so a target swapped in here has its own line of sight
        // measured in the same pass.
        CheckEnemysDistances();
        UpdateLineOfSight();
    } else {
        SearchPlayers();
        if (!Target) RandomPatrol(!Host().OneTeamMode());
    }
}

// The argument is a place, not a direction: LookControl subtracts the bot's position from it.
void zv_AIShooterAgent::OnGetHit(Vec3 fromPosition) {
    if (!isMaster) return;
    LastHitDirection = fromPosition;
    // A running steady time starts over with the hit; a negative one is not running and stays so.
    if (SteadySince >= 0) SteadySince = Now();
    if (AgentState == AIAgentState::Covering) {
        if (playerInFront) {
            ForceCoverFire = true;
            SetLookAtState(AILookAt::HitDirection);
        } else {
            LookAtTarget();
            // Hit from someone not in front, the present cover does not protect, so the bot faces
            // its target and asks for another.
            Cover(true, AIAgentCoverArea::ToPoint);
        }
        if (Health() <= 50 && PathComplete()) Cover(true, AIAgentCoverArea::ToPoint);
    } else if (AgentState == AIAgentState::Following && TargetDistance() <= Settings().Soldier.mediumRange &&
               !ObstacleBetweenTarget) {
        LookAtTarget();
    } else {
        Cover(false, AIAgentCoverArea::ToPoint);
    }
}

// Rebuilds the list from the host's targets. A bot's team comes from its agent, a human's from his
// health manager; with no team known, the object stays a target.
void zv_AIShooterAgent::UpdateTargetList() {
    availableTargets.clear();
    for (GameObject* target : Host().Targets()) {
        if (IsSelf(target)) continue;
        // In team modes a team-mate is no target.
        if (!Host().OneTeamMode()) {
            const auto* bot = target->GetComponent<zv_AIShooterAgent>();
            const auto* boxes = target->GetComponent<zv_HitBoxManager>();
            const Team team = bot                             ? bot->AITeam
                              : boxes && boxes->healthManager ? boxes->healthManager->PlayerTeam()
                                                              : Team::None;
            if (team != Team::None && team == AITeam) continue;
        }
        availableTargets.push_back(target);
    }
    CheckTargets();
}

// Goes through SetTarget so that the peers hear of the loss as well.
void zv_AIShooterAgent::CheckTargets() {
    if (Target && (IsDeadObject(Target) || IsSelf(Target))) SetTarget(nullptr);
}

}  // namespace pelmix::shooter
