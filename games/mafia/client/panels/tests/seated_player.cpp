/*
 * Plays one seat through named controls, with a real client on one side and a real server on the
 * other. Use waits on the server's clock until Find can turn a name into an action, runs it, and
 * passes each move the client sent to Deliver. The server's answers gather in its inbox and reach
 * the client only through Listen, which Find calls before it looks at anything. Deliver also notes
 * in Sent and Refused what became of the moves.
 */
#include "games/mafia/client/panels/tests/seated_player.h"

#include "games/mafia/client/controller/day_controls.h"
#include "games/mafia/client/controller/moderator_tools.h"
#include "games/mafia/server/intake.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace pelmix::mafia {

SeatedPlayer::SeatedPlayer(std::vector<Rolls> roles, GameSetup setup, std::string viewer)
    : Me(std::move(viewer)), Server(TownWith(std::move(roles), 12), setup) {
    App.LogIn(OfflineClient::Person(Me, "سارا"));
    _manager.OnShown();
}

// Hands over each message once, in order, with _heard marking the place. The size is read anew on
// each turn, so messages that arrive during the handling are taken too.
void SeatedPlayer::Listen() {
    const std::vector<Net_MafiaGame>& inbox = Server.Inbox[Me];
    while (_heard < inbox.size()) _manager.OnGameDataReceived(inbox[_heard++], false);
}

// The order of the groups counts: Find takes the first button of a given name, so an earlier group
// wins over a later one.
std::vector<Choice> SeatedPlayer::Buttons() {
    std::vector<Choice> buttons = TurnButtons(_manager);
    for (const std::vector<Choice>& more :
         {ModeratorButtons(_manager), SeatPickButtons(_manager), Panels.Buttons(), ModeratorTableButtons(_manager)})
        buttons.insert(buttons.end(), more.begin(), more.end());
    return buttons;
}

std::vector<std::string> SeatedPlayer::ButtonNames() {
    Listen();
    std::vector<std::string> names;
    std::ranges::transform(Buttons(), std::back_inserter(names), &Choice::Name);
    return names;
}

// Tries seats first, then buttons, likes, stickers, grants and at last dialogs. An empty function
// means that the control is not offered now.
std::function<void()> SeatedPlayer::Find(const std::string& control) {
    Listen();
    if (ProfileShower* seat = State.GetProfile(control)) {
        // The action keeps its own copy of the handler, which stays alive even if the tap disarms
        // the seat while it is still running.
        if (seat->Tap) return [seat, tap = seat->Tap] { tap(*seat); };
        if (State.IsModerator()) return [this, seat] { OpenGodAbilityMenu(_manager, *seat); };
        // A known seat ends the search here, so its id is not tried as a button or a dialog.
        return {};
    }
    for (const Choice& button : Buttons()) {
        if (control == "action:" + button.Name) return button.Action;
    }
    // "nightMenu/shot" becomes the dialog and its choice. A name without a separator is both front
    // and back.
    const std::vector<std::string> path = Split(control, control.starts_with("sticker:") ? ":" : "/");
    if ((control == "like" || control == "dislike") && OffersLikes(State))
        return [this, control] { SendLikeDisLike(State, control == "like"); };
    if (path.front() == "sticker" && OffersStickers(State))
        return [this, sticker = ParseInt(path.back()).value_or(0)] { SendStickerToServer(State, sticker); };
    if (control.starts_with("grant:")) {
        const ProfileShower* asker = State.GetProfile(control.substr(control.find(':') + 1));
        if (asker && CanApplayChallengeRequest(State, *asker))
            return [this, asker] { GetChallengeRequest(_manager, *asker); };
        return {};
    }
    // A closed dialog has no choices, so this covers both a missing dialog and a missing choice.
    if (std::ranges::count(ChoicesOf(path.front()), path.back()) == 0) return {};
    return [this, path] { State.Choose(path.front(), path.back()); };
}

// Asking has an effect: Find listens first, so each check also brings the client up to date. Use
// relies on this while it waits.
bool SeatedPlayer::IsOffered(const std::string& control) {
    return Find(control) != nullptr;
}

// Does not listen first. A dialog that is not open gives the same empty list as one without
// choices.
std::vector<std::string> SeatedPlayer::ChoicesOf(const std::string& dialog) const {
    std::vector<std::string> names;
    const auto open = std::ranges::find(State.Dialogs, dialog, &Dialog::Name);
    if (open != State.Dialogs.end()) std::ranges::transform(open->Choices, std::back_inserter(names), &Choice::Name);
    return names;
}

void SeatedPlayer::Use(const std::string& controls) {
    for (const std::string& control : Split(controls, " ")) {
        // Twenty minutes of the virtual clock, counted anew for each control.
        if (!Server.Loop.AdvanceUntil([&] { return IsOffered(control); }, 20min))
            throw std::runtime_error("The table never offered " + control);
        Find(control)();
        for (const Net_MafiaMove& move : App.TakeSent<Net_MafiaMove>()) Deliver(move);
    }
    // Hands over the answers to the last move, so that a test can look at the client's state at
    // once.
    Listen();
}

// A move counts as refused when the server's state is the same as before and no new answer has
// come. A reply that merely shows a message is not an answer.
void SeatedPlayer::Deliver(const Net_MafiaMove& move) {
    const auto answers = [this] {
        std::size_t count = 0;
        for (const auto& [recipient, inbox] : Server.Inbox) {
            // The moderators' copies of what was sent tell nothing of what came of it.
            count += std::ranges::count_if(inbox, [](const Net_MafiaGame& message) {
                const std::optional<MiniMafiaAction>& action = message.MiniMafiaAction;
                return action && !action->ForGod && action->AdditionalAction != Code::ShowMassage;
            });
        }
        return count;
    };
    const std::string before = Server.State();
    const std::size_t answered = answers();
    TargetManager(Server.Ctx(), move, Me);
    // Lets the server finish what the move set off before the two are compared.
    Server.Loop.RunUntilIdle();

    // The move must carry an action. It is recorded even when it turns out to be refused.
    Sent.push_back(*move.MiniMafiaAction);
    if (Server.State() == before && answers() == answered)
        Refused.push_back(static_cast<int>(Sent.back().AdditionalAction));
}

}  // namespace pelmix::mafia
