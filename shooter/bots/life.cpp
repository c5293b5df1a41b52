// The bot's life on every peer: authority or proxy, the remote calls (death, target, crouch, respawn), the corpse's
// clean-up and the revive, each life numbered so that a message of an earlier one changes nothing.
#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/bots/bot.h"
#include "shooter/bots/bot_host.h"
#include "shooter/bots/match_link.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/core/hud_bases.h"
#include "shooter/engine/scene.h"
#include "shooter/net/diagnostics.h"
#include "shooter/net/frames.h"
#include "shooter/runtime/spawn_helper.h"
#include "shooter/runtime/view.h"
#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

// The mark begins with a space, while Mark searches for "(die)" without it, so the space has to be
// trimmed separately when the mark comes off.
constexpr std::string_view DeadMark = " (die)";
// The corpse goes this long after the respawn time.
constexpr double CorpseExtraSeconds = 2;

// Works either way without stacking: a name that already has the mark gets no second one, and a
// name without it is left alone when the bot revives.
void Mark(GameObject& object, bool dead) {
    std::string name = object.Name();
    const auto at = name.find("(die)");
    if (dead && at == std::string::npos) object.SetName(name + std::string(DeadMark));
    if (!dead && at != std::string::npos) {
        // Five characters are the length of "(die)". "Bot 3 (die)" first becomes "Bot 3 " and the
        // loop below then drops the trailing space, giving "Bot 3".
        name.erase(at, 5);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        object.SetName(name);
    }
}

}  // namespace

void AssembleBot(GameObject& body) {
    // The agent component serves as the sign that the body is already assembled, so a second call
    // adds nothing twice.
    if (body.GetComponent<zv_AIShooterAgent>()) return;
    auto& boxes = body.AddComponent<zv_HitBoxManager>();
    boxes.SetupHitboxes();
    auto& health = body.AddComponent<zv_AIShooterHealth>();
    boxes.healthManager = &health;
    body.AddComponent<zv_AIShooterBurn>();
    // Where a process draws (a client, a listen host), the boxes fall as a ragdoll at death.
    if (!body.GetWorld().IsServer()) body.AddComponent<zv_PlayerRagdoll>().SetUpHitBoxes();
    auto& agent = body.AddComponent<NavAgent>();
    agent.Radius = 0.4f;
    agent.Speed = 4;
    // Only the authority walks it; a proxy is placed by the sync.
    agent.SetEnabled(false);
    auto& brain = body.AddComponent<zv_AIShooterAgent>();
    auto& attack = body.AddComponent<zv_AIShooterAttack>();
    auto& network = body.AddComponent<zv_AIShooterNetwork>();
    // The brain reaches its parts through these plain pointers. Most methods test them for null
    // first, since the brain can exist before they are set.
    brain.Agent = &agent;
    brain.AIWeapon = &attack;
    brain.AIHealth = &health;
    brain.Network = &network;
    brain.HitBoxes = &boxes;
    // Dressing copies the looks of the children and hides the originals, so it comes after the
    // boxes and the brain are in place.
    DressBot(body);
}

void zv_AIShooterAgent::OnCreate() {
    const zv_LiteNetView* view = Object().GetComponent<zv_LiteNetView>();
    // The spawn data holds the name first and the team second. With fewer than two values neither
    // is read, and a value of another type is passed over.
    if (view && view->InstantiationData.size() >= 2) {
        if (const auto* name = std::get_if<std::string>(&view->InstantiationData[0])) SetBotName(*name);
        if (const auto* team = std::get_if<int32_t>(&view->InstantiationData[1])) SetBotTeam(static_cast<Team>(*team));
    }
    ObstacleBetweenTarget = false;
}

void zv_AIShooterAgent::OnDestroy() {
    Host().ForgetActor(*this);
}

void zv_AIShooterAgent::SetBotTeam(Team team) {
    AITeam = team;
    TintForTeam();
}

// AIName keeps the plain name even for a dead bot, because the host and the manager are asked for
// the bot by it; only the object's name carries the mark.
void zv_AIShooterAgent::SetBotName(const std::string& name) {
    AIName = name;
    Object().SetName(isDeath ? name + std::string(DeadMark) : name);
}

// Gives -1 both without a view and for an id below 1, so callers need just one test.
int zv_AIShooterAgent::ViewId() const {
    const auto* view = Object().GetComponent<zv_LiteNetView>();
    return view && view->ViewID >= 1 ? view->ViewID : -1;
}

void zv_AIShooterAgent::Init() {
    isMaster = Host().Authority();
    isGameStarted = Host().GameStarted();
    if (Agent) Agent->SetEnabled(isMaster);
    if (AIHealth) AIHealth->BeginSpawnProtection();
}

