// The main of every test program: it runs the tests and, once they are over, repeats each failure with its place, so
// that the end of a long run's output tells what went wrong even when the programs it drove logged a great deal.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class FailureSummary : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& test) override {
        test_ = std::string(test.test_suite_name()) + "." + test.name();
    }
    void OnTestEnd(const testing::TestInfo&) override { test_ = "(outside a test)"; }

    // Called with the framework's own lock held, so it asks the framework nothing.
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.failed()) return;
        std::string line = test_;
        if (result.file_name())
            line += std::string(" at ") + result.file_name() + ":" + std::to_string(result.line_number());
        std::string message = result.message();
        if (message.size() > 600) message = message.substr(0, 600) + " …";
        for (size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n', at + 5))
            message.replace(at, 1, "\n    ");
        failures_.push_back(line + "\n    " + message);
    }

    void OnTestProgramEnd(const testing::UnitTest&) override {
        if (failures_.empty()) return;
        std::printf("\n[  FAILED  ] %zu failure(s):\n", failures_.size());
        for (const std::string& failure : failures_) std::printf("[  FAILED  ] %s\n", failure.c_str());
        std::fflush(stdout);
    }

private:
    std::string test_ = "(outside a test)";
    std::vector<std::string> failures_;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FailureSummary);
    return RUN_ALL_TESTS();
}
