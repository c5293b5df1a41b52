#include "client/shell/home/game_properties.h"

#include "client/core/app_actions.h"
#include "client/core/client_code.h"
#include "client/core/user_lists.h"
#include "platform/async/random.h"

namespace pelmix {
namespace {

constexpr float RulesSeconds = 120;

bool IsOneOf(std::string_view type, std::initializer_list<std::string_view> types) {
    return std::ranges::count(types, type) > 0;
}

// 0 for a game that cannot be started against robots from its tile.
int QuickStartCapacity(std::string_view type) {
    if (IsOneOf(type, {"uno", "debarna", "shelem", "ludu"})) return 4;
    if (IsOneOf(type, {"atallo", "dot", "dotx", "pasur4barg", "domino", "photo", "backgammon", "fekr", "checkers"}))
        return 2;
    return 0;
}

}  // namespace

bool GameProperties::IsFavorite() const {
    return HoldsId(_client.MyProfile.FavoritesGame, _game.Type);
}

void GameProperties::Run() const {
    const std::string& type = _game.Type;
    const int capacity = QuickStartCapacity(type);
    std::vector<MenuClass> menu;
    const auto add = [&](bool present, std::string label, const char* icon, Callback action) {
        if (present) menu.push_back({std::move(label), std::move(action), icon});
    };
    add(true, "نمایش اتاقها", "format-list-bulleted", [*this] { _client.RoomBrowser().OpenRoomView(_game.Type); });
    add(true, "ساخت اتاق", "plus-circle", [*this] { _client.RoomBrowser().RoomCrate(_game.Type); });
    add(capacity > 0, "شروع بازی", "play", [*this, capacity] { AutoGameStart(capacity); });
    add(true, "گروه چت " + _game.Name, "forum",
        [*this] { _client.TimerWindowseOpen("این بازی هنوز گروه چت ندارد", 2); });
    add(true, IsFavorite() ? "حذف از علاقه ها" : "افزودن به علاقه ها", IsFavorite() ? "heart-broken" : "heart",
        [*this] { FavoratesManager(); });
    add(!IsOneOf(type, {"jh", "singer"}), "بازیکنان برتر", "trophy", [*this] { GetBestGamer(); });
    add(IsOneOf(type, {"mafia", "ironwarden", "rorezared", "shadowcouncil", "godfather"}), "آموزش", "school",
        [*this] { GetHelp(); });
    add(IsOneOf(type, {"mafia", "arrowfell"}), "تاریخچه", "history", [*this] { GetSavedGame(); });
    _client.MenuMaker(std::move(menu), _game.Name);
}

void GameProperties::AutoGameStart(int size) const {
    Net_primaryRoom room;
    room.AutoStart = true;
    room.Mode = RoomMode::QuickStart;
    room.roomType = _game.Type;
    room.Roomid = std::to_string(_client.GetRandom().Next(111'111, 999'999));
    room.Modir = _client.MyId();
    room.PlayerGameCapacity = size;
    _client.SendDataToServer(std::move(room));
}

void GameProperties::FavoratesManager() const {
    _client.SendDataToServer(Net_AddToFavorites{.GameType = _game.Type, .UserID = _client.MyId()});
    std::vector<std::string>& favorites = _client.MyProfile.FavoritesGame;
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
