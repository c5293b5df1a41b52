// The bots' bodies and the match manager's calls: a body spawned from its team's template, let go or stood up
// again, each in the match's records, and what the manager tells the peers.
#include <algorithm>

#include "shooter/bots/bot_host.h"
#include "shooter/bots/match_link.h"
#include "shooter/core/extensions.h"
#include "shooter/core/game_data.h"
#include "shooter/net/frames.h"
#include "shooter/runtime/runtime.h"

namespace pelmix::shooter {

void zv_BotsHost::RegisterBot(GameObject& bot) {
    if (auto* brain = bot.GetComponent<zv_AIShooterAgent>()) {
        if (!Authority()) brain->ConfigureClientProxy();
        RegisterActor(*brain);
    }
}

void zv_BotsHost::RegisterActor(zv_AIShooterAgent& bot) {
    if (bot.AIName.empty() || bot.Object().IsBeingDestroyed()) return;
    match_link::RegisterActor(_world, {.Name = bot.AIName,
                                       .Actor = &bot.Object(),
                                       .isRealPlayer = false,
                                       .isAlive = !bot.isDeath,
                                       .Team = bot.AITeam,
                                       .AimPosition = &bot.Object(),
                                       .ActorViewID = bot.ViewId()});
}

void zv_BotsHost::ForgetActor(zv_AIShooterAgent& bot) {
    if (!bot.AIName.empty()) match_link::ForgetActorBody(_world, bot.AIName, bot.Object());
}

int32_t zv_BotsHost::SpawnBotBody(const std::string& name, Team team) {
    if (!_runtime) return -1;
    Vec3 position;
    Quat rotation;
    match_link::SpawnPose(_world, team, OneTeamMode(), position, rotation);
    // A new bot takes its team's template from the operators, or the game data's; a bot that comes back keeps its own.
    std::string& templateName = _templates[name];
    if (templateName.empty()) {
        if (const auto& operators = _world.Service<zv_BotTemplatePort>(); operators.ForTeam) {
            templateName = operators.ForTeam(team);
        }
        const zv_GameData& data = GameDataOf(_world);
        if (templateName.empty()) templateName = team == Team::Team2 ? data.BotTeam2 : data.BotTeam1;
    }
    GameObject* body = _runtime->Instantiate(templateName, position, rotation, team,
                                             {PropertyValue{name}, PropertyValue{static_cast<int32_t>(team)}});
    if (!body) return -1;
    auto* brain = body->GetComponent<zv_AIShooterAgent>();
    if (!brain) return -1;
    brain->SetBotName(name);
    brain->AITeam = team;
    brain->ConfigureServerAuthority();
    brain->Init();
    RegisterActor(*brain);
    // A dead body of that name stays until the manager takes it away.
    _bodies[name] = body;
    for (zv_AIShooterAgent* bot : Bots()) bot->UpdateTargetList();
    return brain->ViewId();
}

void zv_BotsHost::DestroyBotBody(const std::string& name) {
    if (!_runtime) return;
    // The living body of a bot still in the book stays: it is the one that the respawn has just made.
    GameObject* keep = nullptr;
    if (const auto current = _bodies.find(name); current != _bodies.end() && _manager) {
        const auto& book = _manager->Roster().BotsStatistics;
        const bool listed = std::any_of(book.begin(), book.end(), [&](const auto& bot) { return bot.Name == name; });
        const auto* brain = current->second->GetComponent<zv_AIShooterAgent>();
        if (listed && brain && !brain->isDeath) keep = current->second;
    }
    for (zv_AIShooterAgent* bot : Bots()) {
        if (bot->AIName != name || &bot->Object() == keep) continue;
        _poses.erase(bot->ViewId());
        _runtime->Destroy(&bot->Object());
    }
    if (!keep) _bodies.erase(name);
    // A bot that left the book leaves the match's records.
    if (!Record(name)) {
        _templates.erase(name);
        match_link::RemoveActor(_world, name);
    }
}

bool zv_BotsHost::ReviveBotBody(const std::string& name) {
    zv_AIShooterAgent* body = FindBotByName(name);
    if (!body) return false;
    body->Respawn();
    return true;
}

void zv_BotsHost::SendBotStat(const PropertyTable& table) {
    SendOthers(EventCode::BotStatEvent, table);
}

void zv_BotsHost::SendBotsSnapshot(const PropertyTable& table) {
    SendOthers(EventCode::BotStatsSnapshotEvent, table);
}

void zv_BotsHost::SendFeed(const std::string& line) {
    match_link::FeedLine(_world, line);
}

std::string zv_BotsHost::TeamName(Team team) const {
    return zv_Extensions::GetTeamName(GameDataOf(const_cast<World&>(_world)), team);
}

void zv_BotsHost::SetPoint(int32_t points, GameMode mode, Team team) {
    match_link::SetPoint(_world, points, mode, team);
}

}  // namespace pelmix::shooter
