/*
 * Hands a RecordRegistry the record types of the app protocol in a single call, so that a reader
 * can turn a type tag back into a C++ type. It holds no state of its own: what it adds lives in
 * the registry that the caller passes in.
 */
#include "protocol/registry.h"

#include "platform/json/record_registry.h"
#include "protocol/chat_message.h"
#include "protocol/clan_records.h"
#include "protocol/conversation_records.h"
#include "protocol/login_records.h"
#include "protocol/mafia_scenario.h"
#include "protocol/notice_records.h"
#include "protocol/profile_records.h"
#include "protocol/reserved_records.h"
#include "protocol/room_records.h"
#include "protocol/room_settings.h"
#include "protocol/settings_record.h"
#include "protocol/voice_records.h"

namespace pelmix {

// The list is kept by hand. A record left off it, as the music session records are, is not added
// by this call, and the envelope tests show a read failing with JsonError on a tag that the
// registry lacks. Enums have no entry here; only records do. Call this before the first message is
// read.
void RegisterProtocolRecords(RecordRegistry& registry) {
    registry
        .Add<Net_Profile, Net_ProfileInvok, Net_ProfileUpdate, Net_Status, Net_FriendMsg, Net_AddToFavorites,
             Net_BestGamer, Net_AddToDavatList, DataHolder, Model_SavedGame, Net_GetSavedGame, Net_ServerMessage,
             Net_AppUpdate, Net_userinformation, Net_loginManager, IpManagerClass, Net_DataConnection,
             Net_connecsionLive, Net_DisConnect, Net_getuserToserver, usertype, Net_getuserFromserver,
             Net_RestoreAccount, Net_TicketRequest, Net_Ticket, Settings, GameTimeClass, Clan, ClanDataMini, Net_Clan,
             Net_Invite, MessageReActionData, User, Message, ChatMessageData, Model_GroupChatDataLastReadMessageData,
             Model_GroupChatData, PrivateChatEntry, PublicChatEntry, ConversationData, Net_ChatMessageData,
             Net_ConversationData, Net_MessageList, Net_MessageChat, Net_GroupChatInfo, Reaction, ChatMessage,
             Net_GameChatMessage, MafiaSenarioData, ZorvRoomConfig, Net_primaryRoom, MiniProfile, SessionUser,
             RoomRecord, Net_RoomDelta, Net_RoomOrGameData, Net_UpdateRoom, Net_getroomtoserver, Net_Follow, Net_Davat,
             Net_SeeData, Net_ForceRemoveSession, AutoPlayUser, Net_AutoPlayData, Net_Speack, Net_VoiceConnection,
             Net_SetMeViceChatServer, Net_ChangeIP, Net_ConnectionComplate, Net_setconnecsionID, Net_testmsg, Net_Kisti,
             Net_windowsMassage, Net_FM, Net_sendMeWaita, Net_ClientGameAction, Net_getroomfromserver,
             Net_Roomnotification, Net_BackToRoomList, Net_OptionRoom, MyGame, Net_LaqvGame, Net_bachPayam>();
}

}  // namespace pelmix
