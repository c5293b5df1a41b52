/*
 * Turns a game state, and the short codes of sides and roles, into Persian wording, a colour, a
 * countdown length or a page number. The title and the countdown each come from a run of
 * independent tests where a later match overwrites an earlier one, so the order of the lines is
 * their priority. Nothing is remembered between calls: a caller that wants its old text kept
 * passes it in and gets it back. The role, emoji and guess lists are built on first use and handed
 * out by reference, and role names are looked up through the help pages.
 */
#include "games/roles/iw/table/iw_texts.h"

#include <algorithm>

#include "games/roles/iw/rules.h"

namespace pelmix::iw {
namespace {

// The titles of days 2 to 15, the odd states 3 to 29.
constexpr const char* DayTitles[] = {"روز دوم",     "روز سوم",    "روز چهارم",   "روز پنجم",   "روز ششم",
                                     "روز هفتم",    "روز هشتم",   "روز نهم",     "روز دهم",    "روز يازدهم",
                                     "روز دوازدهم", "روز سيزدهم", "روز چهاردهم", "روز پانزدهم"};
// Zero-based, so index 0 is the first inquiry. InquiryCaption takes its upper bound from this
// array's size, so a caption added at the end is picked up without another change.
constexpr const char* InquiryCaptions[] = {"استعلام اول",   "استعلام دوم",  "استعلام سوم",
                                           "استعلام چهارم", "استعلام پنجم", "استعلام ششم"};

// The cast drops any fraction of a second instead of rounding: 1500 ms would give 1.
int Seconds(Duration length) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(length).count());
}

}  // namespace

// Starts from the previous title, so state 0, or state 31 with no flag set, returns it unchanged.
// The state's number picks a title first and the flags then override it.
std::string Title(const IW_Game& game, const std::string& previous) {
    std::string title = previous;
    if (game.State == 1) title = "روز معارفه";
    if (game.State == 2) title = "شب معارفه";
    if (game.State > 2 && game.State % 2 == 0) title = "وضعيت اظطراري";
    // State 3 gives index 0 and state 29 gives index 13, the last of the 14 titles. The bound 29
    // is written by hand, so it must move together with the array's length.
    if (game.State >= 3 && game.State <= 29 && game.State % 2 == 1) title = DayTitles[(game.State - 3) / 2];
    if (game.Emergency) title = "وضعيت اضطراري";
    // KIAS alone changes nothing; one of the three accompanying flags must be set too. If several
    // are, the lowest line here decides.
    if (game.KIAS && game.KIASWhithKhalaban) title = "کي آس (خلبان)";
    if (game.KIAS && game.KIASWhithMoshtari) title = "کي آس (مشتري)";
    if (game.KIAS && game.KIASWhithOutKhalaban) title = "کي آس";
    return title;
}

// The flags may overlap, so moving a line changes which length is shown. With Voting and KIAS both
// set the result is KIASTime, and DoctorSaveRequest beats every other flag.
int CountdownSeconds(const IW_Game& game) {
    // Each rule that applies replaces the one before: the last wins.
    int seconds = Seconds(game.InChallenge ? ChallengeTime : TalkTime);
    if (game.WaitForShooting) seconds = Seconds(ShootTime);
    if (game.Emergency) seconds = Seconds(WillTime);
    if (game.WaitForSetRoomTarget) seconds = Seconds(GuestChoiceTime);
    if (game.PrivateRoom) seconds = Seconds(Room911Time);
    if (game.RaienhartNobat) seconds = Seconds(RaienhartTime);
    if (game.Voting) seconds = Seconds(VotingTime);
    if (game.KIAS) seconds = Seconds(KIASTime);
    if (game.DoctorSaveRequest) seconds = Seconds(DoctorTime);
    return seconds;
}

std::string MainSide(const std::string& side) {
    if (side == "B") return "گشتاپو";
    if (side == "W") return "گروه نجات";
    if (side == "M") return "مشتري";
    if (side == "MW") return "گروه نجات (مشتري)";
    if (side == "MB") return "گشتاپو (مشتري)";
    return {};
}

// The suffix is added only to the plain sides "W" and "B", since the other codes already name the
// Moshtari in their text. For "W" with a Moshtari guest the result is "گروه نجات (مشتري)" in
// green.
ShownSide RoomSide(const std::string& side, bool guestIsMoshtari) {
    const std::string suffix = guestIsMoshtari ? std::string(" ") + "(مشتري)" : std::string();
    if (side == "W") return {"گروه نجات" + suffix, "green"};
    if (side == "B") return {"گشتابو" + suffix, "red"};
    if (side == "MB") return {"گشتابو - مشتري", "red"};
    if (side == "MW") return {"گروه نجات - مشتري", "green"};
    if (side == "M") return {"مشتری", "black"};
    return {};
}

// Index 5 gives the sixth caption; 6 or a negative index gives back `previous`.
std::string InquiryCaption(int index, const std::string& previous) {
    return index >= 0 && index < static_cast<int>(std::size(InquiryCaptions)) ? InquiryCaptions[index] : previous;
}

