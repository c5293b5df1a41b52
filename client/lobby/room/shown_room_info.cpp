/*
 * Turns the whole settings line to Persian digits, then puts the scenario's and the group's names
 * back as they were typed.
 */
#include "client/lobby/room/shown_room_info.h"

#include "client/lobby/lists/room_info_helper.h"
#include "platform/ui/qt_text.h"
#include "protocol/room_settings.h"

namespace pelmix::RoomInfoHelper {

QString ShownRoomInfo(const Net_primaryRoom& room, std::string_view gameName, const GameDescriptor* game,
                      const GameDescriptor* toCome) {
    QString line = ToPersianDigits(ToQt(BuildRoomInfoSummary(room, gameName, game, toCome)));
    for (const Text* name : {&room.MafiaSenario.Name, &room.GroupName}) {
        // An empty search text would match at every position of the line.
        if (!name->empty()) line.replace(ToPersianDigits(ToQt(*name)), ToQt(*name));
    }
    return line;
}

}  // namespace pelmix::RoomInfoHelper
