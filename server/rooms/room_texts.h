// The notices that rooms show to players.
#pragma once

#include <string_view>

#include "server/connections/hub.h"

namespace pelmix {

struct RoomNotice {
    std::string_view Text;
    float Seconds;
};

inline void SendNotice(Hub& hub, std::string_view userId, const RoomNotice& notice) {
    hub.SendNotice(userId, notice.Text, notice.Seconds);
}

namespace RoomTexts {

inline constexpr RoomNotice BadRoomName = {"نام اتاق حاوی کلمات نامناسب است", 5};
inline constexpr RoomNotice NoSpectators = {"این بازی تماشاگر ندارد.", 5};
inline constexpr RoomNotice BlockedFromRoom = {"شما از این اتاق مسدود شده‌اید.", 5};
inline constexpr RoomNotice CannotBeWatched = {
    "به منظور حفظ حریم خصوصی کاربران، صرفاً بازیهای شطرنج، مافیا و آیرونواردن قابل مشاهده میباشد.", 5};

inline constexpr RoomNotice OnlyForClanGames = {"این قابلیت فقط برای مافیا و آیرونواردن است", 40};
inline constexpr RoomNotice NotInAnyClan = {"عضو هیچ کلنی نیستید", 40};
inline constexpr RoomNotice OnlyClanMembersMaySit = {"فقط اعضای کلن حق نشستن دارند", 40};
inline constexpr RoomNotice ExitPenalty = {"به دلیل خروج متوالی از بازیها تا ساعت بعدی نمیتونی بازی کنی", 30};
inline constexpr RoomNotice Fined = {"به دلیل ترک بازی، یک خروج برای شما ثبت شد.", 5};
inline constexpr RoomNotice ModiratorMustSit = {"سازنده اتاق باید روی صندلی بنشیند تا بازی شروع شود", 5};

// Takes the name of whoever did it.
inline constexpr char KickedBy[] = "شما توسط {} از اتاق اخراج شدید";
inline constexpr float KickedSeconds = 50;

inline constexpr char UpdateTheApp[] =
    "نسخه جدید با اضافه شدن نقشها و قابلیتهای جدید منتشر شد.\nلطفاً برنامه را از مایکت بروزرسانی کنید یا با انتخاب "
    "گزینه «میپذیرم»، نسخه جدید پلمیکس را با لینک مستقیم دانلود نمایید.\nپس از دانلود، به پوشه دانلودها مراجعه کرده و نسخه جدید را نصب کنید.";

// Only the owner account sees these two.
inline constexpr RoomNotice ReconnectFirstStage = {"اتصال به بازی مرحله ۱", 5};
inline constexpr RoomNotice ReconnectSecondStage = {"اتصال به بازی مرحله 2", 5};

}  // namespace RoomTexts
}  // namespace pelmix
