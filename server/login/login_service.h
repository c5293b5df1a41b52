// Signing in: by device id, or by a phone number and the code that is sent to it.
#pragma once

#include <atomic>
#include <deque>
#include <memory>

#include "platform/async/thread_pool.h"
#include "platform/net/peer.h"
#include "protocol/login_records.h"
#include "server/login/pending_codes.h"
#include "server/login/sms_sender.h"

namespace pelmix {

class Hub;
class PostgresManager;

struct LoginSettings {
    SmsSender Sms;
    int CodeTemplate = 249454;  // The gateway's number for the message that carries a code.
};

// Any thread may use it.
class LoginService {
public:
    static constexpr int MaxConcurrentLogins = 10;

    // Logins run on `pool`, which must have finished them before this object ends.
    LoginService(LoginSettings settings, Hub& hub, PostgresManager& db, Clock& clock, Executor& pool);

    // Queues the request. One that the same device still has pending on another peer loses that peer.
    void Admit(const Net_userinformation& info, const PeerPtr& peer);
    // Requests wait until this is called, once the store has loaded.
    void Open();
    // Starts no further request, and waits for the text messages that are under way.
    void Close();

    void ClearPendingCodes() { _codes.Clear(); }

private:
    struct SendProfileSaf {
        Net_userinformation Info;
        PeerPtr Nc;
    };
    using PendingLogin = std::shared_ptr<const SendProfileSaf>;

    // Under the lock.
    void FillSlots();
    void ProcessConnectionOptimizedAsync(const PendingLogin& login);

    void userManager(Net_userinformation info, const PeerPtr& peer);
    void LogInByDevice(const Net_userinformation& info, const PeerPtr& peer);
    void RequestCode(const Net_userinformation& info, const PeerPtr& peer);
    void SendCode(const Net_userinformation& info, const PeerPtr& peer);
    void SendSms(const std::string& mobile, const std::string& code, const PeerPtr& peer);
    void SendCodeFree(Net_userinformation info, const PeerPtr& peer);
    void ReciveCode(Net_userinformation info, const PeerPtr& peer);
    void AskForPhoneNumber(const PeerPtr& peer);

    const LoginSettings _settings;
    Hub& _hub;
    PostgresManager& _db;
    Clock& _clock;
    Executor& _pool;
    PendingCodes _codes;

    std::mutex _mutex;
    std::unordered_map<std::string, PendingLogin> ActiveLoginsSaf;  // By device id.
    std::deque<PendingLogin> _waiting;
    int _running = 0;
    std::atomic<bool> _isOpen = false;

    ThreadPool _smsThreads;  // A slow gateway must not hold up the threads that rooms and logins share.
};

}  // namespace pelmix
