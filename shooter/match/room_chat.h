// The match's text chat: a line to everybody or to the own team, sent through the server, which cleans it, stamps
// its sender and routes a team line to that team alone. Every machine keeps the last lines in a panel that fades.
#pragma once

#include <string>
#include <vector>

#include "shooter/core/behaviour.h"
#include "shooter/net/match_checks.h"
#include "shooter/net/realtime_network.h"

namespace pelmix::shooter {

class zv_RoomChatBase : public zv_KilnBehaviour {
public:
    bool IsChatAvailable = true;
    virtual void SetChat(const std::string& txt) = 0;
    virtual void SetChatLocally(const std::string& newLine) = 0;
    virtual void OnSubmit() = 0;
    virtual void SetActiveUI(bool active) = 0;
};

class zv_RoomChat final : public zv_RoomChatBase {
public:
    // The panel shows the lines this long after the last one, then fades out over the fade time.
    static constexpr double ShowSeconds = 5;
    static constexpr double FadeInSeconds = 0.3;
    static constexpr double FadeOutSeconds = 2;

    int messageBufferLenght = 7;
    bool CanUseTheChat = true;
    std::vector<std::string> messages;
    MessageTarget messageTarget = MessageTarget::All;
    // What the line editor holds while it is open.
    std::string InputText;
    // The panel's text: every kept line and a line break, oldest first.
    std::string ChatText;

    void SetChat(const std::string& txt) override;
    void SetChatLocally(const std::string& newLine) override;
    void OnSubmit() override;
    void SubmitInputField() { OnSubmit(); }
    void SetActiveUI(bool active) override { _editorShown = active; }
    void Refresh();
    void HideChat();
    bool IsEditorOpen() const;
    // The panel text's opacity now, 0 to 1, in real time.
    float PanelAlpha() const;
    // A received event 105.
    void OnChatEvent(const PropertyTable& table);

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    double Now() const;
    void Append(const std::string& line);

    zv_RealtimeNetwork::CallbackId _callback = 0;
    bool _editorShown = false;
    // The panel comes up from `_fadeFrom` at `_shownAt` and fades out from `_hideAt`.
    float _fadeFrom = 1;
    double _shownAt = -FadeInSeconds;
    double _hideAt = ShowSeconds;
};

}  // namespace pelmix::shooter
