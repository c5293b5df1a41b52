/*
 * Takes a picture from the user's files or the camera and hands it to the editor once the content
 * rules are accepted. The file route asks first and leaves the size limit to the picking step; the
 * camera route measures first, so an oversized photo is refused without the question.
 */
#include "client/social/account/avatar_picker.h"

#include "client/core/client_code.h"
#include "client/social/picture_file.h"

namespace pelmix {
namespace {

constexpr int LongestSide = 3000;
constexpr float RefusalSeconds = 10;

constexpr char Policy[] =
    "قوانین انتخاب عکس پروفایل\n\n"
    "کاربر گرامی، انتشار تصاویر زیر در پروفایل اکیداً ممنوع است:\n"
    "• تصاویر مستهجن، پورنوگرافی و برهنگی\n"
    "• تصاویر خشونتآمیز، آزاردهنده یا تنفرپراکنی\n"
    "• محتوای سیاسی، قومیتی یا مذهبی تحریکآمیز\n"
    "• تصاویر شخصی دیگران بدون رضایت آنها\n"
    "• هرگونه محتوای مغایر با قوانین جمهوری اسلامی ایران\n\n"
    "تخلف از این قوانین منجر به مسدود شدن دائمی حساب کاربری شده و در صورت لزوم، موضوع جهت پیگرد قانونی و قضایی به "
    "مراجع ذیصلاح ارجاع خواهد شد.\n\n"
    "آیا قوانین فوق را پذیرفته و ادامه میدهید؟";

}  // namespace

void AvatarPicker::ProfilePiker() {
    ShowAvatarPolicyDialog([this] {
        PickPicture(_files, {.LongestSide = LongestSide,
                             .Picked = _editor,
                             .TooLarge = [this] { RefuseSize(); },
                             .CancelledLogLine = "Operation cancelled"});
    });
}

void AvatarPicker::ProfilePikerByCamera(const QImage& photo) {
    if (photo.isNull()) return;
    // The longer side decides: 3000 by 2000 passes, 3001 by 100 is refused.
    if (std::max(photo.width(), photo.height()) > LongestSide) return RefuseSize();
    // The callback keeps its own QImage, since the answer may come after the caller's photo is
    // gone.
    ShowAvatarPolicyDialog([this, photo] { _editor(photo); });
}

void AvatarPicker::ShowAvatarPolicyDialog(Callback onAccepted) {
    _client.DialogQuestion(Policy, std::move(onAccepted));
}

void AvatarPicker::RefuseSize() {
    _client.TimerWindowseOpen("سایز عکس نامناسب است؛ لطفاً عکسی با ابعادِ کوچکتر انتخاب کنید.", RefusalSeconds);
}

}  // namespace pelmix
