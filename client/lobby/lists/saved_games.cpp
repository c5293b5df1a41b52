/*
 * Shows a player's finished games under a summary of his week. An ask clears the panel, sets a
 * title from the requested game and starts the wait; the reply then replaces rows, title and
 * summary, ends the wait and shows the panel. Whether the reply's game has hidden roles decides
 * two things: how the summary is split and how each player's role is worded.
 */
#include "client/lobby/lists/saved_games.h"

#include <QCalendar>
#include <QDateTime>
#include <QLocale>

#include "client/core/client_code.h"
#include "client/lobby/icon_bank.h"
#include "client/lobby/room_extras.h"
#include "client/lobby/room_queries.h"
#include "platform/log/log.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace pelmix {
namespace {

/// The summary holds these three for every side that a player can be on.
enum SideField { Percentage, Wins, Games, FieldsPerSide };

// `side` must hold all three fields, as nothing is checked here; `DisplayGameInfo` tests the count
// before it calls this.
std::string SideText(std::span<const std::string> side) {
    return side[Percentage] + "% (پیروزیها: " + side[Wins] + " از " + side[Games] + " بازی)";
}

// As a Persian reader writes a date, whatever the device's language.
QString PersianDate(const QDateTime& time) {
    static const QLocale persian(QLocale::Persian, QLocale::Iran);
    // The calendar has to be passed explicitly, since the locale alone would format a Gregorian
    // date. 1 January 2024 comes out as 1402/10/11, in Persian digits.
    return persian.toString(time.toLocalTime(), u"yyyy/MM/dd HH:mm", QCalendar(QCalendar::System::Jalali));
}

}  // namespace

std::string DisplayGameInfo(const Net_GetSavedGame& reply, bool hiddenRoles) {
    const std::vector<std::string> fields = Split(reply.Info, "|");
    const std::string heading = "تحلیل هفتگی: تعداد بازیها: ";
    if (!hiddenRoles) {
        if (fields.size() != FieldsPerSide) return {};
        return heading + fields[Games] + "\nدرصد پیروزی در ۷ روز اخیر:\n" + SideText(fields);
    }
    // The citizen side comes first, then the mafia side, each as percentage, wins, games.
    // "50|2|4|25|1|4" reads as 2 wins of 4 as citizen and 1 of 4 as mafia, 8 games together.
    if (fields.size() != 2 * FieldsPerSide) return {};
    const auto citizen = std::span(fields).first(FieldsPerSide);
    const auto mafia = std::span(fields).last(FieldsPerSide);
    // The total is not sent, so it is added up here, in 64 bits to keep two large counts from
    // overflowing. A count that is not a number adds 0, though the side's own line still prints it
    // as it came.
    const std::int64_t games = std::int64_t{ParseInt(citizen[Games]).value_or(0)} + ParseInt(mafia[Games]).value_or(0);
    return heading + std::to_string(games) + "\nدرصد پیروزی شهروندی:\n" + SideText(citizen) +
           "\nدرصد پیروزی مافیایی:\n" + SideText(mafia);
}

SavedGames::SavedGames(ClientCode& client, const RoomExtras& extras)
    : ClientScreen(client, "SavedGames", ViewUrl("Pelmix.Lobby", "SavedGamesView")),
      _extras(extras),
      _games{{"position", &SavedGameItem::Position},
             {"won", &SavedGameItem::Won},
             {"resultIcon",
              [](const SavedGameItem& game) {
                  return IconBank::GetIcon(game.Won ? IconBank::IconName::Winner : IconBank::IconName::Loser);
              }},
             {"gameIcon", &SavedGameItem::IconGame},
             {"date", &SavedGameItem::Date},
             {"winners", &SavedGameItem::Winners},
             {"losers", &SavedGameItem::Losers}} {
    client.AddOverlay(*this);
    client.On<Net_GetSavedGame>([this](const Net_GetSavedGame& reply) { ShowSavedGameList(reply); });
    _asked = client.Events.SavedGamesAsked.Subscribe([this](const std::string& type) {
        // What the last reply left is cleared, so that it cannot be taken for the new answer while
        // that is awaited.
        _games.Clear();
        _title = ToQt("تاریخچهٔ " + GameName(_client, type));
        _info.clear();
        _answer.Begin();
    });
}

void SavedGames::ShowSavedGameList(const Net_GetSavedGame& reply) {
    Log::Debug("ShowSavedGameList ");
    const bool isMafia = HasHiddenRoles(_client, reply.GameType);
    std::vector<SavedGameItem> games;
    for (const Model_SavedGame& saved : reply.SavedGameList) {
        // "Won" is judged for the user of this client: a game whose winners do not include him
        // gets the loser's icon.
        const auto isMe = [this](const DataHolder& player) { return player.userId == _client.MyId(); };
        const QDateTime end = QDateTime::fromMSecsSinceEpoch(saved.TimeEnd.UnixMilliseconds());
        // The position is the row's index from 0, because the size is read before the row is
        // added. Each row takes its icon from its own game type, while `isMafia` comes from the
        // reply and holds for all rows.
        games.push_back({.Position = static_cast<int>(games.size()),
                         .Won = std::ranges::any_of(saved.WinedUsserID, isMe),
                         .IconGame = GameIcon(_client, saved.GameType),
                         .Date = PersianDate(end),
                         .Winners = Players(saved.WinedUsserID, isMafia),
                         .Losers = Players(saved.LoserUsserID, isMafia)});
    }
    // Positions start at 0 again in every reply and so do not identify a game from one reply to
    // the next; the new rows therefore go into an emptied list.
    _games.Clear();
    _games.Assign(std::move(games));
    _title = ToQt("تاریخچهٔ " + GameName(_client, reply.GameType));
    _info = ToQt(DisplayGameInfo(reply, isMafia));
    _answer.End();
    Show();
}

QVariantList SavedGames::Players(const std::vector<DataHolder>& players, bool isMafia) const {
    QVariantList list;
    for (const DataHolder& player : players) {
        // In a game of hidden roles `type` is a role's identifier, which the catalogue turns into
        // a name; otherwise it is shown as it came.
        const std::string role = isMafia ? _extras.Roles().GetPersianRollName(player.type) : player.type.Str();
        list.append(QVariantMap{{"userId", ToQt(player.userId)}, {"role", ToQt(role)}});
    }
    return list;
}

void SavedGames::OpenProfile(const QString& userId) {
    _client.ProfileViewOpen(ToStd(userId));
}

}  // namespace pelmix
