// The one way from a Mafia game to its clients. Every action is cut down here to what each recipient may know.
#pragma once

#include <optional>
#include <string>

#include "games/mafia/model/game.h"
#include "games/mafia/model/records.h"
#include "platform/async/clock.h"
#include "server/rooms/game_host.h"

namespace pelmix::mafia {

// Which field of a notice carries its text. Clients show either.
enum class TextIn { Target, UserId };

class Outbox {
public:
    Outbox(const MafiaGame& game, GameHost& room, Clock& clock) : _game(game), _room(room), _clock(clock) {}

    MiniMafiaAction Make(AdditionalAction code, std::string userId = {}, UserIds target = {}) const;

    void SendAdditionalActionToAllClinet(const MiniMafiaAction& action);
    void SendAdditionalActionToOneClient(const MiniMafiaAction& action, const UserIds& recipients);

    // Makes an action and sends it to the whole room.
    void Announce(AdditionalAction code, std::string userId = {}, UserIds target = {});
    void NoticeToAll(std::string text, TextIn field = TextIn::Target);
    void Notice(const UserIds& recipients, std::string text, TextIn field = TextIn::Target);
    void Notice(const Roll& recipient, std::string text, TextIn field = TextIn::Target);
    // Tells one player whether the player he asked about belongs to the Mafia.
    void AnswerInquiry(const std::string& askerId, bool isMafia);

    void SendView(MafiaGameDataForClinet view, const std::string& userId);
    // The view is also kept for those who start watching later.
    void SendToSpectators(MafiaGameDataForClinet view);
    const std::optional<Net_MafiaGame>& LastSpectatorData() const { return _lastSpectatorData; }
    // A copy of a view of the last broadcast, for one who comes back or starts watching before the next: its step's
    // clock shows only what is left, as everybody else's does, and the viewer is no longer marked away.
    Net_MafiaGame UpToDate(Net_MafiaGame view, const std::string& viewerId = {}) const;
    // Sends one who has just been given such a copy what it cannot show: the lasting announcements made to all since
    // that broadcast, in their order, and how the latest pause stands, which no view tells.
    void CatchUp(const std::string& userId);

    // From now on nothing is sent.
    void Close() { _isClosed = true; }
    bool IsClosed() const { return _isClosed; }

private:
    // A state is also kept for each recipient, in case he reconnects.
    void Send(Net_MafiaGame message, const UserIds& recipients);
    void NoteViewsSent();
    void Keep(const MiniMafiaAction& action);

    const MafiaGame& _game;
    GameHost& _room;
    Clock& _clock;
    std::optional<Net_MafiaGame> _lastSpectatorData;
    Duration _lastViewsSentAt{};
    std::vector<MiniMafiaAction> _sinceLastViews;
    // The last stop of the game, or that it is over.
    std::optional<MiniMafiaAction> _pauseNews;
    bool _isClosed = false;
};

}  // namespace pelmix::mafia
