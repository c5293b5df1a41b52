/*
 * Keeps the list of arrows that are drawn between seats. A night action first drops the actor's
 * arrows to targets that it no longer names and then adds the missing ones, while a reply with
 * recent actions only adds. Additions go through CreateArrowEffect, which checks both seats and
 * gives the arrow its id and a random hue.
 */
#include "games/mafia/client/controller/arrows.h"

#include "client/core/client_code.h"
#include "games/mafia/client/roles/catalogue.h"
#include "games/mafia/model/game.h"
#include "platform/async/random.h"

namespace pelmix::mafia {

// If the actor has arrows to A and B and the action names B and C, A's arrow goes, B's stays with
// its id, hue and text, and C gets a new one.
void Arrows::ShowNightActions(const MiniMafiaAction& action) {
    RemoveOneArrow(action.UserId, action.Target);
    for (const std::string& target : action.Target) {
        if (ArrowExist(action.UserId, target)) continue;
        CreateArrowEffect(action.UserId, target, GetPersianActionDescription(action.AdditionalAction));
    }
}

void Arrows::ShowPlayerRecentActionsVisuals(const MiniMafiaAction& reply) {
    const ProfileShower* seat = _table.GetProfile(reply.UserId);
    if (!seat) return;
    if (reply.AdditionalActionList.empty())
        _table.ShowMassageOnScreen_FUI("بازیکن " + seat->MyName + " اقدام قابل نمایشی در ۲۴ ساعت گذشته نداشته است.");
    // Arrows are added without looking for existing ones, so two actions on the same target give
    // two arrows, each with its own label.
    for (const MiniMafiaAction& action : reply.AdditionalActionList) {
        const std::string label(GetPersianActionDescription(action.AdditionalAction));
        for (const std::string& target : action.Target) CreateArrowEffect(reply.UserId, target, label);
    }
}

void Arrows::CreateArrowEffect(const std::string& userId, const std::string& targetUserId, std::string text) {
    if (!_table.GetProfile(userId) || !_table.GetProfile(targetUserId)) return;
    // The counter is raised first, so ids start at 1, and it is not reset when arrows are removed,
    // so no id is used again.
    _arrows.push_back({++_lastId, userId, targetUserId, std::move(text), _table.Client.GetRandom().NextDouble()});
}

// With no kept targets, every arrow that starts at this user goes.
void Arrows::RemoveOneArrow(const std::string& userId, const std::vector<std::string>& keptTargets) {
    std::erase_if(_arrows, [&](const ArrowMaker& arrow) {
        return arrow.UserId == userId && !IsExist(keptTargets, arrow.TargetUserID);
    });
}

bool Arrows::ArrowExist(const std::string& userId, const std::string& targetUserId) const {
    return std::ranges::any_of(
        _arrows, [&](const ArrowMaker& arrow) { return arrow.UserId == userId && arrow.TargetUserID == targetUserId; });
}

}  // namespace pelmix::mafia
