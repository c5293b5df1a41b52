// The quiz as the random-play harness plays it.
#pragma once

#include <memory>

#include "games/quiz/server.h"
#include "platform/json/json.h"
#include "protocol/game_types.h"
#include "testing/games/random_play.h"

namespace pelmix::quiz {

// A bank small enough for a game to run out of questions, with questions of two, three and four options.
inline std::shared_ptr<const CSVParser> HarnessBank() {
    // Parsed once with a fixed seed and then shared, so the options stand in the same order in
    // every game. It holds six questions, none of them of the genre Entertainment.
    static const std::shared_ptr<const CSVParser> bank = [] {
        auto made = std::make_shared<CSVParser>();
        Random chance(7);
        made->LoadFromText(
            "category,number,question,answer,wrong1,wrong2,wrong3\n"
            "History,1,q1,a,b,c,d\n"
            "History,2,q2,a,b,,\n"
            "Sport,3,q3,a,b,c,\n"
            "General,4,q4,a,b,c,d\n"
            "General,5,q5,a,b,c,d\n"
            "Geography,6,q6,a,b,c,d\n",
            chance);
        return made;
    }();
    return bank;
}

// Plays the quiz for the harness. It reads the server's own record rather than a player's view, so
// it can tell which requests are allowed at this moment.
class Driver : public GameDriver {
public:
    GameServerEntry Entry() const override {
        GameServerEntry entry = ServerEntry();
        // Only the making of the server is replaced, so that it uses the small bank; the rest of
        // the entry stays as in the real game.
        entry.Create = [](const GameContent&) { return std::make_unique<QuizServer>(HarnessBank()); };
        return entry;
    }

    TableSetup Setup(Random& chance) override {
        using enum GeneralKnowledgeTopics;
        TableSetup setup;
        // The upper end is left out, so this gives -1 to 7: `Settings::Of` raises -1 and 0 to 1,
        // and 7 is more than the bank holds.
        setup.Room.IntList = {chance.Next(-1, 8)};
        const GeneralKnowledgeTopics genres[] = {History, Sports, GeneralKnowledge, Geography, Entertainment};
        // The list may be empty, may name a genre twice and may hold one without questions.
        for (int n = chance.Next(4); n > 0; --n) setup.Room.GenerList.push_back(chance.Pick(genres));
        for (int seat = chance.Next(2, 5); seat > 0; --seat) {
            // The first seat is always a person, because the list is still empty when it is
            // chosen; each later one is a robot about three times in ten.
            setup.Seats.push_back(setup.Seats.size() > 0 && chance.Chance(0.3) ? Occupant::Robot : Occupant::Person);
        }
        return setup;
    }

    AnyRecord LegalMove(const DrivenGame& driven, const std::string& player) override {
        const QuizGameData& game = StateOf(driven);
        const QuizGamePlayer* me = PlayerOf(game, player);
        // An empty record means that there is no move to make: answers are closed, the player is
        // not in the game, or he has already chosen (-1 stands for no choice yet).
        if (!game.CanGetAnswer || !me || me->PlayerSelectedID != -1) return {};
        int request = driven.Chance.Next(4);
        // A help takes the place of the answer only while the player has some left; if both are
        // drawn, the skip wins.
        if (me->DeleteOption > 0 && driven.Chance.Chance(0.2)) request = DeleteTwoRequest;
        if (me->Skip > 0 && driven.Chance.Chance(0.2)) request = SkipRequest;
        return Request(game, player, request);
    }

    AnyRecord IllegalMove(const DrivenGame& driven, const std::string& member) override {
        const QuizGameData& game = StateOf(driven);
        const QuizGamePlayer* me = PlayerOf(game, member);
        // When answers are closed or the sender is no player, any request at all is illegal.
        if (!game.CanGetAnswer || !me) return Request(game, member, driven.Chance.Next(6));
        // From here on answers are open, so each case needs a reason of its own: a second answer,
        // a help that is used up, or a number out of range.
        if (me->PlayerSelectedID != -1 && driven.Chance.Chance(0.5))
            return Request(game, member, driven.Chance.Next(4));
        if (me->DeleteOption == 0 && driven.Chance.Chance(0.5)) return Request(game, member, DeleteTwoRequest);
        if (me->Skip == 0 && driven.Chance.Chance(0.5)) return Request(game, member, SkipRequest);
        if (driven.Chance.Chance(0.5)) return Request(game, member, driven.Chance.Pick(std::vector{-1, 6, 1000}));
        // The last resort works in any state: an ordinary answer that names a different room.
        Net_QuizGameData forged = Request(game, member, 0);
        forged.quizGameClientSendedInfo->RoomId = "another room";
        return forged;
    }

    // The whole state is written out, so a change in any written field changes the fingerprint.
    std::string Fingerprint(const DrivenGame& driven) override { return WriteJson(StateOf(driven), Dialect::Plain); }

    bool Redeals() const override { return true; }

private:
    static const QuizGameData& StateOf(const DrivenGame& driven) {
        // The cast holds because `Entry` creates a `QuizServer`.
        return static_cast<const QuizServer&>(driven.Server).Truth().Game;
    }

    // A player who has left counts as absent. The pointer leads into `game` and is good only as
    // long as that is.
    static const QuizGamePlayer* PlayerOf(const QuizGameData& game, const std::string& name) {
        for (const QuizGamePlayer& player : game.Players) {
            if (player.Name == name && !player.Exit) return &player;
        }
        return nullptr;
    }

    static Net_QuizGameData Request(const QuizGameData& game, const std::string& player, int request) {
        // Answers and helps travel in the same number, so `request` is either an option or one of
        // the help codes.
        return {.quizGameClientSendedInfo = QuizGameClientSendedInfo{player, game.RoomID, request}};
    }
};

}  // namespace pelmix::quiz
