/*
 * Plays random moves at a table, both moves the rules allow and moves they must refuse. LegalMove
 * reads the flags of the game and the server's waits to find what the table is waiting for, then
 * rolls whether this player answers now. IllegalMove breaks one rule at a time. Both build on
 * Base, which copies the identity and state a proper move carries. An empty record means that the
 * player does nothing this time.
 */
#include "games/roles/iw/driver/driver.h"

#include <algorithm>

#include "platform/json/json.h"
#include "protocol/game_types.h"

namespace pelmix::iw {
namespace {

// UserID and ID come from the same player and State from the running game, so what Base returns is
// consistent. IllegalMove starts from it and spoils a single field.
IW_Move Base(const IW_Game& game, const PlayerIW& me, PlayerMoveType type, int target = 0) {
    return {
        .RoomID = game.RoomID, .UserID = me.UserID, .ID = me.ID, .State = game.State, .TargetID = target, .Type = type};
}

// A move that needs a role or an emoji is made with Base, completed and then wrapped; Make does
// both at once for the others.
AnyRecord Wrap(IW_Move move) {
    return Net_IW_Move{std::move(move)};
}

AnyRecord Make(const IW_Game& game, const PlayerIW& me, PlayerMoveType type, int target = 0) {
    return Wrap(Base(game, me, type, target));
}

// Keeps the order of game.Players, which VoteTarget relies on: with everyone alive, front() is
// player 2 for player 1 and player 1 for everybody else.
std::vector<int> LivingOthers(const IW_Game& game, int self) {
    std::vector<int> living;
    for (const PlayerIW& player : game.Players) {
        if (!player.IsDead && player.ID != self) living.push_back(player.ID);
    }
    return living;
}

// The night's votes gather on the first living player, so that verdicts come; he votes for the second.
int VoteTarget(const IW_Game& game, const PlayerIW& me, Random& chance) {
    // A result of 0 means that nobody else lives. LegalMove has already returned by then, so it
    // sends no vote for 0.
    const std::vector<int> living = LivingOthers(game, me.ID);
    if (living.empty()) return 0;
    return chance.Chance(0.9) ? living.front() : chance.Pick(living);
}

// One roll is held against rising limits, so a move that is not open to the speaker passes its
// share down. A roll of 0.1 shoots; without bullets it asks for a room, without Pelak911 it gives
// a challenge, and failing that it ends the talk. From 0.75 up he goes on talking.
AnyRecord SpeakersMove(const IW_Game& game, const PlayerIW& me, Random& chance) {
    const std::vector<int> others = LivingOthers(game, me.ID);
    const double roll = chance.NextDouble();
    // Shoot and Room911 go out with target 0, which only opens the choice. The target follows in a
    // second move, from the WaitForShooting and WaitForSetRoomTarget branches of LegalMove.
    if (roll < 0.25 && me.Bullets > 0) return Make(game, me, PlayerMoveType::Shoot);
    if (roll < 0.45 && me.Pelak911 > 0) return Make(game, me, PlayerMoveType::Room911);
    if (roll < 0.55 && !others.empty() && game.ChallengeManID == 0)
        return Make(game, me, PlayerMoveType::GiveChallenge, chance.Pick(others));
    if (roll < 0.75) return Make(game, me, PlayerMoveType::EndTalk);
    return {};
}

AnyRecord RoomMove(const IW_Game& game, const PlayerIW& me, Random& chance) {
    const PrivateRoomInfo& room = game.Room0900;
    if (me.ID != room.HostID && me.ID != room.GuestID) return {};
    const double roll = chance.NextDouble();
    // The server reads 1 as W, 2 as B and anything else as M. Once GuestSide is filled, by this
    // move or by the room's own timer, the question is closed.
    if (roll < 0.2 && me.ID == room.GuestID && (Is(me, "Kesler") || Is(me, "Khalaban")) && room.GuestSide.empty())
        return Make(game, me, PlayerMoveType::Side, chance.Next(1, 4));
    // Target 1 asks for a weapon, 2 gives one and any other number withdraws both. After an
    // exchange these rolls fall to EndRoom, so a roll of 0.3 then closes the room.
    if (roll < 0.5 && !room.WeaponExchanged) return Make(game, me, PlayerMoveType::ExchengeWeapon, chance.Next(1, 4));
    if (roll < 0.6) return Make(game, me, PlayerMoveType::EndRoom);
    return {};
}

}  // namespace

TableSetup Driver::Setup(Random& chance) {
    TableSetup setup;
    // Robots never act here; a few of them are there to be redealt. Nothing stands in for an idle player's vote, so
    // a table of idlers would talk for ever: most players here do play.
    const int robots = chance.Next(0, 3);
    for (int seat = 0; seat < PlayerCount; ++seat) {
        // Robots take the last seats. With two of them, seats 0 to 2 are Person, 3 to 7
        // SteadyPerson, and 8 and 9 Robot.
        const Occupant person = seat < 3 ? Occupant::Person : Occupant::SteadyPerson;
        setup.Seats.push_back(seat >= PlayerCount - robots ? Occupant::Robot : person);
    }
    setup.TimeLimit = 6h;
    return setup;
}

// The branches go from the flags that stop the whole table down to ordinary speech, and the first
// that holds decides. Their order matters where flags overlap, as Emergency and ShooterTargetID
// do.
AnyRecord Driver::LegalMove(const DrivenGame& driven, const std::string& player) {
    const IWServer& server = ServerOf(driven);
    const IW_Game& game = server.Table().Game;
    Random& chance = driven.Chance;
    const PlayerIW* found = PlayerByUser(game, player);
    if (!found || found->IsDead || game.EndGame) return {};
    const PlayerIW& me = *found;
    const std::vector<int> others = LivingOthers(game, me.ID);
    if (others.empty()) return {};
    const Waits& waits = server.Table().Waits;
    if (game.KIAS) {
        // With KIASWhithOutKhalaban all the living vote; otherwise the one numbered KIASWitheManID
        // answers alone.
        const bool answers = game.KIASWhithOutKhalaban || me.ID == game.KIASWitheManID;
        if (!answers || !chance.Chance(0.2)) return {};
        return Make(game, me, PlayerMoveType::KIAS, chance.Pick(others));
    }
    if (game.Voting) {
        // A second vote for the same player would take the first back.
        const int target = VoteTarget(game, me, chance);
        if (!chance.Chance(0.3) || std::ranges::find(me.Votes, target) != me.Votes.end()) return {};
        return Make(game, me, PlayerMoveType::Voting, target);
    }
    if (game.RaienhartNobat) {
        if (!Is(me, "Raienhart") || me.Abilities < 1 || !chance.Chance(0.3)) return {};
        static const std::vector<std::string> roles{"Doctor",   "Kertis",    "Partizan", "Kesler",
                                                    "Gashtapo", "MoshtariM", "MoshtariW"};
        IW_Move move = Base(game, me, PlayerMoveType::Raienhart, chance.Pick(others));
        move.RaienhartRole = chance.Pick(roles);
        return Wrap(move);
    }
    if (game.Emergency) {
        if (me.ID == game.ShooterTargetID && chance.Chance(0.2))
            return Make(game, me, PlayerMoveType::GuessDoctor, chance.Pick(others));
        // Being the Doctor is not enough: DoctorAsked is set after the will, and Emergency begins
        // before it. Target 2 saves, 1 does not.
        if (waits.DoctorAsked && Is(me, "Doctor") && me.Abilities > 0 && chance.Chance(0.3))
            return Make(game, me, PlayerMoveType::DoctorSave, chance.Next(1, 3));
        return {};
    }
    // Must stay below the Emergency branch, where the target is still set. Here it covers the
    // seconds between naming a target and the shot landing, when nobody has a move.
    if (game.ShooterTargetID != 0) return {};
    if (game.PrivateRoom) return RoomMove(game, me, chance);
    if (game.WaitForSetRoomTarget) {
        if (me.ID != game.Room0900.HostID || !chance.Chance(0.5)) return {};
        return Make(game, me, PlayerMoveType::Room911, chance.Pick(others));
    }
    if (game.WaitForShooting) {
        if (me.ID != game.ShooterID || !chance.Chance(0.5)) return {};
        return Make(game, me, PlayerMoveType::Shoot, chance.Pick(others));
    }
    if (!waits.InSpeech) return {};
    // Nobat keeps its value during a challenge, so InChallenge is what bars the turn's owner from
    // the speaker's moves while another talks. The challenged player can still end his talk below.
    if (me.UserID == game.Nobat && !game.InChallenge) return SpeakersMove(game, me, chance);
    if (game.CanGetEmojis && chance.Chance(0.05)) {
        IW_Move move = Base(game, me, PlayerMoveType::Emoji);
        // Starts at 2 because 1 is the first night's mark.
        move.EmojiID = chance.Next(2, EmojiPadSize + 1);
        return Wrap(move);
    }
    if (me.CanSpeak && chance.Chance(0.1)) return Make(game, me, PlayerMoveType::EndTalk);
    return {};
}

// Where the drawn case would be a proper move for this player at this moment, nothing is sent,
// since a legal move passed off as illegal would spoil the test.
AnyRecord Driver::IllegalMove(const DrivenGame& driven, const std::string& member) {
    const IWServer& server = ServerOf(driven);
    const IW_Game& game = server.Table().Game;
    Random& chance = driven.Chance;
    const PlayerIW* found = PlayerByUser(game, member);
    if (!found) {
        // A stranger or a spectator who moves for the first player.
        if (game.Players.empty()) return {};
        IW_Move move = Base(game, game.Players.front(), PlayerMoveType::EndTalk);
        move.UserID = member;
        return Wrap(move);
    }
    const PlayerIW& me = *found;
    const Waits& waits = server.Table().Waits;
    using enum PlayerMoveType;
    switch (chance.Next(8)) {
        case 0: {
            // Another's number, or a move with a type that does not exist.
            IW_Move move = Base(game, me, chance.Chance(0.5) ? EndTalk : static_cast<PlayerMoveType>(13));
            // The next number round the table: 3 becomes 4 and 10 becomes 1, so it is never his
            // own.
            move.ID = me.ID % PlayerCount + 1;
            return Wrap(move);
        }
        case 1: {
            // An emoji off the pad, or the first night's mark.
            IW_Move move = Base(game, me, Emoji);
            move.EmojiID = chance.Pick(std::vector{1, 0, -3, EmojiPadSize + 1});
            return Wrap(move);
        }
        case 2: {
            // A shot or a guest at himself, at a dead player or at nobody.
            int target = me.ID;
            for (const PlayerIW& player : game.Players) {
                if (player.IsDead && chance.Chance(0.5)) target = player.ID;
            }
            // With ten seats, 11 is nobody's number.
            return Make(game, me, chance.Chance(0.5) ? Shoot : Room911, chance.Chance(0.2) ? 11 : target);
        }
        case 3:
            // The Doctor's answer before he is asked, or from somebody else.
            if (waits.DoctorAsked && Is(me, "Doctor") && me.Abilities > 0 && !me.IsDead) return {};
            return Make(game, me, DoctorSave, 2);
        case 4:
            // A guess of the Doctor by anybody but the shot player.
            if (game.Emergency && me.ID == game.ShooterTargetID && !me.IsDead) return {};
            return Make(game, me, GuessDoctor, chance.Next(1, PlayerCount + 1));
        case 5:
            if (Is(me, "Raienhart") && me.Abilities > 0 && !me.IsDead) return {};
            return Make(game, me, Raienhart, chance.Next(1, PlayerCount + 1));
        case 6: {
            // A stale move.
            IW_Move move = Base(game, me, EndTalk);
            move.State = game.State + 1;
            return Wrap(move);
        }
        default:
            // Any move at all from the dead.
            if (!me.IsDead) return {};
            return Make(game, me, static_cast<PlayerMoveType>(chance.Next(0, 13)), chance.Next(0, PlayerCount + 1));
    }
}

// Covers Game alone. The waits and counters that Table keeps beside it do not show in the text.
std::string Driver::Fingerprint(const DrivenGame& driven) {
    return WriteJson(ServerOf(driven).Table().Game, Dialect::Plain);
}

}  // namespace pelmix::iw
