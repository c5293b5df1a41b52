/*
 * Holds the rules of the game as plain functions over `IW_Game`, with no timing or sending.
 * `Judge` only decides whether a move may be taken; the functions that resolve shots, votes,
 * guesses and exchanges then change the game. Deaths go through one path: a function lowers
 * `Health` and calls `Dead`, which marks the dead, takes back their bullets and lets
 * `CheckEndGame` look for a winner or the final question. Sides are compared by `TrueSide`, while
 * views and inquiries use the dealt `Side`, and the two differ for the Kesler. Counters of one
 * round gather in the game until `ResetInfoForNewSet` clears them.
 */
#include "games/roles/iw/rules.h"

#include <algorithm>
#include <map>

namespace pelmix::iw {
namespace {

bool Contains(const std::string& side, char letter) {
    return side.find(letter) != std::string::npos;
}

// Null counts as not living, so the result of a failed lookup can be passed straight in.
bool Living(const PlayerIW* player) {
    return player && !player->IsDead;
}

// A player named by a move: somebody alive other than `self`.
bool LivingOther(const IW_Game& game, int target, int self) {
    return target != self && Living(PlayerByNumber(game, target));
}

// Gives the index in `Players`, not the player's number, and -1 for an unknown user.
int Place(const IW_Game& game, const std::string& userId) {
    for (size_t i = 0; i < game.Players.size(); ++i) {
        if (game.Players[i].UserID == userId) return static_cast<int>(i);
    }
    return -1;
}

// Collects the final answers of the living, leaving out 0, which means not answered yet. Sorting
// puts equal answers side by side, and both counts below rely on that.
void KIASAnswerOrVote(const IW_Game& game, std::vector<int>& entries) {
    for (const PlayerIW& player : game.Players) {
        if (!player.IsDead && player.KIASVoteTargetID != 0) entries.push_back(player.KIASVoteTargetID);
    }
    std::ranges::sort(entries);
}

}  // namespace

// The deck must hold exactly `PlayerCount` roles, because `Deal` indexes it by seat. Each role
// starts with one health, so a single loss is deadly.
std::vector<Role> DefaultRoles() {
    auto role = [](const char* name, const char* side, bool armed, int bullets, int abilities) {
        return Role{.Name = name,
                    .Side = side,
                    .Health = 1,
                    .Mosalah = armed,
                    .Bullets = bullets,
                    .Abilities = abilities,
                    .Pelak911 = 1};
    };
    return {
        role("Khalaban", "W", false, 0, 0), role("Doctor", "W", false, 0, 2),  role("Kertis", "W", true, 1, 0),
        role("Partizan", "W", true, 1, 0),  role("Partizan", "W", true, 1, 0), role("Kesler", "W", true, 1, 0),
        role("Raienhart", "B", true, 1, 2), role("Gashtapo", "B", true, 1, 0), role("Moshtari", "M", false, 0, 0),
        role("Moshtari", "M", false, 0, 0),
    };
}

// Shuffles by giving each role a random key and sorting by the keys; the gamers keep their order,
// so the first gamer is number 1 whatever he is dealt.
std::optional<IW_Game> Deal(const std::string& roomId, const std::vector<std::string>& gamers, Random& chance) {
    if (gamers.size() != PlayerCount) return std::nullopt;
    std::vector<std::pair<std::string, Role>> keyed;
    for (Role& role : DefaultRoles()) keyed.emplace_back(chance.NextGuid(), std::move(role));
    std::ranges::stable_sort(keyed, {}, &std::pair<std::string, Role>::first);

    IW_Game game;
    game.RoomID = roomId;
    game.State = 1;
    for (int i = 0; i < PlayerCount; ++i) {
        PlayerIW player;
        // Copies only the role part of the player; the user and the number are filled in after it.
        static_cast<Role&>(player) = keyed[i].second;
        player.UserID = gamers[i];
        player.ID = i + 1;
        if (Is(player, "Gashtapo") || Is(player, "Raienhart")) game.GashtaposID.push_back(player.ID);
        game.Players.push_back(std::move(player));
    }
    game.Nobat = game.TalkStarter = gamers.front();
    game.NewTime = true;
    SetTalkerInfo(game, game.Nobat);
    return game;
}

bool Is(const PlayerIW& player, std::string_view name) {
    return std::string_view(player.Name) == name;
}

// The Kesler is dealt "W" but plays for B, so anything that decides a winner has to ask here
// rather than read `Side`.
std::string TrueSide(const PlayerIW& player) {
    if (Is(player, "Kesler")) return "B";
    return player.Side;
}

// Searching for the letter also counts an armed Moshtari: "MW" is W here, "MB" is B, and a plain
// "M" is neither.
bool IsW(const PlayerIW& player) {
    return Contains(TrueSide(player), 'W');
}

bool IsB(const PlayerIW& player) {
    return Contains(TrueSide(player), 'B');
}

// Reads the dealt side and wants exactly "B", so neither the Kesler ("W") nor a Moshtari turned
// "MB" passes.
bool SeesGashtapos(const PlayerIW& player) {
    return player.Side == "B" || Is(player, "Raienhart") || Is(player, "Gashtapo");
}

// Relies on `Players` staying in the order of the deal, where number n sits at index n - 1.
// Numbers outside the range, 0 among them, give null, which callers use as "nobody".
PlayerIW* PlayerByNumber(IW_Game& game, int id) {
    return id >= 1 && id <= static_cast<int>(game.Players.size()) ? &game.Players[id - 1] : nullptr;
}

const PlayerIW* PlayerByNumber(const IW_Game& game, int id) {
    // The cast is harmless because the other overload only looks up and the result is const again.
    return PlayerByNumber(const_cast<IW_Game&>(game), id);
}

PlayerIW* PlayerByUser(IW_Game& game, const std::string& userId) {
    const int place = Place(game, userId);
    return place < 0 ? nullptr : &game.Players[place];
}

const PlayerIW* PlayerByUser(const IW_Game& game, const std::string& userId) {
    return PlayerByUser(const_cast<IW_Game&>(game), userId);
}

PlayerIW* LivingByName(IW_Game& game, std::string_view name) {
    for (PlayerIW& player : game.Players) {
        if (!player.IsDead && Is(player, name)) return &player;
    }
    return nullptr;
}

int LivingCount(const IW_Game& game) {
    return static_cast<int>(std::ranges::count(game.Players, false, &PlayerIW::IsDead));
}

// Gives the floor to one player and takes it from the rest; an empty or unknown name silences
// everybody. Listening is restored for all.
void SetTalkerInfo(IW_Game& game, const std::string& talker) {
    for (PlayerIW& player : game.Players) {
        player.CanSpeak = false;
        player.CanListen = true;
    }
    if (PlayerIW* player = talker.empty() ? nullptr : PlayerByUser(game, talker)) player->CanSpeak = true;
}

// Clears what is counted per round. `TotalRoomsUsed` is left alone because the inquiries report it
// for the whole game.
void ResetInfoForNewSet(IW_Game& game) {
    game.UsedWeaponCount = 0;
    game.UsedPelak911Count = 0;
    game.ReportedPlayers.clear();
    for (PlayerIW& player : game.Players) {
        player.CanChallenge = true;
        player.Votes.clear();
    }
    game.Votes.assign(PlayerCount, 0);
    game.VotingStarter.clear();
}

// Turns lost health into death, once per player: those already dead are skipped, so it can be
// called after any change. Bullets of the dead return to the manager's stock, which keeps the
// weapon total in `NextInquiry` right. Players who die in the same call are listed in seat order.
void Dead(IW_Game& game) {
    for (PlayerIW& player : game.Players) {
        if (player.Health > 0 || player.IsDead) continue;
        player.IsDead = true;
        game.DeadedMansID.push_back(player.ID);
        game.ManagerWeaponCount += player.Bullets;
        player.Bullets = 0;
        player.Pelak911 = 0;
    }
    CheckEndGame(game);
}

// Runs after each call of `Dead` and leaves a decided game as it is, so a winner set earlier
// stands. It either names a winner, flags the kind of final question for the last three, or
// changes nothing.
void CheckEndGame(IW_Game& game) {
    if (game.EndGame) return;
    auto decide = [&](const char* side) {
        game.WinSide = side;
        game.EndGame = true;
    };
    int w = 0, b = 0, m = 0, wWithoutKhalaban = 0, weapons = game.ManagerWeaponCount;
    bool canArm = false;
    for (const PlayerIW& player : game.Players) {
        // Stands before the check for the dead, but `Dead` has already set both values to 0 for
        // them, so in effect only the living count.
        if (player.Pelak911 > 0 || player.Bullets > 0) canArm = true;
        if (player.IsDead) continue;
        weapons += player.Bullets;
        const std::string side = TrueSide(player);
        w += Contains(side, 'W');
        b += Contains(side, 'B');
        m += side == "M";
        wWithoutKhalaban += Contains(side, 'W') && !Is(player, "Khalaban");
    }
    if (b == 0) return decide("W");
    // The Khalaban alone does not keep his side in the game: with no other living W, B has won.
    if (wWithoutKhalaban == 0) return decide("B");
    // While a bullet or some stock is left and somebody can still shoot or open a room, the
    // balance can change, so numbers alone decide nothing yet.
    if (weapons > 0 && canArm) return;
    // With no weapons left B wins on equal numbers: 2 against 2 ends the game. One W, one B and
    // one unarmed Moshtari is the exception and goes on to the final question.
    if (w < b || (w == b && !(w == 1 && b == 1 && m == 1))) return decide("B");
    if (LivingCount(game) != 3) return;
    PlayerIW* khalaban = LivingByName(game, "Khalaban");
    if (khalaban) {
        game.KIASWhithKhalaban = true;
        game.KIASWitheManID = khalaban->ID;
    } else if (m == 1) {
        game.KIASWhithMoshtari = true;
        game.KIASWitheManID = LivingByName(game, "Moshtari")->ID;
    } else {
        game.KIASWhithOutKhalaban = true;
    }
}

// Settles a deadly shot at the Khalaban. It needs `ShooterID` still set and the target's health
// already lowered, and it must come before `Dead`, whose `CheckEndGame` could otherwise decide
// first. Shooters of neither side, or of a side whose `CanHeadShoot` flag is off, decide nothing.
void CheckForHeadShootKhalaban(IW_Game& game) {
    const PlayerIW* shooter = PlayerByNumber(game, game.ShooterID);
    if (!shooter) return;
    const std::string side = TrueSide(*shooter);
    const bool w = Contains(side, 'W'), b = Contains(side, 'B');
    if ((!w && !b) || (w && !game.CanHeadShootW) || (b && !game.CanHeadShootB)) return;
    // The last letter is the side for "W" and "B" as well as for "MW" and "MB".
    const char letter = side.back();
    const PlayerIW* khalaban = nullptr;
    bool teammate = false;
    for (const PlayerIW& player : game.Players) {
        // The Khalaban is looked up dead or alive and is not counted as the shooter's teammate.
        if (Is(player, "Khalaban"))
            khalaban = &player;
        else if (!player.IsDead && player.ID != shooter->ID && Contains(TrueSide(player), letter))
            teammate = true;
    }
    if (teammate && khalaban && khalaban->Health > 0) return;
    // With a teammate left he has killed the key player and his side loses; alone, he wins the game for it.
    const bool wWins = teammate ? !w : w;
    game.EndGame = true;
    game.WinSide = wWins ? "W" : "B";
}

// Ends the game on the final answer: naming a W gives the win to B, and naming a B gives it to W.
// An unarmed Moshtari or an unknown number leaves `WinSide` as it was.
void DecideBy(IW_Game& game, int target) {
    game.EndGame = true;
    game.KIASTarget = target;
    const PlayerIW* named = PlayerByNumber(game, target);
    if (named && IsW(*named))
        game.WinSide = "B";
    else if (named && IsB(*named))
        game.WinSide = "W";
}

// A player already dead, or one who leaves after the end, is only marked as gone. Otherwise he
// dies by the usual path, which may already decide the game.
void Leave(IW_Game& game, const std::string& userId) {
    PlayerIW* player = PlayerByUser(game, userId);
    if (!player) return;
    player->ExitInGame = true;
    if (player->IsDead || game.EndGame) return;
    player->Health = 0;
    Dead(game);
    // Overrides whatever `CheckEndGame` has just decided: when the Khalaban walks out, B wins.
    if (Is(*player, "Khalaban")) {
        game.WinSide = "B";
        game.EndGame = true;
        return;
    }
    if (IsW(*player)) {
        // The leaver is dead by now, so this counts the W players who remain. With exactly two
        // left, W's shot at the Khalaban no longer decides the game.
        const auto otherW = std::ranges::count_if(game.Players, [&](const PlayerIW& p) { return !p.IsDead && IsW(p); });
        if (otherW == 2) game.CanHeadShootW = false;
    }
    if (game.DeadedMansID.size() >= PlayerCount) {
        game.WinSide = "0";
        game.EndGame = true;
    }
}

// Walks round the table from the current speaker, passing over the dead and the reported. Getting
// `TalkStarter` back means the round is complete: with the starter in seat 1, seat 9 speaking and
// seat 10 dead, the answer is seat 1.
std::string NextSpeaker(const IW_Game& game) {
    const int count = static_cast<int>(game.Players.size());
    int place = Place(game, game.Nobat);
    if (place < 0 || count == 0) return game.TalkStarter;
    for (int step = 0; step < count; ++step) {
        place = (place + 1) % count;
        const PlayerIW& player = game.Players[place];
        if (player.UserID == game.TalkStarter) break;
        if (!player.IsDead && std::ranges::find(game.ReportedPlayers, player.ID) == game.ReportedPlayers.end())
            return player.UserID;
    }
    return game.TalkStarter;
}

// State 3 starts from the first seat. Later days move the start to the third living player after
// the old one: from seat 1 with seat 3 dead, seats 2, 4 and 5 are met, so seat 5 starts.
void SetTalkerAlgoritm(IW_Game& game) {
    const int count = static_cast<int>(game.Players.size());
    if (count == 0) return;
    if (game.State == 3) {
        game.TalkStarter = game.Players.front().UserID;
        return;
    }
    int place = std::max(Place(game, game.TalkStarter), 0);
    // Three full rounds are enough to meet a living player three times even if only one is left.
    // With nobody alive the starter stays.
    for (int met = 0, step = 0; step < 3 * count; ++step) {
        place = (place + 1) % count;
        if (!game.Players[place].IsDead && ++met == 3) {
            game.TalkStarter = game.Players[place].UserID;
            return;
        }
    }
}

// Pairs player numbers with lists of user IDs: first the Kesler, the Khalaban and the Doctor with
// the Kertis, then the Kesler again with the Gashtapo and the Raienhart. The default deck gives
// four marks, each group in seat order.
std::vector<Mark> FirstNightMarks(const IW_Game& game) {
    std::vector<std::string> kertis, gashtapos;
    for (const PlayerIW& player : game.Players) {
        if (Is(player, "Kertis")) kertis.push_back(player.UserID);
        if (Is(player, "Gashtapo") || Is(player, "Raienhart")) gashtapos.push_back(player.UserID);
    }
    std::vector<Mark> marks;
    for (const PlayerIW& player : game.Players) {
        if (Is(player, "Kesler") || Is(player, "Khalaban") || Is(player, "Doctor"))
            marks.push_back({player.ID, kertis});
    }
    for (const PlayerIW& player : game.Players) {
        if (Is(player, "Kesler")) marks.push_back({player.ID, gashtapos});
    }
    return marks;
}

// Counts the votes of the living, then carries out the vote and after it the Raienhart's guess.
// That order also fixes the order in `DeadedMansID`, from which the inquiries take their pairs.
// Counts are added to `Votes`, so it has to be zeroed beforehand.
void NightVerdict(IW_Game& game) {
    for (const PlayerIW& player : game.Players) {
        if (player.IsDead) continue;
        for (int target : player.Votes) {
            if (target >= 1 && target <= PlayerCount) ++game.Votes[target - 1];
        }
    }
    std::vector<int> sorted = game.Votes;
    std::ranges::sort(sorted, std::greater());
    // Half of the living, rounded down: with three dead, 7 / 2 gives 3.
    const int needed = (PlayerCount - static_cast<int>(game.DeadedMansID.size())) / 2;
    // A tie at the top puts nobody out. Because the top count is unique, searching for it in the
    // unsorted votes finds the right seat.
    if (sorted[0] != sorted[1] && sorted[0] >= needed) {
        PlayerIW& out = game.Players[std::ranges::find(game.Votes, sorted[0]) - game.Votes.begin()];
        // The first vote against the Khalaban only uses up his protection; the next one costs him
        // health like anybody else.
        if (Is(out, "Khalaban") && !game.VotedKhalaban) {
            game.VotedKhalaban = true;
        } else {
            --out.Health;
            Dead(game);
        }
    }
    // If the vote has already killed the guessed player, his health drops further but `Dead` skips
    // him, so he is not listed twice.
    if (PlayerIW* guessed = PlayerByNumber(game, game.RaienhartGuessPlayerID)) {
        game.RaienhartKilledID = guessed->ID;
        --guessed->Health;
        Dead(game);
    }
    game.RaienhartGuessPlayerID = 0;
}

// Each inquiry covers the next two dead: after one stored inquiry, four dead are needed and the
// third and fourth are shown. The game is not changed here, so the caller must store the result or
// the same pair comes again.
std::optional<InquiryInfo> NextInquiry(const IW_Game& game, Random& chance) {
    const size_t k = game.Inquiries.size();
    if (game.DeadedMansID.size() < 2 * k + 2) return std::nullopt;
    auto shown = [&](size_t at) {
        const PlayerIW* dead = PlayerByNumber(game, game.DeadedMansID[at]);
        // Shows the side as dealt, so a dead Kesler reads "W", while a Moshtari who was armed
        // reads "MW" or "MB".
        return dead ? dead->Side.Str() : std::string();
    };
    InquiryInfo inquiry{.Side1 = shown(2 * k), .Side2 = shown(2 * k + 1)};
    // The order of death would tell who was who.
    if (chance.Chance(0.5)) std::swap(inquiry.Side1, inquiry.Side2);
    int bullets = 0;
    for (const PlayerIW& player : game.Players) bullets += player.Bullets;
    // Bullets neither held by players nor in the stock must have been fired. Those of the dead are
    // in the stock.
    inquiry.UsedWeapons = AllWeapons - bullets - game.ManagerWeaponCount;
    inquiry.ManagerWeapons = game.ManagerWeaponCount;
    inquiry.UsedPelak911s = game.TotalRoomsUsed;
    return inquiry;
}

// Applies a shot that the Doctor could answer. The Kesler and the Khalaban lose no health by it,
// and a save on them costs the Doctor nothing; for others a save spends one ability. The target is
// marked wounded in each case, so `Wounded` does not tell which of these happened.
void ResolveShot(IW_Game& game) {
    game.Emergency = false;
    if (PlayerIW* target = PlayerByNumber(game, game.ShooterTargetID)) {
        const bool keyPlayer = Is(*target, "Kesler") || Is(*target, "Khalaban");
        if (game.DoctorSaved) {
            PlayerIW* doctor = nullptr;
            for (PlayerIW& player : game.Players) {
                if (!doctor && Is(player, "Doctor")) doctor = &player;
            }
            if (!keyPlayer && doctor) --doctor->Abilities;
        } else if (!keyPlayer) {
            --target->Health;
        }
        target->Wounded = true;
    }
    Dead(game);
    // Must be cleared with the shot, or the next target would count as saved too.
    game.DoctorSaved = false;
    game.ShooterID = game.ShooterTargetID = 0;
}

// Here neither a save nor a key role protects the target.
void ResolveSecondShot(IW_Game& game) {
    if (PlayerIW* target = PlayerByNumber(game, game.ShooterTargetID)) {
        --target->Health;
        // Comes after the loss of health, which the check reads, and before `ShooterID` is
        // cleared, which it needs.
        if (Is(*target, "Khalaban")) CheckForHeadShootKhalaban(game);
    }
    Dead(game);
    game.ShooterID = game.ShooterTargetID = 0;
    game.Emergency = false;
}

// Each guess costs an ability, and a right one takes the rest, so no further guess follows. The
// hit is only noted here; `NightVerdict` takes the health.
void RaienhartGuess(IW_Game& game, PlayerIW& raienhart, int target, const std::string& role) {
    const PlayerIW* guessed = PlayerByNumber(game, target);
    if (!guessed || raienhart.Abilities < 1) return;
    --raienhart.Abilities;
    game.RaienhartEnded = true;
    const std::string& side = guessed->Side;
    // A Moshtari can also be guessed with his state as the last letter: a name containing
    // "Moshtari" and ending in W fits side "MW", and one ending in M fits an unarmed "M".
    const bool moshtari = role.find("Moshtari") != std::string::npos && Is(*guessed, "Moshtari") &&
                          ((side == "M" && role.ends_with('M')) || (side == "MW" && role.ends_with('W')));
    if (Is(*guessed, role) || moshtari) {
        raienhart.Abilities = 0;
        game.Raienhartedissucssful = true;
        game.RaienhartGuessPlayerID = target;
    }
}

// Does more than check: a permitted exchange arms the receiver at once if there is stock. With
// none it still returns true and changes nothing, which lets `ExchengeWeapon` tell an empty stock
// from a refusal.
bool CheckExchangePossible(IW_Game& game) {
    PlayerIW* giver = PlayerByNumber(game, game.Room0900.GiverWeaponID);
    PlayerIW* receiver = PlayerByNumber(game, game.Room0900.ReceiverWeaponID);
    if (!giver || !receiver || !giver->Mosalah) return false;
    if ((receiver->Mosalah || receiver->Bullets > 0) && !Is(*receiver, "Kesler")) return false;
    const std::string giverSide = TrueSide(*giver);
    const bool stock = game.ManagerWeaponCount > 0;
    if (Is(*receiver, "Khalaban")) {
        // He takes a weapon only from a true W and only once in the game, so a Kesler's offer is
        // refused although his dealt side is "W".
        if (giverSide != "W" || game.KhalabanGetedWeapon) return false;
        if (stock) {
            receiver->Bullets = 1;
            game.KhalabanGetedWeapon = true;
        }
        return true;
    }
    if (Is(*receiver, "Moshtari")) {
        if (receiver->Side != "M") return false;
        if (stock) {
            receiver->Bullets = 1;
            // The giver's true side decides whom the Moshtari joins: armed by the Kesler he
            // becomes "MB".
            receiver->Side = giverSide == "B" ? "MB" : "MW";
        }
        return true;
    }
    // The Kesler passes without getting a bullet, so a true W giver sees an ordinary success.
    return Is(*receiver, "Kesler") && giverSide == "W";
}

// Settles the exchange asked for in the room. The outcome is read from the stock before it is
// reduced, and an exchange with the Kesler takes nothing from it. Both numbers are cleared in the
// end, so a refused pair does not linger.
Exchange ExchengeWeapon(IW_Game& game) {
    PrivateRoomInfo& room = game.Room0900;
    const bool kesler = [&] {
        const PlayerIW* receiver = PlayerByNumber(game, room.ReceiverWeaponID);
        return receiver && Is(*receiver, "Kesler");
    }();
    Exchange result = Exchange::Refused;
    if (CheckExchangePossible(game)) {
        result = game.ManagerWeaponCount > 0 ? Exchange::Made : Exchange::NoWeapon;
        if (result == Exchange::Made) {
            room.WeaponExchanged = true;
            if (!kesler) --game.ManagerWeaponCount;
        }
    }
    room.GiverWeaponID = room.ReceiverWeaponID = 0;
    return result;
}

// Returns the agreed target, or 0 without agreement. Of three sorted answers the middle one
// belongs to any matching pair: 4, 7, 7 gives 7, while 2, 4, 7 gives 0.
int KIASFirstCount(const IW_Game& game) {
    std::vector<int> entries;
    KIASAnswerOrVote(game, entries);
    if (entries.size() == 2 && entries[0] == entries[1]) return entries[0];
    if (entries.size() == 3 && (entries[0] == entries[1] || entries[1] == entries[2])) return entries[1];
    return 0;
}

int KIASSecondCount(const IW_Game& game) {
    std::vector<int> entries;
    KIASAnswerOrVote(game, entries);
    if (entries.size() >= 2 && entries[0] == entries[1]) return entries[0];
    if (entries.size() == 3 && entries[2] == entries[1]) return entries[2];
    return 0;
}

// The lowest-numbered living player who is neither Khalaban nor Moshtari, or 0 if there is none.
int KIASDefaultAnswer(const IW_Game& game) {
    for (const PlayerIW& player : game.Players) {
        if (!player.IsDead && !Is(player, "Khalaban") && !Is(player, "Moshtari")) return player.ID;
    }
    return 0;
}

// Decides without changing anything, from general checks to those of the move's type. The sender
// must be alive and must match both the user and the number in the move. `Resend` mostly answers
// moves that no longer fit the current phase; `Ignore` mostly answers those that the sender had no
// right to make.
Verdict Judge(const IW_Game& game, const IW_Move& move, const std::string& senderId, const Waits& waits) {
    using enum PlayerMoveType;
    const PlayerIW* sender = PlayerByUser(game, senderId);
    if (!sender || sender->IsDead || move.UserID != senderId || move.ID != sender->ID) return Verdict::Ignore;
    // The type arrives as a number from the client, so it may lie outside the enum.
    if (move.Type < Room911 || move.Type > EndRoom) return Verdict::Ignore;
    // Another state means that the sender acted on an old view.
    if (move.State != game.State) return Verdict::Resend;
    // While a host or a shooter still has to name his target, a move without one is dropped, so a
    // repeated announcement does not start anew.
    if (move.TargetID == 0 && (game.WaitForSetRoomTarget || game.WaitForShooting)) return Verdict::Ignore;

    const bool shot = game.Emergency || game.ShooterTargetID != 0;
    // During a challenge the player whose turn it is cannot open a room, announce a shot or give
    // another challenge.
    const bool speaker = sender->UserID == game.Nobat && !game.InChallenge;
    const bool targetOk = LivingOther(game, move.TargetID, sender->ID);
    auto when = [](bool ok, Verdict otherwise = Verdict::Resend) { return ok ? Verdict::Take : otherwise; };
    const PrivateRoomInfo& room = game.Room0900;
    const bool member = sender->ID == room.HostID || sender->ID == room.GuestID;
    switch (move.Type) {
        case Room911:
            if (game.PrivateRoom || shot) return Verdict::Resend;
            if (move.TargetID != 0) {
                if (!game.WaitForSetRoomTarget || room.HostID != sender->ID) return Verdict::Ignore;
                return when(targetOk);
            }
            // Opening needs a room of his own left and fewer than two used in this round: a count
            // of 0 or 1 passes, 2 does not.
            return when(waits.InSpeech && speaker && sender->Pelak911 >= 1 && game.UsedPelak911Count <= 1 &&
                        !game.WaitForShooting && !game.WaitForSetRoomTarget);
        case Shoot:
            if (game.PrivateRoom || shot) return Verdict::Resend;
            if (move.TargetID != 0) {
                if (!game.WaitForShooting || game.ShooterID != sender->ID) return Verdict::Ignore;
                return when(targetOk);
            }
            return when(waits.InSpeech && speaker && sender->Bullets >= 1 && game.UsedWeaponCount <= 1);
        // `targetOk` is tested before `target` is read, as it is false for a number with no
        // player.
        case GiveChallenge: {
            const PlayerIW* target = PlayerByNumber(game, move.TargetID);
            return when(!shot && !game.WaitForShooting && !game.WaitForSetRoomTarget && !game.PrivateRoom &&
                        waits.InSpeech && speaker && game.ChallengeManID == 0 && targetOk && target->CanChallenge);
        }
        case Raienhart:
            if (!game.RaienhartNobat) return Verdict::Resend;
            return when(
                Is(*sender, "Raienhart") && sender->Abilities >= 1 && move.RaienhartRole != "Khalaban" && targetOk,
                Verdict::Ignore);
        case Emoji:
            return when(!shot && !game.WaitForShooting && !game.WaitForSetRoomTarget && !game.PrivateRoom &&
                            waits.InSpeech && game.CanGetEmojis && move.EmojiID >= 2 && move.EmojiID <= EmojiPadSize,
                        Verdict::Ignore);
        case GuessDoctor:
            if (!game.Emergency) return Verdict::Resend;
            // The wounded names any living player, himself too: a wounded Doctor may name himself.
            return when(sender->ID == game.ShooterTargetID && Living(PlayerByNumber(game, move.TargetID)),
                        Verdict::Ignore);
        case DoctorSave:
            if (!game.Emergency) return Verdict::Resend;
            return when(waits.DoctorAsked && Is(*sender, "Doctor") && sender->Abilities >= 1, Verdict::Ignore);
        case ExchengeWeapon:
            if (!game.PrivateRoom) return Verdict::Resend;
            return when(
                member && !room.WeaponExchanged && !room.CanNotExchanged && move.TargetID >= 1 && move.TargetID <= 3,
                Verdict::Ignore);
        case Side:
            if (!game.PrivateRoom) return Verdict::Resend;
            // Only a guest may state a side, and once per room, since a filled `GuestSide` blocks
            // the second.
            return when((Is(*sender, "Kesler") || Is(*sender, "Khalaban")) && sender->ID == room.GuestID &&
                            room.GuestSide.empty() && move.TargetID >= 1 && move.TargetID <= 3,
                        Verdict::Ignore);
        case Voting: return when(game.Voting && targetOk);
        case KIAS:
            if (!game.KIAS) return Verdict::Resend;
            // With a living Khalaban or an unarmed Moshtari among the last three, one chosen
            // player answers alone; otherwise each of the living may.
            if (game.KIASWhithKhalaban || game.KIASWhithMoshtari) {
                return when(sender->ID == game.KIASWitheManID && targetOk, Verdict::Ignore);
            }
            return when(targetOk);
        // Odd states are days; whoever has the floor may end his speech, also within a challenge,
        // because `CanSpeak` is asked and not `Nobat`.
        case EndTalk:
            return when(sender->CanSpeak && game.State % 2 == 1 && waits.InSpeech && !shot && !game.PrivateRoom &&
                        !game.KIAS);
        case EndRoom: return when(game.PrivateRoom && member);
    }
    return Verdict::Ignore;
}

// Winners first, then losers, by true side: the Kesler wins with B, a Moshtari "MW" with W, and an
// unarmed one is among the losers. Without a winner both lists are empty.
std::pair<std::vector<std::string>, std::vector<std::string>> Result(const IW_Game& game) {
    std::pair<std::vector<std::string>, std::vector<std::string>> result;
    if (game.WinSide.empty() || game.WinSide == "0") return result;
    for (const PlayerIW& player : game.Players) {
        (TrueSide(player).find(game.WinSide) != std::string::npos ? result.first : result.second)
            .push_back(player.UserID);
    }
    return result;
}

}  // namespace pelmix::iw
