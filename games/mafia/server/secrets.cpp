#include "games/mafia/server/secrets.h"

#include "platform/text/strings.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

struct Viewer {
    const MafiaGame& Game;
    const Roll* Seat;

    bool Is(const std::string& userId) const { return Seat && Seat->UserID == userId; }
    bool IsAmong(const UserIds& ids) const { return Seat && IsExist(ids, Seat->UserID); }
};

// `UserId` holds a hidden role, and only he may know that.
void HideHolder(const Viewer& viewer, MiniMafiaAction& action) {
    if (!viewer.Is(action.UserId)) action.UserId.clear();
}

// The same, where `Target` says whether he is alive, which would tell the role of a dead player.
void HideHolderAndLife(const Viewer& viewer, MiniMafiaAction& action) {
    if (!viewer.Is(action.UserId)) action.Target.clear();
    HideHolder(viewer, action);
}

void HideMafiaMember(const Viewer& viewer, MiniMafiaAction& action) {
    if (!SharesMafiaSecrets(viewer.Seat)) HideHolder(viewer, action);
}

// `UserId` lists a team, with a semicolon after each member.
void HideTeam(const Viewer& viewer, MiniMafiaAction& action) {
    if (!viewer.IsAmong(Split(action.UserId, ";"))) action.UserId.clear();
}

void HideJudges(const Viewer& viewer, MiniMafiaAction& action) {
    std::erase_if(action.Target, [&](const std::string& id) { return !viewer.Is(id); });
}

void HideOthersWoken(const Viewer& viewer, MiniMafiaAction& action) {
    std::erase_if(action.UserIDs, [&](const std::string& id) { return !viewer.Is(id); });
}

// `Target` holds an executor and his victim for each mission.
void HideOthersMissions(const Viewer& viewer, MiniMafiaAction& action) {
    HideOthersWoken(viewer, action);
    UserIds own;
    for (std::size_t i = 0; i + 1 < action.Target.size(); i += 2) {
        if (viewer.Is(action.Target[i])) own = {action.Target[i], action.Target[i + 1]};
    }
    action.Target = std::move(own);
}

// Where a query tells only how many of each side are out, it must not carry more.
void HideRolesOfDead(const Viewer& viewer, MiniMafiaAction& action) {
    if (!viewer.Game.OnlyShowGroupOfRollWhenGetGameQuery) return;
    for (KilledRollSaver& dead : action.KilledRolls) {
        dead.UserId.clear();
        const Group side = GetRollGroup(dead.Roll);
        if (side == Group::Mafia) dead.Roll = Rolls::OrdinaryMafia;
        if (side == Group::Citizen) dead.Roll = Rolls::OrdinaryCitizen;
    }
    std::ranges::sort(action.KilledRolls, {}, &KilledRollSaver::Roll);
}

void HideQueryDetails(const Viewer& viewer, MiniMafiaAction& action) {
    HideHolder(viewer, action);
    HideRolesOfDead(viewer, action);
}

struct Secret {
    Code Of;
    void (*Hide)(const Viewer&, MiniMafiaAction&);
};

constexpr Secret Secrets[] = {
    {Code::GameQuery, HideQueryDetails},
    {Code::GodAbility_GetGameQuery, HideRolesOfDead},
    {Code::WakeupMaylor, HideHolder},
    {Code::HideMaylorPanel, HideHolder},
    {Code::MayorCancel, HideHolder},
    {Code::MayorKilledPlayer, HideHolder},
    {Code::Veto, HideHolder},
    {Code::WakeUpGeneral, HideHolder},
    {Code::ITargetHostageTaker, HideHolder},
    {Code::Hannibal_OfferPhaseStarted, HideHolder},
    {Code::WakeUpGuard, HideHolderAndLife},
    {Code::WakeupGerogangir, HideHolderAndLife},
    {Code::WakeupGodfatherForVot, HideMafiaMember},
    {Code::ToNightWeHaveNato, HideMafiaMember},
    {Code::ToNightWeHaveNegotitor, HideMafiaMember},
    {Code::PlaySodagary, HideMafiaMember},
    {Code::PlayActiveYakuzai, HideMafiaMember},
    {Code::PlayActiveMardeGhaviShot, HideMafiaMember},
    {Code::PlayLoverRevenge, HideMafiaMember},
    {Code::WakeUpOshenTeammate, HideTeam},
    {Code::WakeupGhazi, HideJudges},
    {Code::WakeUpGuideTarget, HideOthersWoken},
    {Code::WakeupSoliderTarget, HideOthersWoken},
    {Code::WakeupAdvancedPsychologistTarget, HideOthersMissions},
};

bool IsForMafiaOnly(Code code) {
    return code == Code::IncreaseNamaiandehVot || code == Code::decreaseNamaiandehVot;
}

}  // namespace

bool SharesMafiaSecrets(const Roll* viewer) {
    return viewer && (viewer->IsModerator() || (viewer->IsMafia() && viewer->Name != Rolls::Dozd));
}

std::optional<MiniMafiaAction> AsSeenBy(const MafiaGame& game, const Roll* viewer, MiniMafiaAction action) {
    if (viewer && viewer->IsModerator()) return action;
    const Code code = action.AdditionalAction;
    if (IsForMafiaOnly(code) && !SharesMafiaSecrets(viewer)) return std::nullopt;

    // Clients put their own role into all they send; only this one notice uses the field to tell a player his new role.
    if (code != Code::Supporter_RoleSwapNotify) action.SenderRoll = Rolls::None;
    action.OwnerActionUserId.clear();

    const auto secret = std::ranges::find(Secrets, code, &Secret::Of);
    if (secret != std::end(Secrets)) secret->Hide({game, viewer}, action);
    return action;
}

}  // namespace pelmix::mafia
