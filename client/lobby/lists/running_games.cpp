/*
 * Fills the panel of running games and sends off what the player picks in it. An ask for the list
 * empties the rows and starts the wait. The server's "showlist" reply then becomes rows, which are
 * sorted and put into the model before the wait ends and the panel shows. Changes to the rows are
 * made on a copy, which then replaces the model's content as a whole.
 */
#include "client/lobby/lists/running_games.h"

#include "client/core/client_code.h"
#include "client/lobby/room_queries.h"

namespace pelmix {
namespace {

constexpr float DevelopersOnlySeconds = 5;

QString AgeText(Duration age) {
    // An age below zero, when this clock runs behind the start date, also counts as just started.
    return age < 1min ? "تازه شروع شده" : QString("%1 دقیقه از شروع").arg(age / 1min);
}

}  // namespace

RunningGames::RunningGames(ClientCode& client)
    : ClientScreen(client, "RunningGames", ViewUrl("Pelmix.Lobby", "RunningGamesView")),
      _games{{"roomId", &Game::ID},
             {"clanId", [](const Game& game) { return IsClanId(game.ClanID) ? game.ClanID : ""; }},
             {"score", &Game::Score},
             {"moderatorId", &Game::AdminId},
             {"age", &Game::Age},
             {"gamers", &Game::Gamers}} {
    client.AddOverlay(*this);
    client.On<Net_SeeData>([this](const Net_SeeData& seeData) { ShowRunedGames(seeData); });
    _asked = client.Events.RunningGamesAsked.Subscribe([this](const std::string&) {
        // The rows must go first: a reply that comes while the panel is active is merged into the
        // rows still there, so those of the earlier ask would mix with the new ones.
        _games.Assign({});
        _answer.Begin();
    });
}

void RunningGames::ShowRunedGames(const Net_SeeData& seeData) {
    if (seeData.Type != "showlist" || seeData.Net_SeeDatas.empty()) return;
    std::vector<Game> games = IsActive() ? _games.Rows() : std::vector<Game>();
    for (const Net_SeeData& entry : seeData.Net_SeeDatas) {
        // `games` grows as the loop runs, so this catches repeats within the reply too: with A
        // shown, a reply of A, B, B adds one B. A room already listed keeps its old row, score
        // included.
        if (entry.RoomID.empty() || std::ranges::count(games, entry.RoomID.Str(), &Game::ID) > 0) continue;
        games.push_back(MakeRow(entry));
    }
    SortRunedGameItems(games);
    _games.Assign(std::move(games));
    _answer.End();
    Show();
}

RunningGames::Game RunningGames::MakeRow(const Net_SeeData& entry) const {
    // A game without a date gets the latest possible one, which sorts it behind the dated games of
    // its group, and its age stays blank.
    const bool isDated = entry.StartGameDate != DateTime();
    Game game{.ID = entry.RoomID,
              .ClanID = entry.ClanID,
              .Score = entry.Score,
              .AdminId = entry.AdminId,
              .StartGameDate = isDated ? entry.StartGameDate : DateTime::MaxValue()};
    if (isDated) game.Age = AgeText(_client.GetClock().UtcNow() - entry.StartGameDate);
    for (const std::string& gamer : entry.Gamers) game.Gamers.append(ToQt(gamer));
    return game;
}

void RunningGames::SortRunedGameItems(std::vector<Game>& games) const {
    const std::string& myClan = _client.MyProfile.ClanID;
    // False sorts before true, so the games of the player's clan come first, and within each group
    // the longest-running one leads. A clan game begun at 10:00 thus stands above another's begun
    // at 9:00. Without the `IsClanId` test, an id that names no clan could still match and lift
    // games to the top.
    std::ranges::stable_sort(games, {}, [&myClan](const Game& game) {
        const bool isOfMyClan = IsClanId(myClan) && game.ClanID == myClan;
        return std::pair(!isOfMyClan, game.StartGameDate);
    });
}

void RunningGames::SendSeeGame(const QString& roomId) {
    _client.SendDataToServer(Net_Follow{.RoomID = ToStd(roomId), .SenderUserID = _client.MyId()});
    Hide();
}

void RunningGames::RemoveSession(const QString& roomId) {
    if (!_client.IsOwner()) {
        _client.TimerWindowseOpen("این آپشن فقط مخصوص تیم توسعه میباشد", DevelopersOnlySeconds);
        return;
    }
    // The id is copied into the callback because the answer comes after this method has returned.
    // The row goes as soon as the request is sent, without waiting for a reply.
    _client.DialogQuestion("آیا مطمئن هستید که میخواهید این سشن را حذف کنید؟", [this, id = ToStd(roomId)] {
        _client.SendDataToServerOrginal(Net_ForceRemoveSession{.RoomID = id, .SenderId = _client.MyId()});
        std::vector<Game> games = _games.Rows();
        std::erase_if(games, [&id](const Game& game) { return game.ID == id; });
        _games.Assign(std::move(games));
    });
}

}  // namespace pelmix
