/*
 * Turns game events into messages for the room's clients and remembers enough for a late or
 * returning one to catch up. Broadcast actions pass through Keep first and then, like targeted
 * ones, through SendAdditionalActionToOneClient, where AsSeenBy fits the action to each recipient.
 * Views take a separate path, and sending one empties the list of lasting actions. A returning
 * client is therefore brought up to date in two steps: an adjusted view from UpToDate, then
 * CatchUp. Once closed, nothing more is sent or kept.
 */
#include "games/mafia/server/outbox.h"

#include <algorithm>
#include <chrono>
#include <span>
#include <utility>

#include "games/mafia/server/secrets.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;
using enum AdditionalAction;

// clang-format off
// What these announce stays on the table until the next views show it.
constexpr Code Lasting[] = {
    KillPlayer_GodAbility, HealPlayer_GodAbility, GodAbility_SilentPlayer, GodAbility_MoveToDefence,
    GodAbility_RemovePlayerFromDefence, Vot, RemovePlayerVot, VotForRemoveInInvestigator, ActiveVotSystem_2,
    DeActiveVotSystem_2,
};

// A stop holds until one of these; clients take each of them as a continue.
constexpr Code PauseEnds[] = {
    ContinueGame_GodAbility, GodAbility_ForceStartNight, GodAbility_ForceStartDay, GodAbility_ForceResumeTurn,
};
// clang-format on

bool IsAmong(std::span<const Code> codes, Code code) {
    return std::ranges::find(codes, code) != codes.end();
}

// RoomID stands first in the braces and so is read before the view is moved away; designated
// initializers are evaluated in order.
Net_MafiaGame StateMessage(MafiaGameDataForClinet view) {
    return {.Type = Net_MafiaGame::StateType, .RoomID = view.RoomID, .MafiaGameData = std::move(view)};
}

}  // namespace

MiniMafiaAction Outbox::Make(AdditionalAction code, std::string userId, UserIds target) const {
    MiniMafiaAction action(code, _game.RoomId, std::move(userId));
    action.Target = std::move(target);
    return action;
}

// Only actions sent this way are kept for CatchUp. One sent to chosen recipients is not, even if
// its code is among the lasting ones.
void Outbox::SendAdditionalActionToAllClinet(const MiniMafiaAction& action) {
    if (_isClosed) return;
    Keep(action);
    SendAdditionalActionToOneClient(action, _room.Members());
}

void Outbox::Keep(const MiniMafiaAction& action) {
    const Code code = action.AdditionalAction;
    if (IsAmong(Lasting, code)) _sinceLastViews.push_back(action);
    if (code == NewStopGame_GodAbility) _pauseNews = action;
    // Without an earlier stop there is nothing to take back, so nothing is stored. After a stop, a
    // forced night, for example, replaces it with a plain continue, and a returning client learns
    // that the pause is over.
    if (IsAmong(PauseEnds, code) && _pauseNews) _pauseNews = Make(ContinueGame_GodAbility);
}

void Outbox::SendAdditionalActionToOneClient(const MiniMafiaAction& action, const UserIds& recipients) {
    if (_isClosed) return;

    // Those who get the same version share one message, which is then written and compressed once.
    struct Version {
        MiniMafiaAction Action;
        UserIds Recipients;
    };
    std::vector<Version> versions;
    for (const std::string& userId : recipients) {
        // No value means that this recipient is not to hear of the action at all, so he is left
        // out.
        std::optional<MiniMafiaAction> seen = AsSeenBy(_game, _game.GetRoll(userId), action);
        if (!seen) continue;
        // Versions are compared by content: if three of ten recipients get a cut-down action and
        // the other seven the full one, two messages go out. The iterator that insert returns
        // stays usable even when the vector had to reallocate.
        auto version = std::ranges::find(versions, *seen, &Version::Action);
        if (version == versions.end()) version = versions.insert(version, {std::move(*seen), {}});
        version->Recipients.push_back(userId);
    }
    for (Version& version : versions) {
        Send({.Type = Net_MafiaGame::ActionType, .RoomID = _game.RoomId, .MiniMafiaAction = std::move(version.Action)},
             version.Recipients);
    }
}

