/*
 * Takes a client's move, checks it against the rule for its code, and runs it, holds it or drops
 * it. TargetManager is the entry: it checks identity, sender and targets, rebuilds the action from
 * permitted fields, and records it before testing whether it may take effect now. Fast actions go
 * straight to MafiaGameController, which calls the rule's handler; others wait in TargetHolders
 * during a holding phase. Moderators can get a copy even of an action that had no effect.
 */
#include "games/mafia/server/intake.h"

#include "games/mafia/server/abilities/availability.h"
#include "games/mafia/server/action_sets.h"
#include "games/mafia/server/action_table.h"

namespace pelmix::mafia {
namespace {

using Code = AdditionalAction;

// Limits how many texts one action may carry, not how long they are.
constexpr std::size_t MostTexts = 8;
// Only in these phases is an action that does not run at once kept; in others it is dropped.
constexpr PhaseSet HoldingPhases{Times::Night, Times::WakeUpGrogangir, Times::WakeUpGuard};
// Actions sent in these phases are left out of the sender's RecentActions.
constexpr PhaseSet UnrecordedPhases{Times::VottingForGameQuery, Times::WakeupOshenTeammate, Times::WakeUpFreemasonry,
                                    Times::MafiaSpecking};

// The seat whose role the sender took tonight, when the code is one of that role's.
const Roll* FindLender(const MafiaGame& game, const Roll& sender, const SenderRule& rule) {
    // Codes that a rule ties to a role as such cannot be borrowed.
    if (!sender.IsOneOf({Rolls::Dozd, Rolls::Hezarchehreh}) || rule.Kind == From::Role) return nullptr;
    if (game.GameTime != Times::Night || !sender.TodyUseTaget || sender.MyTarget.empty()) return nullptr;
    // The first entry of MyTarget is the player whose role was taken, and he counts as lender only
    // if the rule names his role.
    const Roll* lender = game.GetPlayer(sender.MyTarget.front());
    return lender && rule.Names(lender->Name) ? lender : nullptr;
}

// Answers who may send the code at all; whether he may use it now is left to IsAvailable. A
// borrowed action skips this test, since the sender's own role would fail it.
bool IsRightSender(const MafiaGame& game, const Roll& sender, const ActionRule& rule) {
    switch (rule.Sender.Kind) {
        case From::Anyone: return true;
        case From::Player: return !sender.IsModerator();
        case From::Moderator: return sender.IsModerator();
        case From::Role:
        case From::Ability: return rule.Sender.Names(sender.Name);
        case From::MafiaTeam: return sender.IsMafia();
        case From::ActingMember: return sender.UserID == GetMafiaImportancy(game);
        case From::Prompted: return game.FindPrompt(rule.Code, sender.UserID) != nullptr;
    }
    return false;
}

// Checks the number of targets and that the ids belong to players. For a borrowed action the user
// is the lender, so his limit on targets applies.
bool HasRightTargets(const MafiaGame& game, const Roll& user, Aim aim, const UserIds& targets) {
    const auto arePlayers = [&](std::size_t fewest, std::size_t most) {
        return targets.size() >= fewest && targets.size() <= most &&
               std::ranges::all_of(targets, [&](const std::string& id) { return game.GetPlayer(id) != nullptr; });
    };
    switch (aim) {
        // Targets sent with such a code are not refused, because ClientFieldsOf leaves them out.
        case Aim::Nothing: return true;
        case Aim::Texts: return targets.size() <= MostTexts;
        case Aim::Player: return arePlayers(1, 1);
        case Aim::LivingPlayer: return arePlayers(1, 1) && game.GetPlayer(targets.front())->IsAlive();
        case Aim::Players: return arePlayers(1, GetCountOfTarget(game, user));
        case Aim::OneOrTwo: return arePlayers(1, 2);
        case Aim::TwoPlayers: return arePlayers(2, 2);
        // Only the first entry must be a player; the second is free text.
        case Aim::PlayerAndText: return targets.size() == 2 && game.GetPlayer(targets.front());
    }
    return false;
}

bool IsAvailable(const MafiaGame& game, const Roll& sender, const Roll* lender, const ActionRule& rule,
                 const UserIds& targets) {
    if (!rule.Phases.Contains(game.GameTime)) return false;
    // A borrowed ability needs both: the sender must be able to act, and the lender must have the
    // ability tonight.
    if (lender) return CanUseAbility(game, sender) && HasAbilityTonight(game, *lender);
    switch (rule.Sender.Kind) {
        case From::Ability: return CanUseAbility(game, sender);
        case From::MafiaTeam:
        case From::ActingMember: return !game.IsFirstNight;
        case From::Prompted: {
            // The prompt is sure to exist here, since IsRightSender has already found it for this
            // sender and code. If it names a subject, the targets must be exactly that one player.
            const std::string& subject = game.FindPrompt(rule.Code, sender.UserID)->SubjectId;
            return subject.empty() || targets == UserIds{subject};
        }
        default: return true;
    }
}

// Only the fields that are a client's to fill: the others would reach the room in an echo as the server's own word.
MiniMafiaAction ClientFieldsOf(const MiniMafiaAction& sent, const ActionRule& rule, const Roll* lender) {
    // Code, room and sender have been checked by TargetManager before this point.
    MiniMafiaAction action(sent.AdditionalAction, sent.RoomId, sent.UserId);
    action.Number = sent.Number;
    action.SenderRoll = sent.SenderRoll;
    if (rule.Targets != Aim::Nothing) action.Target = sent.Target;
    // The client may name an owner only if it is the lender found by the server; another id is
    // left out.
    if (lender && sent.OwnerActionUserId == lender->UserID) action.OwnerActionUserId = lender->UserID;
    return action;
}

// Keeps one action per sender and code. If a player picks seat 3 and then seat 5 with the same
// code, only seat 5 remains, at the end of the list.
void KeepLatest(std::vector<MiniMafiaAction>& actions, const MiniMafiaAction& action) {
    std::erase_if(actions, [&](const MiniMafiaAction& earlier) {
        return earlier.UserId == action.UserId && earlier.AdditionalAction == action.AdditionalAction;
    });
    actions.push_back(action);
}

// The dead cannot act, except an angel using the Angel code who has not left the game.
bool MayAct(const Roll& sender, Code code) {
    return sender.IsAlive() || (sender.Name == Rolls::angel && code == Code::Angel && !sender.ExitInGame);
}

void WithdrawHeldActions(MafiaContext& ctx, const MiniMafiaAction& action) {
    const auto isOwn = [&](const MiniMafiaAction& held) { return held.UserId == action.UserId; };
    // Removes the sender's held actions whatever their code, and stays silent if there were none.
    if (std::erase_if(ctx.Game.TargetHolders, isOwn) == 0) return;
    UserIds recipients = ctx.Game.GodsUserId;
    // A moderator may be the sender, and this keeps him from getting the message twice.
    if (!IsExist(recipients, action.UserId)) recipients.push_back(action.UserId);
    ctx.Out.SendAdditionalActionToOneClient(action, recipients);
}

void RunOrHold(MafiaContext& ctx, MiniMafiaAction action) {
    if (FastAction(action.AdditionalAction)) {
        // Only a held action changes hands; a borrowed one that runs at once is the thief's own.
        action.OwnerActionUserId.clear();
        MafiaGameController(ctx, std::move(action));
    } else if (HoldingPhases.Contains(ctx.Game.GameTime)) {
        KeepLatest(ctx.Game.TargetHolders, action);
    }
}

// Takes the action by value, so the ForGod mark stays on the moderators' copy.
void CopyToModerators(MafiaContext& ctx, MiniMafiaAction action) {
    if (action.Target.empty() || !IsCopiedToModerators(action.AdditionalAction)) return;
    action.ForGod = true;
    ctx.Out.SendAdditionalActionToOneClient(action, ctx.Game.GodsUserId);
}

}  // namespace

// Most refusals are silent: the method simply returns. The order of the tests matters, because
// some actions must be recorded or withdrawn even when they cannot take effect.
void TargetManager(MafiaContext& ctx, const Net_MafiaMove& move, const std::string& senderId) {
    MafiaGame& game = ctx.Game;
    if (ctx.IsOver() || !move.MiniMafiaAction) return;
    const MiniMafiaAction& sent = *move.MiniMafiaAction;
    // The sender named inside the action must be the one who really sent the move, and both room
    // ids must be this game's.
    if (sent.UserId != senderId || move.RoomID != game.RoomId || sent.RoomId != game.RoomId) return;

    const Code code = sent.AdditionalAction;
    Roll* sender = game.GetRoll(senderId);
    const ActionRule* rule = FindActionRule(code);
    if (!sender || !rule) return;
    const Roll* lender = FindLender(game, *sender, rule->Sender);
    if (!lender && !IsRightSender(game, *sender, *rule)) return;
    if (!HasRightTargets(game, lender ? *lender : *sender, rule->Targets, sent.Target)) return;

    const MiniMafiaAction action = ClientFieldsOf(sent, *rule, lender);
    // Done before the tests for life and pause, so the choice of a dead player or one made during
    // a pause is still recorded.
    if (IsActionDisplayable(code) && !UnrecordedPhases.Contains(game.GameTime))
        KeepLatest(sender->RecentActions, action);
    if (!MayAct(*sender, code)) return;
    // Stands before the pause test, so a player can take back his held actions while the game is
    // paused.
    if (code == Code::RemoveAllMyTarget) return WithdrawHeldActions(ctx, action);
    if ((game.Pause && !PassesWhilePaused(code)) || game.GameTime == Times::MafiaSpecking) return;

    if (IsAvailable(game, *sender, lender, *rule, action.Target)) RunOrHold(ctx, action);
    CopyToModerators(ctx, action);
}

// Looks up the seats by id when the action is run, so a held action meets the seats as they are
// then, not as they were when it was sent.
void MafiaGameController(MafiaContext& ctx, MiniMafiaAction action) {
    MafiaGame& game = ctx.Game;
    const ActionRule* rule = FindActionRule(action.AdditionalAction);
    Roll* sender = game.GetRoll(action.UserId);
    if (!rule || !rule->Handler || !sender) return;

    Roll* thief = game.GetRoll(action.OwnerActionUserId);
    // Only the first target is resolved. It is null when there is none or the id is not a
    // player's, so a handler whose rule allows that must test it.
    Roll* target = action.Target.empty() ? nullptr : game.GetPlayer(action.Target.front());
    // The action is moved here, so the lookups that read its ids have to come first. The third
    // field falls back to the sender when no seat has the owner's id.
    Move move{std::move(action), *sender, thief ? *thief : *sender, target};
    rule->Handler(ctx, move);
}

}  // namespace pelmix::mafia
