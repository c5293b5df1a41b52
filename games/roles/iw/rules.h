// The rules of IW as plain functions on the whole game. No clock, no network: the server keeps the time and sends.
#pragma once

#include <optional>
#include <string>

#include "games/roles/iw/records.h"
#include "platform/async/clock.h"
#include "platform/async/random.h"

namespace pelmix::iw {

using namespace std::chrono_literals;

inline constexpr Duration TalkTime = 30s;
inline constexpr Duration ChallengeTime = 20s;
inline constexpr Duration Room911Time = 60s;
inline constexpr Duration VotingTime = 25s;
inline constexpr Duration ShootTime = 20s;
inline constexpr Duration WillTime = 30s;
inline constexpr Duration RaienhartTime = 20s;
inline constexpr Duration DoctorTime = 10s;
inline constexpr Duration KIASTime = 30s;
// The host of the private room's time for naming his guest.
inline constexpr Duration GuestChoiceTime = 10s;
// Emojis are held back at the start of each speech.
inline constexpr Duration EmojiDelay = 2600ms;
// Emoji 1 is the mark of the first night; the pad holds 2 to this.
inline constexpr int EmojiPadSize = 8;
inline constexpr int ChallengeEmoji = 3;
inline constexpr int AllWeapons = 7;

// The ten roles in the order in which they are shuffled.
std::vector<Role> DefaultRoles();

// Gives the roles to exactly ten gamers, in their order, by a random key per role. Nothing for any other number.
std::optional<IW_Game> Deal(const std::string& roomId, const std::vector<std::string>& gamers, Random& chance);

// "B" for the Kesler; the shown side for every other role.
std::string TrueSide(const PlayerIW& player);
bool IsW(const PlayerIW& player);
bool IsB(const PlayerIW& player);
bool SeesGashtapos(const PlayerIW& player);

PlayerIW* PlayerByNumber(IW_Game& game, int id);
const PlayerIW* PlayerByNumber(const IW_Game& game, int id);
PlayerIW* PlayerByUser(IW_Game& game, const std::string& userId);
const PlayerIW* PlayerByUser(const IW_Game& game, const std::string& userId);
// The first living player with that role.
PlayerIW* LivingByName(IW_Game& game, std::string_view name);
bool Is(const PlayerIW& player, std::string_view name);
int LivingCount(const IW_Game& game);

// Only the talker may speak, and everybody hears; an empty talker silences all.
void SetTalkerInfo(IW_Game& game, const std::string& talker);
void ResetInfoForNewSet(IW_Game& game);

// Everybody whose health is gone dies, leaving his bullets to the manager; then the end check.
void Dead(IW_Game& game);
// Decides the game, or sets a KIAS flag, or leaves it open.
void CheckEndGame(IW_Game& game);
// A shot has hit the Khalaban.
void CheckForHeadShootKhalaban(IW_Game& game);
// The named player decides the final question: his true side loses.
void DecideBy(IW_Game& game, int target);
// A player leaves: he dies, and the Khalaban's leaving gives B the win.
void Leave(IW_Game& game, const std::string& userId);

// Who speaks after the current speaker, or `TalkStarter` when the day has come round.
std::string NextSpeaker(const IW_Game& game);
// The player who opens the next day.
void SetTalkerAlgoritm(IW_Game& game);

// A mark of the first night: the player it shows, and who sees it. The Kertis sees the Kesler, the Khalaban and the
// Doctor, not which is which; the B team sees the Kesler.
struct Mark {
    int Marked = 0;
    std::vector<std::string> Viewers;
};
std::vector<Mark> FirstNightMarks(const IW_Game& game);

// Counts the night's votes and carries out the verdict and the Raienhart's kill.
void NightVerdict(IW_Game& game);
// The next inquiry, when two more deaths are to report; its sides are in random order.
std::optional<InquiryInfo> NextInquiry(const IW_Game& game, Random& chance);

// The resolution of a shot at an unwounded target, once the Doctor has had his time.
void ResolveShot(IW_Game& game);
// A shot at a wounded target, resolved at once.
void ResolveSecondShot(IW_Game& game);

// The Raienhart guesses a role; at most once a night, while he has guesses.
void RaienhartGuess(IW_Game& game, PlayerIW& raienhart, int target, const std::string& role);

enum class Exchange { Made, Refused, NoWeapon };
bool CheckExchangePossible(IW_Game& game);
Exchange ExchengeWeapon(IW_Game& game);

// The number that the living's final vote names, after the first or the second wait; 0 for none.
int KIASFirstCount(const IW_Game& game);
int KIASSecondCount(const IW_Game& game);
// Whom the server names for an answerer who did not answer.
int KIASDefaultAnswer(const IW_Game& game);

// What a move is answered with: it goes to its handler, its sender is sent his view again, or nothing at all.
enum class Verdict { Take, Resend, Ignore };
// Whether the server waits for the Doctor's answer now.
struct Waits {
    bool DoctorAsked = false;
    bool InSpeech = false;
};
Verdict Judge(const IW_Game& game, const IW_Move& move, const std::string& senderId, const Waits& waits);

// Winners and losers by user id, in player order, leavers included; both empty without a winning side.
std::pair<std::vector<std::string>, std::vector<std::string>> Result(const IW_Game& game);

}  // namespace pelmix::iw
