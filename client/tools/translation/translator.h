// Translates a short text through a web endpoint.
#pragma once

#include <QFuture>
#include <string>

#include "client/tools/translation/languages.h"

namespace pelmix::GoogleTranslateApi {

struct TranslatSetting {
    std::string Content;
    LanguagesType FromLanguage = LanguagesType::English;
    LanguagesType ToLanguage = LanguagesType::Persian;
};

class GoogleApi {
public:
    /// Scheme, host and port of the endpoint.
    explicit GoogleApi(std::string baseAddress) : _baseAddress(std::move(baseAddress)) {}

    /// Blocks, and gives the first sentence only. Throws when no answer comes; an answer that makes no sense gives
    /// "Error to Translating".
    std::string Translate(const TranslatSetting& setting) const;
    /// The same on a thread of the pool.
    QFuture<std::string> TranslateAsync(TranslatSetting setting) const;

private:
    std::string _baseAddress;
};

}  // namespace pelmix::GoogleTranslateApi