// The game state is set before the test for the agent, so a body without one still gets its role
// and flags.
void zv_AIShooterAgent::ConfigureServerAuthority() {
    isMaster = true;
    isLiteNetClientProxy = false;
    isGameStarted = Host().GameStarted();
    if (!Agent) return;
    Agent->SetEnabled(true);
    Agent->Resume();
    Agent->Warp(Object().Position(), zv_LiteNetSpawnHelper::BotNavMeshDistance);
}

void zv_AIShooterAgent::ConfigureClientProxy() {
    isMaster = false;
    isLiteNetClientProxy = true;
    isGameStarted = Host().GameStarted();
    if (Agent) Agent->SetEnabled(false);
    zv_LiteNetSpawnHelper::EnsureRemoteProxyVisible(Object());
    // Comes after the visibility call so that its choice between skin and fallen boxes is the one
    // that stands.
    ShowSkin(!isDeath);
}

void zv_AIShooterAgent::EnsureLiteNetAgentReady() {
    // A dead bot must not walk, and a proxy is moved by the sync, so neither has its agent woken
    // here.
    if (isDeath || isLiteNetClientProxy || !Agent) return;
    if (!Host().TimeUp()) Agent->Resume();
    Agent->SetEnabled(true);
    if (!Agent->IsOnNavMesh()) {
        Agent->Warp(Object().Position(), 8);
        Agent->Resume();
    }
}

// A single snapshot is read by the same code as a batch, as its entry 0: "px" is copied to "px0",
// and a key that is absent stays absent in the copy.
void zv_AIShooterAgent::ApplyLiteNetBotSnapshot(const PropertyTable& table) {
    if (!Network) return;
    PropertyTable entry;
    for (const char* key : {"px", "py", "pz", "rx", "ry", "rz", "rw", "lx", "ly", "lz", "vx", "vy", "vz"}) {
        if (const PropertyValue* value = table.Find(key)) entry.Set(std::string(key) + "0", *value);
    }
    Network->ApplyLiteNetBotSnapshotBatchEntry(entry, "0");
}

void zv_AIShooterAgent::ApplyLiteNetBotSnapshotBatchEntry(const PropertyTable& table, int index) {
    // Each entry that reaches a bot tells the watch for lost batches that they still come.
    Host().Diagnostics().ClientBatchReceived(1, 1, 0, Now());
    if (Network) Network->ApplyLiteNetBotSnapshotBatchEntry(table, std::to_string(index));
}

void zv_AIShooterAgent::ResetLiteNetInterpolation() {
    if (Network) Network->ResetInterpolation();
}

// The role is asked of the host anew rather than taken from isMaster, so a change of authority
// before the start takes effect here. A dead bot gets neither spawn protection nor movement sync;
// those wait for its revive.
void zv_AIShooterAgent::OnLiteNetMatchStarted() {
    ResetLiteNetInterpolation();
    if (AIHealth && !isDeath) AIHealth->BeginSpawnProtection();
    if (Host().Authority()) {
        ConfigureServerAuthority();
    } else {
        ConfigureClientProxy();
        if (!isDeath && Network) Network->ResumeLiteNetMovementSync();
    }
}

void zv_AIShooterAgent::CheckNamePlate() {
    const Team local = Host().LocalTeam();
    // A local player without a team sees no plate, not even over a bot that has no team either,
    // since the plain comparison would call those two equal.
    NamePlateVisible = !isDeath && !Host().OneTeamMode() && local != Team::None && local == AITeam;
    if (auto* plate = zv_NamePlateBase::For(Object())) {
        plate->SetName(AIName);
        plate->SetActive(NamePlateVisible);
    }
}

void zv_AIShooterAgent::SendShooterBotRpc(AIRemoteCallType type, PropertyTable data) {
    const int view = ViewId();
    // The event names the bot by its view id, so without a valid one there is nothing to address
    // and the call is dropped.
    if (view < 1) return;
    data.Set("type", static_cast<uint8_t>(type));
    PropertyTable event;
    event.Set("viewId", view);
    event.Set("data", std::make_shared<PropertyTable>(std::move(data)));
    Host().Send(EventCode::BotShooterRpcEvent, event);
}

void zv_AIShooterAgent::OnDeath() {
    correctLookAtAt = -1;
}

void zv_AIShooterAgent::MarkDead(bool dead) {
    Mark(Object(), dead);
}

