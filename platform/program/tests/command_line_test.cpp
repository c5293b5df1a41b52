/*
 * Checks how settings from the command line and from a file combine, and which ones are refused.
 * Each call of the fixture's Parse binds a new CommandLine to the fixture's fields, whose values
 * at that moment are the defaults, and the tests then read the outcome from those fields.
 */
#include "platform/program/command_line.h"

#include <gtest/gtest.h>

#include "platform/files/files.h"

namespace pelmix {
namespace {

struct CommandLineTest : testing::Test {
    std::optional<int> Parse(std::vector<const char*> arguments) {
        CommandLine line("test", "");
        line.Add("--port", Port, "");
        line.Add("--period", Period, "");
        line.Add("--owner", Owners, "");
        line.Add("--log-level", Level, "");
        line.AddSecret("secret", "PELMIX_TEST_SECRET", Secret, "");
        // The first argument is the program's name, so the tests list only what follows it.
        arguments.insert(arguments.begin(), "test");
        return line.Parse(static_cast<int>(arguments.size()), arguments.data());
    }

    uint16_t Port = 1;
    Duration Period = 1s;
    std::vector<std::string> Owners;
    LogLevel Level = LogLevel::Info;
    std::string Secret;
};

TEST_F(CommandLineTest, FlagsWinOverTheFile) {
    const TemporaryFolder folder;
    const std::string file = folder / "settings.toml";
    // The port is given twice, and the flag's 6 must win over the file's 5. The period is in
    // seconds, so 0.5 becomes 500 ms.
    WriteFileAtomically(file, "port = 5\nperiod = 0.5\nsecret = \"hush\"\nlog-level = \"error\"\n");
    EXPECT_EQ(Parse({"--config", file.c_str(), "--port", "6", "--owner", "a", "--owner", "b"}), std::nullopt);
    EXPECT_EQ(Port, 6);
    EXPECT_EQ(Period, 500ms);
    EXPECT_EQ(Owners, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Level, LogLevel::Error);
    EXPECT_EQ(Secret, "hush");
}

TEST_F(CommandLineTest, RefusesBadSettings) {
    // 70000 is beyond the 65535 that Port can hold, and the secret is refused here although the
    // file may give it.
    for (const char* argument :
         {"--port=70000", "--period=-1", "--log-level=loud", "--unknown", "--secret=hush", "--config=/none"}) {
        EXPECT_EQ(Parse({argument}), 2) << argument;
    }
}

}  // namespace
}  // namespace pelmix
