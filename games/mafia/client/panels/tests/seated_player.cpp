#include "games/mafia/client/panels/tests/seated_player.h"

#include "games/mafia/server/intake.h"
#include "platform/text/strings.h"

namespace pelmix::mafia {
namespace {

constexpr const char* Me = "p0";

}  // namespace

SeatedPlayer::SeatedPlayer(std::vector<Rolls> roles, GameSetup setup) : Server(TownWith(std::move(roles), 12), setup) {
    App.LogIn(OfflineClient::Person(Me, "سارا"));
    _manager.OnShown();
}

void SeatedPlayer::Listen() {
    const std::vector<Net_MafiaGame>& inbox = Server.Inbox[Me];
    while (_heard < inbox.size()) _manager.OnGameDataReceived(inbox[_heard++], false);
}

std::function<void()> SeatedPlayer::Find(const std::string& control) {
    Listen();
    if (ProfileShower* seat = State.GetProfile(control); seat && seat->Tap)
        return [seat, tap = seat->Tap] { tap(*seat); };
    for (const Choice& button : Panels.Buttons()) {
        if (control == "action:" + button.Name) return button.Action;
    }
    const std::vector<std::string> path = Split(control, "/");
    if (std::ranges::count(ChoicesOf(path.front()), path.back()) == 0) return {};
    return [this, path] { State.Choose(path.front(), path.back()); };
}

bool SeatedPlayer::IsOffered(const std::string& control) {
    return Find(control) != nullptr;
}

std::vector<std::string> SeatedPlayer::ChoicesOf(const std::string& dialog) const {
    std::vector<std::string> names;
    const auto open = std::ranges::find(State.Dialogs, dialog, &Dialog::Name);
    if (open != State.Dialogs.end()) std::ranges::transform(open->Choices, std::back_inserter(names), &Choice::Name);
    return names;
}

void SeatedPlayer::Use(const std::string& controls) {
    for (const std::string& control : Split(controls, " ")) {
        if (!Server.Loop.AdvanceUntil([&] { return IsOffered(control); }, 20min))
            throw std::runtime_error("The table never offered " + control);
        Find(control)();
        for (const Net_MafiaMove& move : App.TakeSent<Net_MafiaMove>()) Deliver(move);
    }
    Listen();
}

void SeatedPlayer::Deliver(const Net_MafiaMove& move) {
    const std::string before = Server.State();
    const std::size_t received = Server.Inbox[Me].size();
    TargetManager(Server.Ctx(), move, Me);
    Server.Loop.RunUntilIdle();

    const auto isAnswer = [](const Net_MafiaGame& message) {
        return message.MiniMafiaAction && message.MiniMafiaAction->AdditionalAction != Code::ShowMassage;
    };
    const std::vector<Net_MafiaGame>& inbox = Server.Inbox[Me];
    Sent.push_back(*move.MiniMafiaAction);
    if (Server.State() == before && std::none_of(inbox.begin() + received, inbox.end(), isAnswer))
        Refused.push_back(static_cast<int>(Sent.back().AdditionalAction));
}

}  // namespace pelmix::mafia
