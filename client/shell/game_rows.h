// A game with somebody's level in it, as the tiles of the home page and of the profile card show it.
#pragma once

#include "client/core/game_client.h"
#include "platform/ui/list_model.h"

namespace pelmix {

struct Net_Profile;

struct GameRow : GameBank {
    int Sath = 0;
};

class GameRows : public ListModel<GameRow> {
public:
    GameRows()
        : ListModel{{"type", &GameRow::Type},  {"name", &GameRow::Name},       {"iconUrl", &GameRow::Icon},
                    {"tint", &GameRow::Color}, {"summary", &GameRow::Summary}, {"quickMatch", &GameRow::QuickMatch},
                    {"level", &GameRow::Sath}} {}

    /// Those of the types that this client can play, once each, with the profile's levels.
    void Show(const ClientCode& client, const std::vector<std::string>& types, const Net_Profile& profile);
};

}  // namespace pelmix