// An entry's position is its page number, from 0 for Partizan to 7 for Moshtari, so reordering the
// list renumbers the pages.
const std::vector<RoleHelp>& RoleHelps() {
    static const std::vector<RoleHelp> helps = {
        {"Partizan", "پارتیزان",
         "شما عضو گروه نجات هستید و یک گلوله دارید. از روز دوم، در نوبت صحبت خود می‌توانید به یک بازیکن شلیک کنید "
         "یا او را به اتاق ۰۹۰۰ ببرید و اسلحه‌تان را به او بدهید. گروه نجات وقتی می‌برد که همه‌ی گشتاپوها و کسلر "
         "از بازی بیرون بروند."},
        {"Kertis", "کرتیس",
         "شما عضو گروه نجات هستید و یک گلوله دارید. در شب معارفه سه نشان می‌بینید: کسلر، خلبان و دکتر؛ اما "
         "نمی‌دانید کدام نشان مال کیست. با شلیک و اتاق ۰۹۰۰ کمک کنید که کسلر پیدا شود و خلبان زنده بماند."},
        {"Doctor", "دکتر",
         "شما عضو گروه نجات هستید و دو بار می‌توانید نجات دهید. وقتی به کسی شلیک می‌شود، پس از وصیت او از شما "
         "می‌پرسند که نجاتش می‌دهید یا نه. اگر تیرخورده در وصیتش شما را درست نشان دهد، خودبه‌خود نجات پیدا "
         "می‌کند."},
        {"Khalaban", "خلبان",
         "شما مهم‌ترین عضو گروه نجات هستید و اسلحه ندارید. اولین رأی و اولین شلیک به شما فقط شما را نشان می‌دهد. "
         "اگر از بازی بیرون بروید گشتاپو برنده می‌شود. در اتاق ۰۹۰۰ خودتان انتخاب می‌کنید که چه گروهی نشان "
         "بدهید و یک بار می‌توانید از گروه نجات اسلحه بگیرید."},
        {"Gashtapo", "گشتاپو",
         "شما با راینهارت گروه گشتاپو هستید و همدیگر را می‌شناسید؛ در شب معارفه کسلر را هم می‌بینید. یک گلوله "
         "دارید. گشتاپو وقتی می‌برد که از گروه نجات جز خلبان کسی نماند یا گروه نجات از گشتاپو کمتر شود."},
        {"Raienhart", "راینهارت",
         "شما با گشتاپو همدیگر را می‌شناسید و یک گلوله دارید. هر شب پیش از رأی‌گیری می‌توانید روی یک بازیکن "
         "بزنید و نقش او را حدس بزنید؛ حدس درست او را در پایان شب از بازی بیرون می‌کند. دو حدس دارید و خلبان را "
         "نمی‌شود حدس زد."},
        {"Kesler", "کسلر",
         "شما برای گشتاپو بازی می‌کنید، اما در استعلام و اتاق ۰۹۰۰ از گروه نجات دیده می‌شوید. گشتاپو شما را در شب "
         "معارفه می‌شناسد و شما آن‌ها را نمی‌شناسید. اولین شلیک به شما آسیبی نمی‌زند و فقط زخمی‌تان می‌کند."},
        {"Moshtari", "مشتری",
         "شما بی‌طرف هستید و اسلحه ندارید. اگر کسی در اتاق ۰۹۰۰ به شما اسلحه بدهد، به گروه او می‌پیوندید و با "
         "آن گروه می‌برید یا می‌بازید."},
    };
    return helps;
}

// Matches the whole name, case included. "MoshtariM" and "MoshtariW" from the guess list therefore
// have no page and give -1.
int RoleHelpPage(const std::string& role) {
    const std::vector<RoleHelp>& helps = RoleHelps();
    const auto found = std::ranges::find(helps, role, [](const RoleHelp& help) { return std::string(help.Role); });
    return found == helps.end() ? -1 : static_cast<int>(found - helps.begin());
}

std::string RoleName(const std::string& role) {
    const int page = RoleHelpPage(role);
    // The test must come before the indexing, because -1 is no valid position in the list.
    return page < 0 ? std::string() : RoleHelps()[page].Name;
}

const std::vector<std::string>& EmojiFaces() {
    // Number 3, the raised hand, asks the speaker for a challenge.
    static const std::vector<std::string> faces = {"⭐", "👍", "✋", "👎", "🤔", "😂", "😠", "🤫"};
    // Emoji numbers start at 1 but the list at 0, so number 3 sits at index 2. This stops the
    // build if either constant changes; the length of the list itself is not checked and has to be
    // kept at eight by hand.
    static_assert(EmojiPadSize == 8 && ChallengeEmoji == 3);
    return faces;
}

// Khalaban has no entry, in keeping with the Raienhart's help text, which says he cannot be
// guessed.
const std::vector<Guess>& RaienhartGuesses() {
    static const std::vector<Guess> guesses = {
        {"Doctor", "دکتر"},     {"Kertis", "کرتیس"},         {"Partizan", "پارتیزان"},    {"Kesler", "کسلر"},
        {"Gashtapo", "گشتاپو"}, {"MoshtariM", "مشتری ساده"}, {"MoshtariW", "مشتری نجات"},
    };
    return guesses;
}

}  // namespace pelmix::iw
