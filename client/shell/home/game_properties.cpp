/*
 * Builds the menu of a game's tile and carries out its entries. Run picks the entries that fit the
 * game's descriptor and the player's favourites, then hands the list to the client; the callbacks
 * lead back into this class or on to the room browser. Requests leave through SendDataToServer
 * without waiting for a reply, and a changed favourite is also applied to the local profile at
 * once.
 */
#include "client/shell/home/game_properties.h"

#include "client/core/app_actions.h"
#include "client/core/client_code.h"
#include "client/core/user_lists.h"
#include "platform/async/random.h"
#include "protocol/game_descriptor.h"

namespace pelmix {
namespace {

constexpr float RulesSeconds = 120;

}  // namespace

bool GameProperties::IsFavorite() const {
    return HoldsId(_client.MyProfile.FavoritesGame, _game.Type);
}

void GameProperties::Run() const {
    const std::string& type = _game.Type;
    // A tile's menu goes by its game's descriptor: a listed game's, or that of a game still to come.
    const GameDescriptor* game = _client.DescribeListedOrToCome(type);
    // Without a descriptor the capacity is 0, which leaves the start entry out.
    const int capacity = game ? game->QuickStartSeats : 0;
    std::vector<MenuClass> menu;
    const auto add = [&](bool present, std::string label, const char* icon, Callback action) {
        if (present) menu.push_back({std::move(label), std::move(action), icon});
    };
    // The callbacks may run after this method has returned, so they copy the object. The copy
    // still refers to the client and the game, and both must outlive the menu.
    add(true, "نمایش اتاقها", "format-list-bulleted", [*this] { _client.RoomBrowser().OpenRoomView(_game.Type); });
    add(true, "ساخت اتاق", "plus-circle", [*this] { _client.RoomBrowser().RoomCrate(_game.Type); });
    add(capacity > 0, "شروع بازی", "play", [*this, capacity] { AutoGameStart(capacity); });
    add(true, "گروه چت " + _game.Name, "forum",
        [*this] { _client.TimerWindowseOpen("این بازی هنوز گروه چت ندارد", 2); });
    add(true, IsFavorite() ? "حذف از علاقه ها" : "افزودن به علاقه ها", IsFavorite() ? "heart-broken" : "heart",
        [*this] { FavoratesManager(); });
    // A game without a descriptor still gets this entry, while the next two need one that asks for
    // them.
    add(!game || game->BestPlayers, "بازیکنان برتر", "trophy", [*this] { GetBestGamer(); });
    add(game && game->Tutorial, "آموزش", "school", [*this] { GetHelp(); });
    add(game && game->SavedGames, "تاریخچه", "history", [*this] { GetSavedGame(); });
    _client.MenuMaker(std::move(menu), _game.Name);
}

void GameProperties::AutoGameStart(int size) const {
    Net_primaryRoom room;
    room.AutoStart = true;
    room.Mode = RoomMode::QuickStart;
    room.roomType = _game.Type;
    // Both bounds have six digits, so the id has six as well.
    room.Roomid = std::to_string(_client.GetRandom().Next(111'111, 999'999));
    room.Modir = _client.MyId();
    room.PlayerGameCapacity = size;
    _client.SendDataToServer(std::move(room));
}

void GameProperties::FavoratesManager() const {
    _client.SendDataToServer(Net_AddToFavorites{.GameType = _game.Type, .UserID = _client.MyId()});
    std::vector<std::string>& favorites = _client.MyProfile.FavoritesGame;
    // The message above is the same both ways. Here erase tells the direction: 0 removed means the
    // game was not a favourite, so it is added.
    if (std::erase(favorites, _game.Type) == 0) favorites.push_back(_game.Type);
    _client.Events.MyProfileChanged();
}

void GameProperties::GetBestGamer() const {
    _client.SendDataToServer(Net_BestGamer{.userid = _client.MyId(), .index = _game.index});
}

void GameProperties::GetHelp() const {
    if (_game.HelpLink.empty()) {
        _client.TimerWindowseOpen(_game.Rules, RulesSeconds, _game.Icon);
    } else {
        _client.OpenLink(_game.HelpLink);
    }
}

void GameProperties::GetSavedGame() const {
    AskSavedGames(_client, _game.Type, _client.MyId());
}

void GameProperties::OpenRunedGames() const {
    _client.SendDataToServer(
        Net_SeeData{.Type = "sendmelist", .Type2 = _game.Type, .RoomID = "", .Net_Profile = _client.MyProfile});
    _client.Events.RunningGamesAsked(_game.Type);
}

}  // namespace pelmix
