#include "platform/log/log_helper.h"

#include <gmock/gmock.h>

namespace pelmix {
namespace {

using testing::HasSubstr;

void Explode() {
    try {
        throw std::out_of_range("cause");
    } catch (...) {
        std::throw_with_nested(Error("effect"));
    }
}

TEST(LogHelper, NamesWhereAnErrorWasCaughtAndThrown) {
    std::string entry;
    try {
        Explode();
    } catch (...) {
        entry = LogHelper::BuildMessage("❌", "[Pool] Failed", std::current_exception(), "peer=3",
                                        LogHelper::Caller::current());
    }
    for (const char* part :
         {"❌ [Pool] Failed | extra=peer=3\n", "   Message: effect\n", "   Caught : log_helper_test.cpp:Line ",
          "   Thrown : Explode  in  log_helper_test.cpp:line ", "   Stack  :\n     ",
          "Inner Exception ───\n   Type   : std::out_of_range\n   Message: cause\n"}) {
        EXPECT_THAT(entry, HasSubstr(part));
    }
    EXPECT_THAT(LogHelper::BuildMessage("❌", "", nullptr, "", {}), HasSubstr("(no-context) | (exception was null)"));
}

TEST(LogHelper, ShortensPathsAndStacks) {
    EXPECT_EQ(LogHelper::ShortFile("a/b\\c.cpp"), "c.cpp");
    EXPECT_EQ(LogHelper::ShortFile("a/b/"), "a/b/");
    std::string stack;
    LogHelper::AppendShortStack(stack, "1\r\n\n2\n3\n4\n5\n6\n7");
    EXPECT_EQ(stack, "     1\n     2\n     3\n     4\n     5\n     6\n");
}

}  // namespace
}  // namespace pelmix