// The new life's number travels with the call, so peers set it instead of each counting for
// itself: from generation 2, the call carries 3. If no spawn point is found the pose is left out,
// and the bot revives where it is.
void zv_AIShooterAgent::Respawn() {
    PropertyTable call;
    call.Set("reviveGen", liteNetReviveGeneration + 1);
    Vec3 position;
    Quat rotation;
    if (match_link::SpawnPose(GetWorld(), AITeam, false, position, rotation)) {
        WriteVector3(call, "position", position);
        WriteQuaternion(call, "rotation", rotation);
    }
    // The authority revives its bot at once and tells the others; a proxy revives when the call reaches it.
    if (!isMaster) return SendShooterBotRpc(AIRemoteCallType::Respawn, std::move(call));
    call.Set("type", static_cast<uint8_t>(AIRemoteCallType::Respawn));
    // The call is applied here before it is moved into the event below; after the move the table
    // could no longer be relied on. It goes to the others only, as this peer has already acted on
    // it.
    RPCShooterBot(call);
    PropertyTable event;
    event.Set("viewId", ViewId());
    event.Set("data", std::make_shared<PropertyTable>(std::move(call)));
    Host().SendOthers(EventCode::BotShooterRpcEvent, event);
}

void zv_AIShooterAgent::RPCShooterBot(const PropertyTable& data) {
    const int type = data.ReadInt32("type", -1);
    // The type indexes the message counters on the next line, so a missing one (-1) or one above 3
    // has to stop here.
    if (type < 0 || type > 3) return;
    ++networkMessagesCounts[type];
    switch (static_cast<AIRemoteCallType>(type)) {
        case AIRemoteCallType::DestroyBot: return DestroyBot(data);
        case AIRemoteCallType::SyncTarget: return SyncTargetAI(data);
        case AIRemoteCallType::CrouchState: IsCrouch = data.ReadTrue("state"); return;
        case AIRemoteCallType::Respawn: return DoAliveRespawn(data);
    }
}

// Handles two calls: an instant one removes the body at once, whatever life it is in, and a plain
// one starts a death that leaves a corpse for a while.
void zv_AIShooterAgent::DestroyBot(const PropertyTable& data) {
    if (data.ReadTrue("instant")) {
        if (isMaster)
            Host().DestroyBotBody(AIName);
        else
            GetWorld().Destroy(Object());
        return;
    }
    // A death of an earlier life is dropped: at generation 2 a dieGen of 1 is ignored and a dieGen
    // of 2 counts. A call without a number is believed only while the bot has never been revived,
    // at generation 0.
    if (data.Has("dieGen") ? data.ReadInt32("dieGen", 0) < liteNetReviveGeneration : liteNetReviveGeneration > 0) {
        return;
    }
    // A repeated death message for the same life ends here, so the ragdoll and the clean-up timer
    // start once.
    if (isDeath) return;
    isDeath = true;
    if (Agent) {
        // Stopping needs an enabled agent on the mesh, so it has to come before the agent is
        // switched off.
        if (Agent->IsActiveAndEnabled() && Agent->IsOnNavMesh()) Agent->Stop();
        Agent->SetEnabled(false);
    }
    if (AIWeapon) AIWeapon->OnDeath();
    if (Network) Network->StopLiteNetMovementSync();
    OnDeath();
    MarkDead(true);
    ShowSkin(false);
    if (auto* ragdoll = Object().GetComponent<zv_PlayerRagdoll>()) {
        const Vec3 velocity = Agent && Agent->IsActiveAndEnabled() ? Agent->Velocity()
                              : Network                            ? Network->Velocity
                                                                   : Vec3{};
        ragdoll->Ragdolled({.ForcePosition = ReadVector3(data, "direction").value_or(Object().Position()),
                            .Velocity = velocity,
                            .IsFromExplosion = data.ReadTrue("explosion")});
    }
    zv_BotsHost& host = Host();
    host.RegisterActor(*this);
    // The life's number at death goes with the timer. If the bot revives before the timer fires,
    // the numbers differ and the clean-up leaves the new life alone.
    const int generation = liteNetReviveGeneration;
    const double after = GameDataOf(GetWorld()).PlayerRespawnTime + CorpseExtraSeconds;
    const bool waitRoundEnd = host.BotsWaitForTheRound();
    // The callback keeps the view id, not a pointer to this bot, since the body may be destroyed
    // first. With a respawn time of 5 seconds it runs 7 seconds after the death.
    host.After(after, [&host, view = ViewId(), generation, waitRoundEnd] {
        // A body that went meanwhile is no longer asked.
        if (zv_AIShooterAgent* bot = host.FindBot(view)) bot->CleanupDeadBotCorpseDetached(generation, waitRoundEnd);
    });
}

