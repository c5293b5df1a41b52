// What the parts of a monopoly play share: the waits of its steps beside the players' own (in the rules), its texts,
// and how a text names a seat.
#pragma once

#include <string>

#include "games/board/monopoly/rules.h"
#include "platform/async/clock.h"
#include "platform/log/log.h"

namespace pelmix::monopoly::serving {

using namespace std::chrono_literals;

inline constexpr Duration OpeningWait = 500ms;
inline constexpr Duration JailPassWait = 1s;
inline constexpr Duration RobotTurnWait = 1500ms;
inline constexpr Duration AfterLandingWait = 1s;
inline constexpr Duration AfterBuyWait = 2s;
inline constexpr Duration MoveCardWait = 500ms;
inline constexpr Duration AnswerWait = 20s;
inline constexpr Duration AfterTradeWait = 2s;
inline constexpr Duration AfterTradeEndWait = 1s;
inline constexpr Duration PawnMoveTimePerTile = 300ms;
inline constexpr Duration PawnSettleWait = 3s;
inline constexpr int MissedTurnsToLeave = 3;

inline constexpr char WarningTitle[] = "اخطار";
inline constexpr char NoCashToBuy[] = "شما پول کافی برای خرید این منطقه را ندارید!";
inline constexpr char NothingToBuild[] =
    "شما ملکی برای ساخت خانه ندارید. برای ساخت خانه در یک ملک، باید تمام ملک های همرنگ آن را داشته باشید.";
inline constexpr char NotBuildable[] =
    "این ملک قابل ساخت نیست. برای ساخت خانه در یک ملک باید همه ملک های همرنگ آن را داشته باشید";
inline constexpr char NoCashToBuild[] = "شما پول کافی برای ساخت خانه در این ملک را ندارید!";
inline constexpr char TradeCancelled[] = "تبادل کنسل شد!";
inline constexpr char OfferRefused[] = "پیشنهاد رد شد!";
inline constexpr char AnswerTimedOut[] = "زمان پاسخگویی به پیشنهاد به پایان رسید!";
inline constexpr char TraderLeft[] = "بازیکن از بازی خارج شد، تبادل لغو شد!";

// A seat as the tables read it in a text: "<P2>".
inline std::string P(int seat) {
    return "<P" + std::to_string(seat) + ">";
}

inline void Say(const std::string& message) {
    Log::Info("MonopolyServer | {}", message);
}

}  // namespace pelmix::monopoly::serving
