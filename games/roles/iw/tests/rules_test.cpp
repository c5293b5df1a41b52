/*
 * Calls the rules directly on a game built by hand, with no server, clock or messages. Apart from
 * the deal, the tests take a `Table` of ten roles, set the deaths, votes or shot they need, run
 * one rule and read the game back. A death is set through `Health` and takes effect in `Dead`,
 * which also looks for the end of the game, so everything that bears on the verdict must be in
 * place before it runs. Draws come from a seeded `Random`, so a run can be repeated.
 */
#include "games/roles/iw/rules.h"

#include <gmock/gmock.h>

#include <set>

namespace pelmix::iw {
namespace {

using testing::ElementsAre;

// Ten players dealt these roles, by number; the first is the Khalaban unless said otherwise.
IW_Game Table(const std::vector<std::string>& names) {
    // Players get numbers from 1 and ids "u1", "u2" and so on in the order of the names. State 3
    // is the second day.
    const std::vector<Role> roles = DefaultRoles();
    IW_Game game;
    game.State = 3;
    for (size_t i = 0; i < names.size(); ++i) {
        PlayerIW player;
        // The name must be one that `DefaultRoles` holds, since the result is used at once. A name
        // given twice finds the same role and copies it twice. Only the `Role` base is written.
        static_cast<Role&>(player) = *std::ranges::find(roles, names[i], [](const Role& r) { return r.Name.Str(); });
        player.ID = static_cast<int>(i) + 1;
        player.UserID = "u" + std::to_string(i + 1);
        game.Players.push_back(player);
    }
    return game;
}

// The numbers below refer to this order: 1 to 5 are W, 6 to 8 are B, and 9 and 10 belong to
// neither side until a weapon reaches them.
const std::vector<std::string> Standard = {"Khalaban", "Doctor",    "Kertis",   "Partizan", "Partizan",
                                           "Kesler",   "Raienhart", "Gashtapo", "Moshtari", "Moshtari"};

// Sets all the deaths and then runs `Dead` once. Going one by one, it could find an end that the
// whole group does not give.
void Kill(IW_Game& game, std::initializer_list<int> ids) {
    for (int id : ids) game.Players[id - 1].Health = 0;
    Dead(game);
}

// Nobody holds a bullet or a pass, and the manager has no weapon: only the living's sides decide.
void Disarm(IW_Game& game) {
    for (PlayerIW& player : game.Players) player.Bullets = player.Pelak911 = 0;
    game.ManagerWeaponCount = 0;
}

TEST(IWDeal, OnlyTenGamersAreDealtAndTheOrderOfRolesDependsOnTheDraw) {
    Random chance(1);
    for (size_t count : {2u, 9u, 11u}) {
        EXPECT_FALSE(Deal("r", std::vector<std::string>(count, "x"), chance)) << count;
    }
    std::vector<std::string> gamers;
    for (int i = 1; i <= 10; ++i) gamers.push_back("u" + std::to_string(i));
    // Seats stay in the order of the gamers, so "u4" is number 4 in each draw; only the roles
    // move. Each deal is joined into one string, and a single difference among five is enough.
    std::set<std::string> orders;
    for (int draw = 0; draw < 5; ++draw) {
        const IW_Game game = *Deal("r", gamers, chance);
        EXPECT_EQ(game.Players[3].UserID, "u4");
        EXPECT_EQ(game.Players[3].ID, 4);
        EXPECT_EQ(game.Nobat, "u1");
        EXPECT_TRUE(game.Players[0].CanSpeak);
        std::string order;
        for (const PlayerIW& player : game.Players) order += player.Name.Str() + ",";
        orders.insert(order);
        ASSERT_EQ(game.GashtaposID.size(), 2u);
        for (int id : game.GashtaposID) EXPECT_TRUE(IsB(game.Players[id - 1]));
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST(IWEndCheck, DecidesByTheLivingSidesOnceNoWeaponCanComeIntoPlay) {
    // An empty `win` means that the game goes on, perhaps to the final question. The rows have no
    // names, so the label lists the dead.
    struct Case {
        std::vector<int> dead;
        bool disarmed;
        std::string win;
        int kias;  // 1 Khalaban answers, 2 Moshtari answers, 3 the living vote.
    } cases[] = {
        {{7, 8, 6}, false, "W", 0},              // No B left: the Kesler counts for B.
        {{2, 3, 4, 5}, false, "B", 0},           // Only the Khalaban left for W.
        {{7, 9, 10, 2, 3, 4, 5}, true, "B", 0},  // The Khalaban alone against the Kesler and the Gashtapo.
        {{1, 9, 10, 2, 3, 4}, false, "", 0},     // Weapons and passes are left: the game goes on.
        {{1, 10, 2, 3, 4, 7, 8}, true, "", 2},   // Partizan, Kesler, Moshtari: one of each, the Moshtari answers.
        {{9, 10, 2, 3, 4, 7, 8}, true, "", 1},   // Khalaban, Partizan, Kesler: the Khalaban answers.
        {{1, 9, 10, 2, 3, 8, 7}, true, "", 3},   // Two Partizans and the Kesler, the Khalaban dead: they vote.
        {{9, 10, 2, 3, 7, 8}, true, "", 0},      // Four living, three W and one B: the votes go on.
        {{9, 10, 1, 3, 4, 5}, true, "B", 0},     // W and B even with no Moshtari.
    };
    for (const Case& c : cases) {
        IW_Game game = Table(Standard);
        // Comes before `Dead`, which decides the end: with weapons still in play the question
        // would not be put. The fifth row leaves 5, 6 and 9, one of each kind, and only a disarmed
        // table asks the Moshtari there.
        if (c.disarmed) Disarm(game);
        for (int id : c.dead) {
            game.Players[id - 1].Health = 0;
        }
        Dead(game);
        std::string label;
        for (int id : c.dead) label += std::to_string(id) + " ";
        EXPECT_EQ(game.WinSide, c.win) << label;
        EXPECT_EQ(game.EndGame, !c.win.empty()) << label;
        EXPECT_EQ(game.KIASWhithKhalaban, c.kias == 1) << label;
        EXPECT_EQ(game.KIASWhithMoshtari, c.kias == 2) << label;
        EXPECT_EQ(game.KIASWhithOutKhalaban, c.kias == 3) << label;
    }
}

TEST(IWEndCheck, TheKIASAnswerNamesTheLosingSide) {
    IW_Game game = Table(Standard);
    // The player named belongs to the losing side, so naming 7, who is B, gives the win to W. Each
    // answer ends its game, hence a fresh table every time.
    DecideBy(game, 7);
    EXPECT_EQ(game.WinSide, "W");
    game = Table(Standard);
    DecideBy(game, 6);
    EXPECT_EQ(game.WinSide, "W") << "the Kesler is B";
    game = Table(Standard);
    DecideBy(game, 4);
    EXPECT_EQ(game.WinSide, "B");
    game = Table(Standard);
    DecideBy(game, 9);
    EXPECT_TRUE(game.EndGame);
    EXPECT_EQ(game.WinSide, "") << "naming a Moshtari leaves no winner";
}

TEST(IWEndCheck, KIASVotesOfTheLivingDecideOnAMajorityOnly) {
    struct Case {
        std::vector<int> votes;
        int first, second;
    } cases[] = {
        {{4, 4}, 4, 4}, {{4, 5, 4}, 4, 4}, {{5, 6, 6}, 6, 6}, {{4, 5, 6}, 0, 0}, {{4}, 0, 0}, {{4, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        IW_Game game = Table(Standard);
        // Player 1 casts the first vote, player 2 the second, and so on. In {4, 5, 4} two votes
        // agree and 4 is returned; a single vote, or votes that all differ, give 0. Both counters
        // must read the same votes alike.
        for (size_t i = 0; i < c.votes.size(); ++i) game.Players[i].KIASVoteTargetID = c.votes[i];
        EXPECT_EQ(KIASFirstCount(game), c.first) << c.votes.size();
        EXPECT_EQ(KIASSecondCount(game), c.second) << c.votes.size();
    }
}

TEST(IWHeadShot, TheLastShooterOfASideWinsAndOneWithTeammatesLosesOnlyOnAKill) {
    IW_Game game = Table(Standard);
    Kill(game, {8});
    game.ShooterID = 7;
    CheckForHeadShootKhalaban(game);
    EXPECT_FALSE(game.EndGame) << "the Kesler is the Raienhart's teammate";

    game = Table(Standard);
    // With 8 and 6 gone the Raienhart is the last of B. The Khalaban's health is untouched here,
    // so the win comes from the shot itself and not from a kill.
    Kill(game, {8, 6});
    game.ShooterID = 7;
    CheckForHeadShootKhalaban(game);
    EXPECT_EQ(game.WinSide, "B") << "a lone B shooter wins even on the first shot";

    game = Table(Standard);
    game.ShooterID = 4;
    // `Dead` is not run after this, so the verdict can come only from the head shot rule.
    game.Players[0].Health = 0;
    CheckForHeadShootKhalaban(game);
    EXPECT_EQ(game.WinSide, "B") << "a W shooter with teammates who kills the Khalaban loses";

    game = Table(Standard);
    game.ShooterID = 4;
    // With the flag off, the same kill by the same shooter no longer decides the game.
    game.CanHeadShootW = false;
    game.Players[0].Health = 0;
    CheckForHeadShootKhalaban(game);
    EXPECT_FALSE(game.EndGame);
}

TEST(IWNight, AVerdictNeedsAStrictLeadOfHalfTheLivingAndTheKhalabanIsFirstOnlyMarked) {
    struct Case {
        std::vector<int> dead;
        std::vector<int> votesFor4, votesFor5;
        bool fourDies;
    } cases[] = {
        {{}, {1, 2, 3, 5, 6}, {4}, true},
        {{}, {1, 2, 3, 5}, {}, false},
        {{}, {1, 2, 3, 5, 6}, {1, 2, 3, 4, 6}, false},
        {{7, 8, 9, 10}, {1, 2, 3}, {}, true},
    };
    for (const Case& c : cases) {
        IW_Game game = Table(Standard);
        Kill(game, std::initializer_list<int>{});
        for (int id : c.dead) game.Players[id - 1].Health = 0;
        Dead(game);
        for (int id : c.votesFor4) game.Players[id - 1].Votes.push_back(4);
        for (int id : c.votesFor5) game.Players[id - 1].Votes.push_back(5);
        NightVerdict(game);
        EXPECT_EQ(game.Players[3].IsDead, c.fourDies) << c.votesFor4.size();
    }

    IW_Game game = Table(Standard);
    for (int voter : {2, 3, 4, 5, 6}) game.Players[voter - 1].Votes = {1};
    NightVerdict(game);
    EXPECT_FALSE(game.Players[0].IsDead);
    EXPECT_TRUE(game.VotedKhalaban);
    // The mark on the Khalaban outlives the reset for the new set, so the same five votes that
    // only marked him now kill him.
    ResetInfoForNewSet(game);
    for (int voter : {2, 3, 4, 5, 6}) game.Players[voter - 1].Votes = {1};
    NightVerdict(game);
    EXPECT_TRUE(game.Players[0].IsDead);
}

TEST(IWNight, TheRaienhartGuessesOnlyWhileHeHasGuessesAndARightOneKillsAtTheEnd) {
    IW_Game game = Table(Standard);
    PlayerIW& raienhart = game.Players[6];
    // Player 2 is the Doctor, so the guess is wrong. It still costs one of the Raienhart's guesses
    // and leaves no target.
    RaienhartGuess(game, raienhart, 2, "Kertis");
    EXPECT_EQ(raienhart.Abilities, 1);
    EXPECT_EQ(game.RaienhartGuessPlayerID, 0);
    // Player 9 has been given no weapon and his side is still "M", which makes this name the right
    // one. The guess is only recorded; the kill waits for the verdict.
    RaienhartGuess(game, raienhart, 9, "MoshtariM");
    EXPECT_EQ(raienhart.Abilities, 0);
    EXPECT_EQ(game.RaienhartGuessPlayerID, 9);
    EXPECT_TRUE(game.Raienhartedissucssful);
    NightVerdict(game);
    EXPECT_TRUE(game.Players[8].IsDead);
    EXPECT_EQ(game.RaienhartKilledID, 9);

    game = Table(Standard);
    game.Players[6].Abilities = 0;
    // The player is looked up again because the table was replaced, and the earlier reference
    // belonged to the old one.
    RaienhartGuess(game, game.Players[6], 3, "Kertis");
    EXPECT_EQ(game.RaienhartGuessPlayerID, 0) << "a guess with no guesses left changes nothing";
}

TEST(IWShot, AFirstShotOnlyWoundsTheKeslerAndTheKhalabanAndTheirSaveIsFree) {
    struct Case {
        int target;
        bool saved;
        bool dies;
        int doctorAbilities;
    } cases[] = {
        {4, false, true, 2}, {4, true, false, 1}, {6, false, false, 2}, {6, true, false, 2}, {1, true, false, 2},
    };
    for (const Case& c : cases) {
        IW_Game game = Table(Standard);
        game.ShooterID = 7;
        game.ShooterTargetID = c.target;
        game.DoctorSaved = c.saved;
        ResolveShot(game);
        EXPECT_EQ(game.Players[c.target - 1].IsDead, c.dies) << c.target;
        EXPECT_TRUE(game.Players[c.target - 1].Wounded);
        EXPECT_EQ(game.Players[1].Abilities, c.doctorAbilities) << c.target;
        EXPECT_EQ(game.ShooterTargetID, 0);
    }
    IW_Game game = Table(Standard);
    // A wound from an earlier shot is what makes this one deadly.
    game.Players[5].Wounded = true;
    game.ShooterTargetID = 6;
    ResolveSecondShot(game);
    EXPECT_TRUE(game.Players[5].IsDead);
}

TEST(IWExchange, WeaponsGoOnlyWhereTheRulesSendThem) {
    struct Case {
        int giver, receiver;
        Exchange result;
        std::string receiverSide;
        int stock;
    } cases[] = {
        {4, 1, Exchange::Made, "W", 0},    {6, 1, Exchange::Refused, "W", 1},  // The Kesler is B at heart.
        {6, 9, Exchange::Made, "MB", 0},   {4, 9, Exchange::Made, "MW", 0},
        {4, 6, Exchange::Made, "W", 1},    {2, 9, Exchange::Refused, "M", 1},  // An unarmed giver.
        {4, 5, Exchange::Refused, "W", 1}, {4, 4, Exchange::Refused, "W", 1},
    };
    for (const Case& c : cases) {
        IW_Game game = Table(Standard);
        game.Room0900.GiverWeaponID = c.giver;
        game.Room0900.ReceiverWeaponID = c.receiver;
        EXPECT_EQ(ExchengeWeapon(game), c.result) << c.giver << "->" << c.receiver;
        EXPECT_EQ(game.Players[c.receiver - 1].Side.Str(), c.receiverSide) << c.giver << "->" << c.receiver;
        EXPECT_EQ(game.ManagerWeaponCount, c.stock) << c.giver << "->" << c.receiver;
        // Numbers are not negative, so a sum of 0 means both were cleared, whatever the result
        // was.
        EXPECT_EQ(game.Room0900.GiverWeaponID + game.Room0900.ReceiverWeaponID, 0);
    }
    IW_Game game = Table(Standard);
    game.ManagerWeaponCount = 0;
    game.Room0900 = {.GiverWeaponID = 4, .ReceiverWeaponID = 9};
    EXPECT_EQ(ExchengeWeapon(game), Exchange::NoWeapon);
    EXPECT_EQ(game.Players[8].Side.Str(), "M");
}

TEST(IWInquiry, ReportsTwoDeathsAtATimeInEitherOrder) {
    IW_Game game = Table(Standard);
    Kill(game, {6});
    Random chance(3);
    // One death is not enough: an inquiry reports two, so nothing comes until the second.
    EXPECT_FALSE(NextInquiry(game, chance));
    Kill(game, {4});
    std::set<std::string> orders;
    for (int draw = 0; draw < 20; ++draw) {
        const InquiryInfo inquiry = *NextInquiry(game, chance);
        EXPECT_EQ(inquiry.Side1 + inquiry.Side2, "WW") << "a dead Kesler reads W";
        EXPECT_EQ(inquiry.ManagerWeapons, 3);
        EXPECT_EQ(inquiry.UsedWeapons, 0);
    }
    game.Players[0].Health = 0;
    game.Players[8].Health = 0;
    Dead(game);
    // Counts as the inquiry already made for the first two deaths, so the next one reports the
    // third and fourth: the Khalaban, "W", and a Moshtari, "M".
    game.Inquiries.push_back({});
    for (int draw = 0; draw < 20; ++draw) {
        const InquiryInfo inquiry = *NextInquiry(game, chance);
        orders.insert(inquiry.Side1 + inquiry.Side2);
    }
    EXPECT_THAT(orders, ElementsAre("MW", "WM")) << "the order of death is not told";
}

TEST(IWTurns, SpeakersGoRoundSkippingTheDeadAndTheRoomsAndTheNextDayOpensWithTheThirdLiving) {
    IW_Game game = Table(Standard);
    game.Nobat = game.TalkStarter = "u9";
    Kill(game, {10});
    game.ReportedPlayers = {1};
    // After 9 come the dead 10 and then 1, who has been in a room, so the floor goes to 2.
    EXPECT_EQ(NextSpeaker(game), "u2");
    game.Nobat = "u8";
    EXPECT_EQ(NextSpeaker(game), "u9") << "the day has come round";

    game.State = 5;
    game.TalkStarter = "u8";
    SetTalkerAlgoritm(game);
    EXPECT_EQ(game.TalkStarter, "u2") << "9, 1, 2: the dead 10 is not counted";
    game.State = 3;
    SetTalkerAlgoritm(game);
    // In state 3 the starter is player 1 whoever it was before; counting three on from "u2" would
    // have given "u5".
    EXPECT_EQ(game.TalkStarter, "u1");
}

}  // namespace
}  // namespace pelmix::iw
