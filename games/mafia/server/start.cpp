/*
 * Takes a room from its record to a running game. `ReadSetup` copies out the seats and switches,
 * `FindRefusal` says whether that copy can be played, `DealGame` builds the game from it, and
 * `StartGame` opens the first phase. The order matters: `DealGame` pairs players with roles by
 * index and checks no sizes, so a setup has to pass `FindRefusal` first, and any shuffling of
 * `RollList` has to come before the deal.
 */
#include "games/mafia/server/start.h"

#include <fmt/core.h>

#include "games/mafia/server/day/day.h"
#include "games/mafia/server/night/night_order.h"
#include "games/mafia/server/views.h"
#include "platform/text/strings.h"
#include "protocol/room_records.h"

namespace pelmix::mafia {
namespace {

constexpr int ModeratorSeats = 2;
constexpr float WelcomeSeconds = 24;

struct LimitedRoll {
    Rolls Name;
    const char* Label;
};

// A game can hold each of these once.
constexpr LimitedRoll LimitedRolls[] = {
    {Rolls::General, "General ژنرال"},         {Rolls::Mayor, "Mayor شهردار"},
    {Rolls::Godfather, "Godfather پدرخوانده"}, {Rolls::investigator, "Investigator بازپرس"},
    {Rolls::Bomber, "Bomber بمبگذار"},         {Rolls::Herbalist, "Herbalist عطار"},
    {Rolls::Triple, "Triple تریپل"},
};

// The first match wins: the Godfather switch outranks a Hannibal in the list, and a Hannibal
// outranks the Namaiandeh switch.
Senario SenarioOf(const GameSetup& setup) {
    if (setup.IsGodfatherSenario) return Senario::Godfather;
    if (std::ranges::count(setup.RollList, Rolls::Hannibal) > 0) return Senario::Hannibal;
    return setup.IsNamaiandehSenario ? Senario::Namaiandeh : Senario::None;
}

// For five Mafia members: 0 with a Bulletproof in the game, else 2 with colour inquiry (5 / 2,
// rounded down), else 5 with a Hannibal, else 4.
int PublicQueryCount(const MafiaGame& game) {
    if (game.IsExistRoll(Rolls::Bulletproof)) return 0;
    const int mafia = game.GetCount(Group::Mafia);
    if (game.IsColorInquiryEnabled) return mafia / 2;
    return game.IsExistRoll(Rolls::Hannibal) ? mafia : mafia - 1;
}

// What one role's presence changes for the others.
void ApplyRollMix(MafiaGame& game) {
    // `HideRolesOfDead` goes by this: with a Bulletproof in the game it leaves the list of the
    // dead whole, otherwise it blanks the ids and reduces Mafia and citizens to their side.
    game.OnlyShowGroupOfRollWhenGetGameQuery = !game.IsExistRoll(Rolls::Bulletproof);
    game.AllGameQueryCount = PublicQueryCount(game);
    game.RemainingMineDefuses = game.GetCountOfRoll(Rolls::Mainegozar);
    for (Roll& seat : game.RollList) {
        game.AllRollsInRoom.push_back(seat.Name);
        if (seat.Name == Rolls::Sniper && game.IsExistRoll(Rolls::Zudiak)) seat.sniperShot = 2;
    }
    if (game.IsExistRoll(Rolls::FreemasonryModerator)) {
        game.FreemasonryList = game.UserIdsWhere(
            [](const Roll& seat) { return seat.IsOneOf({Rolls::FreemasonryModerator, Rolls::Freemasonry}); });
    }
}

}  // namespace

GameSetup ReadSetup(const RoomRecord& session) {
    const Net_primaryRoom& room = session.room;
    // A switch beyond the end of the room's list counts as off.
    const auto isOn = [&](std::size_t index) { return index < room.BoolianList.size() && room.BoolianList[index]; };
    GameSetup setup{
        .RoomId = room.Roomid,
        .RollList = room.MafiaSenario.Rolls,
        .IsGodfatherSenario = room.boolian,
        .IsNamaiandehSenario = isOn(NamaiandehSwitch),
        .IsCapoSenario = isOn(CapoSwitch),
        .ActiveCoverTarget = isOn(CoverTargetSwitch),
        .IsColorInquiryEnabled = isOn(ColorInquirySwitch),
        .IsDuel = room.duel,
        .ClanID = room.ClanID.IsNull() ? NoClanId : room.ClanID.Str(),
        .FinalCarts = room.IntList2,
        .VoiceAddress = session.IpAddress,
        .VoicePort = session.Port,
    };
    for (const SessionUser& user : session.users) {
        if (!user.IsSeated()) continue;
        // Seats 0 and 1 make a moderator whatever `IsGamer` says. From seat 2 on, a user who is no
        // gamer goes into neither list and so gets no role.
        if (user.SeatIndex < ModeratorSeats) {
            setup.Moderators.push_back(user.Profile.UserId);
        } else if (user.IsGamer) {
            setup.Players.push_back(user.Profile.UserId);
        }
    }
    return setup;
}

// Repeated roles are reported first, all in one message: two Mayors and three Bombers give two
// lines, with counts 2 and 3. The head count, which leaves out moderators, is looked at only after
// that.
std::optional<std::string> FindRefusal(const GameSetup& setup) {
    std::vector<std::string> repeated;
    for (const LimitedRoll& limited : LimitedRolls) {
        const auto count = std::ranges::count(setup.RollList, limited.Name);
        if (count > 1) repeated.push_back(limited.Label + fmt::format(" (تعداد: {0})", count));
    }
    if (!repeated.empty()) return "نقشهای زیر بیشتر از تعداد مجاز تکرار شدهاند:\n" + Join(repeated, "\n");

    if (setup.Players.size() == setup.RollList.size()) return std::nullopt;
    return "⚠️ به نظر میرسد یکی از بازیکنان در زمان شروع بازی دیسکانت شده.\n" +
           fmt::format("تعداد بازیکنان فعال ({0}) ", setup.Players.size()) +
           fmt::format("با تعداد نقشها ({0}) برابر نیست.\n", setup.RollList.size()) +
           "🔄 لطفاً مجدداً بازی را آغاز کنید.\nاگر مشکل برطرف نشد، اتاق جدیدی بسازید.";
}

MafiaGame DealGame(const GameSetup& setup, DateTime now) {
    MafiaGame game(setup.RoomId, ReciveTimes{});
    game.StartGameTime = now;
    game.GameSenario = SenarioOf(setup);
    game.ClanID = setup.ClanID;
    game.duelMode = setup.IsDuel;
    game.CartList = setup.FinalCarts;
    game.IsPlayedCapoVotting = setup.IsCapoSenario;
    game.ActiveCoverTarget = setup.ActiveCoverTarget;
    game.IsColorInquiryEnabled = setup.IsColorInquiryEnabled;
    game.IpAddress = setup.VoiceAddress;
    game.Port = setup.VoicePort;

    // Both lists are indexed by the player, so too few roles would read past the end and too many
    // would leave some undealt.
    for (std::size_t seat = 0; seat < setup.Players.size(); ++seat)
        game.RollList.emplace_back(setup.RollList[seat], setup.Players[seat]);
    for (const std::string& moderator : setup.Moderators) game.RollList.emplace_back(Rolls::God, moderator);
    game.GodsUserId = game.UserIdsOf(Rolls::God);
    // Comes after the seats are filled and the colour inquiry switch is set, because it counts the
    // one and reads the other.
    ApplyRollMix(game);
    return game;
}

void StartGame(MafiaContext& ctx) {
    MafiaGame& game = ctx.Game;
    ctx.Out.Notice(game.GodsUserId,
                   "⚙️ ابزار مدیریت باگ اضافه شده است.\nدر صورت هنگ کردن بازی، از منوی ناظر بخش «مدیریت باگ» استفاده "
                   "کنید.\nپیشنهاد: درصورت توقف بی دلیل بازی ابتدا دکمه «ادامه احباری نوبت» را  بزنید اگه مشکل حل نشد "
                   "از سایر دکمه ها استفاده کنید.");

    // With colour inquiry the game skips the welcome and the first day; the return keeps this path
    // from the announcement and the welcome phase below.
    if (game.IsColorInquiryEnabled) {
        game.IsFirstDay = false;
        game.BeginNight();
        game.GameTime = Times::Night;
        SendDataToClinet(ctx, AutoNextPlayer, game.NightTime);
        return StartNight(ctx);
    }
    game.GameTime = Times::Welcome;
    game.Nobat = AutoNextPlayer;
    SendDataToClinet(ctx, AutoNextPlayer, WelcomeSeconds);
    ctx.Out.Announce(AdditionalAction::ActiveColorfullm);
    ctx.Phases.StartNewGamePhase(WelcomeAndStartDay1(ctx));
}

}  // namespace pelmix::mafia
