/*
 * Shows the operators of two teams, lets the player pick one per team and a favourite team, and
 * keeps these choices in a preferences store. The view reads Teams, Cards and Current, whose maps
 * are all built by Figure. showTeam sets the team and has Fill build its cards, which pick then
 * searches, so showTeam has to come before pick. Choices are written to the store first and read
 * back from it, so the screen holds no second copy to keep in step.
 */
#include "shooter/view/operators/operators_screen.h"

#include "platform/log/log.h"
#include "shooter/net/lobby_controller.h"

namespace pelmix {

using namespace shooter;

namespace {
constexpr const char* Module = "Pelmix.Shooter.Operators";
}

bool LobbyOperatorPreferences::Has(std::string_view key) const {
    // An empty saved string counts as no value, the same rule by which GetString below returns its
    // fallback.
    return !_store.GetString(std::string(key)).empty();
}

std::string LobbyOperatorPreferences::GetString(std::string_view key, std::string_view fallback) const {
    const std::string value = _store.GetString(std::string(key));
    return value.empty() ? std::string(fallback) : value;
}

void LobbyOperatorPreferences::SetString(std::string_view key, std::string_view value) {
    _store.SetString(std::string(key), std::string(value));
}

zv_PlayerSelectorLobby::zv_PlayerSelectorLobby(Clock& clock, Executor& executor, zv_PlayerSelectorData data,
                                               Preferences& store, std::function<OperatorAccess()> access,
                                               std::array<std::string, 2> teamNames,
                                               std::function<const JsonValue*(const std::string&)> templates)
    : Screen(clock, executor, "shooterOperators", ViewUrl(Module, "OperatorsScreen")),
      _data(std::move(data)),
      _store(store),
      _access(std::move(access)),
      _teamNames(std::move(teamNames)),
      _templates(std::move(templates)) {
    if (_data.PlayerSelectorMode == PSType::InMatch) {
        Log::Warning(
            "Player Selector is setup for InMatch mode but InLobby mode is being use too, you should remove the InLobby "
            "integration.");
    }
}

QVariantMap zv_PlayerSelectorLobby::Figure(int id, Team team) const {
    const zv_PlayerSelectorInfo& info = _data.GetPlayerByIndex(id);
    const JsonValue* body = _templates ? _templates(info.Prefab) : nullptr;
    const OperatorColours colours = OperatorColours::FromTemplate(body);
    QVariantMap stats;
    // When the template gives no figures, stats stays an empty map. The stealth key is present
    // only when there is a value for it, so a reader must allow for its absence.
    if (const auto figures = OperatorStatistics::FromTemplate(body)) {
        stats = {{"health", figures->Health}, {"speed", figures->Speed}, {"regeneration", figures->Regeneration}};
        if (figures->Stealth) stats["stealth"] = *figures->Stealth;
    }
    return {{"stats", stats},
            {"id", id},
            {"name", ToQt(info.Name)},
            {"teamName", ToQt(_teamNames[team == Team::Team2 ? 1 : 0])},
            {"skin", ToQt(colours.Skin)},
            {"torso", ToQt(colours.Torso)},
            {"legs", ToQt(colours.Legs)}};
}

int zv_PlayerSelectorLobby::Kept(Team team) const {
    // The operator the team spawns as: the saved one when it is the team's and open, else the team's first open one.
    return _data.CheckedOperator(zv_PlayerSelectorData::GetTeamOperatorID(_store, team), team,
                                 _access ? _access() : OperatorAccess{});
}

QVariantList zv_PlayerSelectorLobby::Teams() const {
    // Each panel as the store has it now: the team's kept operator and the favourite's mark.
    const Team favourite = zv_PlayerSelectorData::GetFavoriteTeam(_store);
    QVariantList teams;
    for (const Team team : {Team::Team1, Team::Team2}) {
        zv_PSTeamUI& panel = TeamsUI[team == Team::Team2 ? 1 : 0];
        // SetUp must run before the panel's Operator and Favourite are read below; it refreshes
        // them from the store on each call.
        panel.SetUp(Kept(team), team, favourite);
        QVariantMap shown = Figure(panel.Operator, team);
        shown["team"] = static_cast<int>(team);
        shown["favourite"] = panel.Favourite;
        teams.append(shown);
    }
    return teams;
}

QVariantList zv_PlayerSelectorLobby::Cards() const {
    QVariantList cards;
    for (const zv_PSOperatorUI& each : _cards) {
        // The cards carry no team of their own, so _team must still be the one that Fill used.
        QVariantMap card = Figure(each.ID, _team);
        card["isBlocked"] = each.isBlocked;
        card["selected"] = each.Selected;
        card["price"] = each.Price;
        cards.append(card);
    }
    return cards;
}

QVariantMap zv_PlayerSelectorLobby::Current() const {
    if (_window != 1) return {};
    // A negative _hovered means no card is hovered, and the team's kept operator is shown instead.
    return Figure(_hovered >= 0 ? _hovered : Kept(_team), _team);
}

void zv_PlayerSelectorLobby::Fill() {
    _cards.clear();
    const OperatorAccess access = _access ? _access() : OperatorAccess{};
    const int kept = Kept(_team);
    const std::vector<zv_PlayerSelectorInfo> list = _data.GetPlayerList(_team);
    int open = 0;
    for (const zv_PlayerSelectorInfo& info : list) {
        // Hidden operators get no card but remain in the list's size below. With six operators,
        // one hidden and two locked, the count reads "3/6".
        if (info.Unlockability.UnlockMethod == UnlockMethod::Hidden) continue;
        zv_PSOperatorUI& card = _cards.emplace_back();
        card.SetUp(info, kept, !_data.IsUnlocked(info.ID, access));
        if (!card.isBlocked) ++open;
    }
    _count = QString("%1/%2").arg(open).arg(list.size());
}

void zv_PlayerSelectorLobby::showTeam(int team) {
    // Any number other than Team2's selects Team1.
    _team = team == static_cast<int>(Team::Team2) ? Team::Team2 : Team::Team1;
    _window = 1;
    // A hovered id belongs to the team shown before, so it is dropped along with the switch.
    _hovered = -1;
    Fill();
    emit changed();
}

void zv_PlayerSelectorLobby::back() {
    _window = 0;
    _hovered = -1;
    emit changed();
}

bool zv_PlayerSelectorLobby::pick(int id) {
    const auto card = std::ranges::find(_cards, id, &zv_PSOperatorUI::ID);
    // An id that is not among the current cards, or whose card is blocked, is refused with no
    // write and no signal.
    if (card == _cards.end() || card->isBlocked) return false;
    zv_PlayerSelectorData::SetTeamOperator(_store, id, _team);
    // Run after the store is written, since Fill reads the kept operator back to decide which card
    // is selected.
    Fill();
    emit changed();
    return true;
}

void zv_PlayerSelectorLobby::SetTeamFav(int team) {
    zv_PlayerSelectorData::SetFavoriteTeam(_store, team == static_cast<int>(Team::Team2) ? Team::Team2 : Team::Team1);
    // Teams() reads the favourite from the store each time, so the signal alone is enough to move
    // the mark.
    emit changed();
}

}  // namespace pelmix
