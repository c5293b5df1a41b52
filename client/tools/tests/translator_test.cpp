/*
 * Runs the translator against a local HTTP server that sends the query text back as its answer. A
 * test therefore chooses the server's answer by choosing the text to translate, and the same
 * requests show that the text survives encoding into the address.
 */
#include "client/tools/translation/translator.h"

#include <gtest/gtest.h>

#include "platform/http/http_server.h"
#include "platform/json/json_value.h"
#include "platform/log/log_helper.h"

namespace pelmix::GoogleTranslateApi {
namespace {

/// Answers with the text that it was asked to translate; for two special texts, with the request or with an error.
HttpResponse Echo(const HttpRequest& request) {
    const std::string text = request.Query("q");
    // ToString quotes and escapes the address, so that the answer is valid JSON with the address
    // as its first segment.
    if (text == "url") return {.Body = "[[[" + JsonValue(request.Url).ToString() + "]]]"};
    return {.Status = text == "fail" ? 503 : 200, .Body = text};
}

struct Translator : testing::Test {
    // The server must be declared before the client, because members are initialised in this order
    // and the client needs the server's address.
    HttpServer server{{}, {.OnRequest = Echo}};
    GoogleApi api{server.Address()};
};

TEST_F(Translator, AsksWithTheLanguagesCodes) {
    EXPECT_EQ(api.TranslateAsync({"url"}).result(), "/translate_a/single?client=gtx&sl=en&tl=fa&dt=t&q=url");
    EXPECT_EQ(api.Translate({"url", LanguagesType::Chinese_Traditional, LanguagesType::Yiddish}),
              "/translate_a/single?client=gtx&sl=zh-TW&tl=yi&dt=t&q=url");
}

TEST_F(Translator, ReadsTheFirstSegmentAsJson) {
    // An empty translation is a valid result and differs from the error text, which stands for cut
    // or empty answers.
    const std::pair<const char*, const char*> cases[] = {
        {R"([[["سلام & #+=","hi"],["دوم","second"]],null])", "سلام & #+="},
        {R"([[["say \"\u0041\"\n"]]])", "say \"A\"\n"},
        {R"([[[""]]])", ""},
        {R"([[["cut)", "Error to Translating"},
        {"", "Error to Translating"}};
    for (const auto& [answer, translation] : cases) EXPECT_EQ(api.Translate({answer}), translation);
}

TEST_F(Translator, FailuresReachTheCaller) {
    EXPECT_THROW(api.TranslateAsync({"fail"}).result(), Error);
    // Yiddish, the last language, has the number 57, so 58 is the first one outside.
    EXPECT_THROW(api.Translate({"a", static_cast<LanguagesType>(58)}), std::out_of_range);
}

}  // namespace
}  // namespace pelmix::GoogleTranslateApi
