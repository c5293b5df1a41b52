/*
 * Sends a message to the numbers of a file and ends by itself, or earlier on a stop signal. Run
 * starts the sending and stays in the dispatcher's loop until the watcher thread quits it. Only
 * then does it judge the result, so a failed load or an unsent message gives exit status 1.
 */
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "apps/server/role.h"
#include "platform/async/system_clock.h"
#include "platform/async/thread_pool.h"
#include "platform/log/log_helper.h"
#include "server/login/phone_number_manager.h"
#include "server/pools/main_thread_dispatcher.h"

namespace pelmix {
namespace {

// One request starts each second, and each may take ten.
constexpr int RequestThreads = 10;

class PhoneNumbersRole final : public Role {
public:
    void Declare(CommandLine& line) override {
        line.Add("--file", _file, "One number a line; PHONE_NUMBERS_FILE_PATH, when set, replaces this path");
        line.Add("--sms-template", _template, "The gateway's template for the message");
        DeclareSmsGateway(line, _sender);
    }

    void Run(const StopSignal& stop) override {
        if (_file.empty()) throw Error("--file is not set");
        if (!_sender.IsConfigured()) throw Error(SmsSender::NotConfigured);
        // Read after the parse, so the variable wins over --file; one that is set but empty is
        // ignored.
        if (const char* path = std::getenv("PHONE_NUMBERS_FILE_PATH"); path && *path) _file = path;

        SystemClock clock;
        KilnMainThreadDispatcher main;
        ThreadPool pool(RequestThreads, "sms");
        PhoneNumberManager manager(_sender, _template, _file, clock, main, pool);
        // A failed load is only noted here and is thrown after the loop has ended.
        const bool loaded = manager.LoadPhoneNumbers();

        // The end of the work takes the same road as Ctrl-C, so that the watcher always returns.
        const std::jthread signalWatcher([&] {
            stop.Wait();
            main.Quit();
        });
        manager.PrintPhoneNumbers([] { kill(getpid(), SIGTERM); });
        main.Run();

        if (!loaded) throw Error("the numbers could not be read");
        // An early stop arrives here as well: with 3 of 5 numbers done, the error reads "only 3 of
        // 5 messages were sent".
        if (manager.SuucsessMobileNumber.size() < manager.phoneNumbers.size()) {
            throw Error(fmt::format("only {} of {} messages were sent", manager.SuucsessMobileNumber.size(),
                                    manager.phoneNumbers.size()));
        }
    }

private:
    std::string _file;
    int _template = PhoneNumberManager::DefaultTemplate;
    SmsSender _sender;
};

}  // namespace

std::unique_ptr<Role> MakePhoneNumbersRole() {
    return std::make_unique<PhoneNumbersRole>();
}

}  // namespace pelmix