void Outbox::Announce(AdditionalAction code, std::string userId, UserIds target) {
    SendAdditionalActionToAllClinet(Make(code, std::move(userId), std::move(target)));
}

void Outbox::NoticeToAll(std::string text, TextIn field) {
    Notice(_room.Members(), std::move(text), field);
}

// The text travels either as the single entry of Target or in UserId; the other field stays empty.
void Outbox::Notice(const UserIds& recipients, std::string text, TextIn field) {
    MiniMafiaAction notice = Make(AdditionalAction::ShowMassage);
    (field == TextIn::Target ? notice.Target.emplace_back() : notice.UserId) = std::move(text);
    SendAdditionalActionToOneClient(notice, recipients);
}

void Outbox::Notice(const Roll& recipient, std::string text, TextIn field) {
    Notice(UserIds{recipient.UserID}, std::move(text), field);
}

void Outbox::AnswerInquiry(const std::string& askerId, bool isMafia) {
    const auto answer = isMafia ? AdditionalAction::PlayerQueryIsMafia : AdditionalAction::PlayerQueryisNotMafia;
    SendAdditionalActionToOneClient(Make(answer, askerId), {askerId});
}

// The time and the list have to change together: UpToDate counts from this moment, and CatchUp
// replays what was announced after it.
void Outbox::NoteViewsSent() {
    _lastViewsSentAt = _clock.Now();
    _sinceLastViews.clear();
}

void Outbox::Send(Net_MafiaGame message, const UserIds& recipients) {
    // Read before the message is moved into the record below.
    const bool isState = message.Type == Net_MafiaGame::StateType;
    _room.Send(AnyRecord(std::move(message)), recipients, isState);
}

void Outbox::SendView(MafiaGameDataForClinet view, const std::string& userId) {
    if (_isClosed) return;
    NoteViewsSent();
    Send(StateMessage(std::move(view)), {userId});
}

void Outbox::SendToSpectators(MafiaGameDataForClinet view) {
    if (_isClosed) return;
    NoteViewsSent();
    // Stored even when nobody is watching, so that the first spectator to arrive has a view to
    // start from.
    _lastSpectatorData = StateMessage(std::move(view));
    if (const UserIds spectators = _room.Spectators(); !spectators.empty()) Send(*_lastSpectatorData, spectators);
}

// Works on its own copy, so a stored view keeps its full time and can be adjusted again for the
// next viewer.
Net_MafiaGame Outbox::UpToDate(Net_MafiaGame view, const std::string& viewerId) const {
    if (!view.MafiaGameData) return view;
    MafiaGameDataForClinet& state = *view.MafiaGameData;
    // Counted in whole seconds past, so that the step ends no sooner than everybody else's.
    const auto passed = std::chrono::floor<std::chrono::seconds>(_clock.Now() - _lastViewsSentAt).count();
    // With 15 seconds in the view and 4.8 seconds gone since the broadcast, this gives 15 - 4 =
    // 11. The lower bound covers a step whose time has already run out.
    state.TimerFilling = static_cast<int>(std::max<std::int64_t>(state.TimerFilling - passed, 0));
    for (MiniMafiaGame& seat : state.MiniMafiaGameList) {
        if (seat.UserId == viewerId) seat.Disconnect = false;
    }
    return view;
}

void Outbox::CatchUp(const std::string& userId) {
    // Each goes out as it is seen now, so that he learns no more than the others were told.
    if (_pauseNews) SendAdditionalActionToOneClient(*_pauseNews, {userId});
    // The targeted send does not call Keep. The broadcast would append to this list while the loop
    // walks it, and would tell everybody a second time.
    for (const MiniMafiaAction& action : _sinceLastViews) SendAdditionalActionToOneClient(action, {userId});
}

}  // namespace pelmix::mafia
