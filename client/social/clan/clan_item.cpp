/*
 * Answers a user's request to join the shown clan, and builds and carries out the menu on a
 * member. Changes are sent with SendAbout, and those mirrored locally are made in ClanData without
 * waiting for a reply, then followed by Commit.
 */
#include "client/social/clan/clan_item.h"

#include "client/core/client_code.h"
#include "client/core/user_lists.h"
#include "client/social/clan/shown_clan.h"

namespace pelmix {

void ClanItem::YesButton() const {
    // Null once the request has left the list, so a second press sends nothing.
    const Net_Profile* requester = _clan.GetProfileInListInAddQuestion(_userId);
    if (!requester) return;
    _clan.SendAbout(ClanAction::AddUserToClan, _userId);
    // The profile is copied before the removal below, which could leave the pointer dangling if it
    // points into that list.
    _clan.ClanData.ProfileList.push_back(*requester);
    RemoveUser(_clan.ClanData.AddQuestionProfileList, _userId);
    _clan.Commit();
}

void ClanItem::NoButton() const {
    // A refusal goes out as the same action as removing a member.
    _clan.SendAbout(ClanAction::Kik, _userId);
    RemoveUser(_clan.ClanData.AddQuestionProfileList, _userId);
    _clan.Commit();
}

bool ClanItem::HasMenu(const ShownClan& clan) {
    return clan.Client.IsOwner() || clan.ViewerIsAdmin();
}

void ClanItem::ShowMenuInUserList() const {
    const Net_Profile* member = _clan.GetProfileInList(_userId);
    if (!member || !HasMenu(_clan)) return;
    // Each entry copies this item, so the menu may outlive it; the clan is still shared and must
    // stay alive.
    std::vector<MenuClass> menu = {{"نمایش پروفایل", [*this] { _clan.Client.ProfileViewOpen(_userId); }, "account"},
                                   {"اخراج", [*this] { KikFromeClan(); }, "account-remove", true}};
    // The owner sees three entries on a plain member, four on an administrator and two on himself.
    const bool mayAppoint = _clan.ViewerIsOwner() && _userId != _clan.Client.MyId();
    if (mayAppoint && _clan.IsAdmin(_userId)) {
        menu.push_back({"حذف از لیست ادمین ها", [*this] { RemoveAdmin(); }, "account-minus"});
        menu.push_back({"واگذاری کلن به این کاربر", [*this] { AddOwner(); }, "crown"});
    } else if (mayAppoint) {
        menu.push_back({"افزودن به لیست ادمین ها", [*this] { AddNewAdmin(); }, "account-star"});
    }
    _clan.Client.MenuMaker(std::move(menu), member->Name);
}

void ClanItem::KikFromeClan() const {
    // The menu offers removal on the viewer's own row too, so that case ends here, before the
    // question.
    if (_userId == _clan.Client.MyId() || !_clan.ViewerIsAdmin()) return;
    _clan.Confirm("اخراج این کاربر از لابی؟", [*this] {
        _clan.SendAbout(ClanAction::Kik, _userId);
        // The server tells any other administrator that he may not, and the member stays.
        if (_clan.ViewerIsOwner()) _clan.Drop(_userId);
    });
}

void ClanItem::AddNewAdmin() const {
    _clan.Confirm("افزودن به لیست ادمین ها ؟", [*this] {
        _clan.ClanData.AdminList.push_back(_userId);
        _clan.Commit();
        _clan.SendAbout(ClanAction::AddAdmin, _userId);
    });
}

void ClanItem::RemoveAdmin() const {
    _clan.Confirm("حذف از لیست ادمین ها ؟", [*this] {
        std::erase(_clan.ClanData.AdminList, _userId);
        _clan.Commit();
        _clan.SendAbout(ClanAction::RemoveAdmin, _userId);
    });
}

void ClanItem::AddOwner() const {
    // Nothing changes locally here: the new owner is only requested from the server.
    _clan.Confirm("واگذاری کلن به این کاربر ؟؟؟", [*this] { _clan.SendAbout(ClanAction::AddOwner, _userId); });
}

}  // namespace pelmix
