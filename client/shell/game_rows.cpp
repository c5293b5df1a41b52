/*
 * Builds the tiles anew in the order of the given types, a repeated type keeping its first place,
 * and replaces the model's rows in one Assign.
 */
#include "client/shell/game_rows.h"

#include "client/core/client_code.h"

namespace pelmix {

void GameRows::Show(const ClientCode& client, const std::vector<std::string>& types, const Net_Profile& profile) {
    std::vector<GameRow> rows;
    for (const std::string& type : types) {
        const GameBank* game = client.GameBankShoter(type);
        if (game && std::ranges::count(rows, type, &GameRow::Type) == 0)
            rows.push_back({*game, client.SathShoterFull(type, &profile)});
    }
    Assign(std::move(rows));
}

}  // namespace pelmix
