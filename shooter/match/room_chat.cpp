/*
 * Runs the text chat on this machine: the editor's keys, sending a line and the panel of received
 * ones. A chat key opens the editor through OnSubmit, and the next submit closes it and hands the
 * typed text to SetChat, which sends it as an event. Nothing is added to the panel at that point;
 * the line appears when the event comes back through OnChatEvent. The open state lives in the
 * shared InputGate, so other input code can see that the player is typing. The panel's opacity is
 * not stored but worked out from three fade values each time it is asked for.
 */
#include "shooter/match/room_chat.h"

#include <algorithm>

#include <fmt/format.h>

#include "shooter/core/game_input.h"
#include "shooter/core/game_texts.h"
#include "shooter/engine/input.h"
#include "shooter/match/match_context.h"
#include "shooter/net/frames.h"
#include "shooter/net/keys.h"

namespace pelmix::shooter {

double zv_RoomChat::Now() const {
    return GetWorld().Time().RealTime;
}

void zv_RoomChat::OnCreate() {
    GetWorld().Service<InputGate>().isChating = false;
    _hideAt = Now() + ShowSeconds;
    SetActiveUI(false);
}

void zv_RoomChat::OnStart() {
    // The hint goes in without touching the fade times, so it shows for what is left of the span
    // that OnCreate began.
    SetChatLocally(std::string(zv_GameTexts::OpenChatStart));
    Refresh();
}

void zv_RoomChat::OnEnable() {
    auto& context = MatchContextOf(GetWorld());
    // A callback id other than zero means already registered, so enabling twice does not deliver
    // each line twice.
    if (!context.HasNetwork() || _callback) return;
    _callback =
        context.Network().AddCallback(EventCode::ChatEvent, [this](const PropertyTable& table) { OnChatEvent(table); });
}

void zv_RoomChat::OnDisable() {
    auto& context = MatchContextOf(GetWorld());
    if (context.HasNetwork() && _callback) context.Network().RemoveCallback(_callback);
    _callback = 0;
}

bool zv_RoomChat::IsEditorOpen() const {
    return GetWorld().Service<InputGate>().isChating;
}

void zv_RoomChat::OnUpdate() {
    if (!CanUseTheChat) return;
    auto& input = GetWorld().Service<zv_GameInput>();
    if (!IsEditorOpen()) {
        if (input.GeneralChat(GameInputType::Down)) {
            messageTarget = MessageTarget::All;
            OnSubmit();
        } else if (input.TeamChat(GameInputType::Down)) {
            messageTarget = MessageTarget::Team;
            OnSubmit();
        }
        return;
    }
    auto& keys = GetWorld().Service<Input>();
    if (keys.Down(KeyCode::Return) || keys.Down("KeypadEnter")) OnSubmit();
}

// One toggle serves both ends of the edit. The gate is flipped first, and its new value tells
// whether this call opened the editor or has a line to send.
void zv_RoomChat::OnSubmit() {
    auto& gate = GetWorld().Service<InputGate>();
    gate.isChating = !gate.isChating;
    SetActiveUI(gate.isChating);
    if (gate.isChating) {
        InputText.clear();
        return;
    }
    SetChat(InputText);
    InputText.clear();
}

void zv_RoomChat::SetChat(const std::string& txt) {
    auto& context = MatchContextOf(GetWorld());
    if (!context.HasNetwork() || !context.Network().IsConnected() || !CanUseTheChat) return;
    // A line that cleans down to nothing is not sent, though the editor has closed by then.
    const std::string line = SanitizeChatLine(txt);
    if (line.empty()) return;
    // The server stamps the sender and sends the line back to whom it is for, this client among them.
    PropertyTable table;
    table.Set("target", static_cast<int32_t>(messageTarget));
    table.Set("chat", line);
    context.Send(EventCode::ChatEvent, table);
}

// Keeps the newest lines: with a limit of 7 the eighth push drops the oldest. A limit of zero or
// less keeps none.
void zv_RoomChat::Append(const std::string& line) {
    messages.push_back(line);
    while (static_cast<int>(messages.size()) > std::max(messageBufferLenght, 0)) messages.erase(messages.begin());
}

void zv_RoomChat::SetChatLocally(const std::string& newLine) {
    Append(newLine);
}

void zv_RoomChat::Refresh() {
    ChatText.clear();
    for (const std::string& line : messages) ChatText += line + "\n";
}

void zv_RoomChat::OnChatEvent(const PropertyTable& table) {
    // Only the server's copy counts: it carries the sender that the server stamped, and a relay stamp means that
    // it is no server's at all.
    const auto* sender = table.Find("sender");
    if (!sender || !std::holds_alternative<int32_t>(*sender) || table.Has(SenderActorKey)) return;
    auto& context = MatchContextOf(GetWorld());
    if (!context.HasNetwork()) return;
    const auto target = table.ReadInt32("target", 0) == static_cast<int32_t>(MessageTarget::Team) ? MessageTarget::Team
                                                                                                  : MessageTarget::All;
    const PlayerPtr from = context.Session->RoomState.GetPlayer(std::get<int32_t>(*sender));
    if (target == MessageTarget::Team) {
        const PlayerPtr local = context.Network().LocalPlayer();
        // A team line needs both players known and their team properties equal. A line to all is
        // still shown when its sender has left the player list, under the name set below.
        if (!from || !local ||
            from->CustomProperties->ReadString(Keys::TeamKey) != local->CustomProperties->ReadString(Keys::TeamKey)) {
            return;
        }
    }
    std::string name = "anonymous";
    if (from) name = from->NickName.empty() ? fmt::format("Player {}", from->ActorNumber) : from->NickName;
    Append(fmt::format("[{}] [{}]:{}", target == MessageTarget::Team ? "TEAM" : "ALL", name,
                       SanitizeChatLine(table.ReadString("chat"))));
    Refresh();
    // The opacity has to be read before the times change. A line that arrives 1 s into the 2 s
    // fade-out starts from 0.5 and climbs to 1 in 0.3 s, without a jump.
    _fadeFrom = PanelAlpha();
    _shownAt = Now();
    _hideAt = _shownAt + ShowSeconds;
}

void zv_RoomChat::HideChat() {
    // The earlier time wins, so hiding a panel that already fades does not start its fade again.
    _hideAt = std::min(_hideAt, Now());
}

float zv_RoomChat::PanelAlpha() const {
    const double now = Now();
    if (now >= _hideAt) return static_cast<float>(1 - std::clamp((now - _hideAt) / FadeOutSeconds, 0.0, 1.0));
    const double t = std::clamp((now - _shownAt) / FadeInSeconds, 0.0, 1.0);
    return _fadeFrom + (1 - _fadeFrom) * static_cast<float>(t);
}

}  // namespace pelmix::shooter