void zv_AIShooterAgent::CleanupDeadBotCorpseDetached(int deathReviveGen, bool waitRoundEnd) {
    if (!isDeath || liteNetReviveGeneration != deathReviveGen) return;
    // A bot that waits for the next round keeps its body, unseen, and stands up in it.
    if (waitRoundEnd) {
        for (Visual* visual : Object().GetComponentsInChildren<Visual>(true)) visual->SetEnabled(false);
        return;
    }
    if (isMaster) {
        Host().DestroyBotBody(AIName);
    } else if (!Object().IsBeingDestroyed()) {
        GetWorld().Destroy(Object());
    }
}

// The authority changes the real target, while a proxy only moves its look point. A view of -1
// means no target, and a proxy then looks 2 units ahead of itself.
void zv_AIShooterAgent::SyncTargetAI(const PropertyTable& data) {
    const int32_t view = data.ReadInt32("viewID", -1);
    if (view == -1) {
        if (isMaster) return SetTarget(nullptr);
        LookingAt = AILookAt::Path;
        if (Network) Network->SetRemoteLookAt(Object().Position() + Object().Forward() * 2);
        return;
    }
    GameObject* root = Host().ObjectOf(view);
    // A view that finds no object leaves the present target and look point as they were.
    if (!root) return;
    if (isMaster) return SetTarget(root);
    LookingAt = AILookAt::Target;
    if (Network) Network->SetRemoteLookAt(root->Position() + Vec3{0, 1.5f, 0});
}

void zv_AIShooterAgent::DoAliveRespawn(const PropertyTable& data) {
    if (!Object().ActiveSelf()) Object().SetActive(true);
    Vec3 position = Object().Position();
    Quat rotation = Object().Rotation();
    // A rotation is read only together with a position; without one, the bot keeps its present
    // pose apart from the snap to the ground.
    if (const auto given = ReadVector3(data, "position")) {
        position = *given;
        if (const auto turned = ReadQuaternion(data, "rotation")) rotation = *turned;
    }
    position = zv_LiteNetSpawnHelper::SnapSpawnToGround(GetWorld(), &Object(), position);
    Object().SetPose(position, rotation);
    if (Agent) Agent->Warp(position, zv_LiteNetSpawnHelper::BotNavMeshDistance);
    std::optional<int> generation;
    // Without a number the optional stays empty, and ReviveBotState adds one to the local count.
    if (data.Has("reviveGen")) generation = data.ReadInt32("reviveGen", liteNetReviveGeneration + 1);
    if (!isMaster) {
        LookingAt = AILookAt::Path;
        LookAtPosition = position + Object().Forward() * 10;
    }
    // Has to come before the role is configured: while isDeath is still set, ConfigureClientProxy
    // would hide the skin and EnsureLiteNetAgentReady would return without waking the agent.
    ReviveBotState(generation);
    zv_LiteNetSpawnHelper::EnsureRemoteProxyVisible(Object());
    ShowSkin(true);
    if (isMaster) {
        ConfigureServerAuthority();
        EnsureLiteNetAgentReady();
    } else {
        ConfigureClientProxy();
    }
    // The authority marks its snapshot for sending, and a proxy takes up again the movement sync
    // that its death stopped.
    if (Network) {
        if (isMaster)
            Network->ForceLiteNetSnapshotDirty();
        else
            Network->ResumeLiteNetMovementSync();
    }
    Target = nullptr;
    // Set last because both Configure calls write this flag without looking at the clock; a bot
    // revived after time is up must not count the game as running.
    isGameStarted = Host().GameStarted() && !Host().TimeUp();
}

void zv_AIShooterAgent::ReviveBotState(std::optional<int> forcedReviveGen) {
    // A given number replaces the local one rather than adding to it, so a peer at 1 that missed
    // some revives goes straight to 4 when told 4.
    liteNetReviveGeneration = forcedReviveGen.value_or(liteNetReviveGeneration + 1);
    isDeath = false;
    SetEnabled(true);
    MarkDead(false);
    // A body that fell where it revives stands up from its ragdoll, its boxes back on the body.
    if (auto* ragdoll = Object().GetComponent<zv_PlayerRagdoll>()) ragdoll->RestoreFromRagdoll();
    if (AIWeapon) AIWeapon->ResetAfterRevive();
    if (AIHealth) {
        AIHealth->SetHealth(zv_AIShooterHealth::MaxHealth, true);
        AIHealth->BeginSpawnProtection();
    }
    if (zv_AIMananger* manager = Host().Manager()) manager->SetBotPlaying(AIName);
    // Registered again as it was at death, and only after isDeath is cleared and the health is
    // refilled.
    Host().RegisterActor(*this);
    if (Host().DedicatedServer()) {
        zv_LiteNetDiagnostics::LogBotCombat(
            "ReviveBotState", fmt::format("bot={} gen={} hp={}", AIName, liteNetReviveGeneration, Health()));
    }
}

}  // namespace pelmix::shooter
