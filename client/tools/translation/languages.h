// The languages that the translator knows.
#pragma once

#include <string_view>

namespace pelmix::GoogleTranslateApi {

enum class LanguagesType {
    Afrikaans,
    Albanian,
    Arabic,
    Armenian,
    Azerbaijani,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese_Simplified,
    Chinese_Traditional,
    Croatian,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Filipino,
    Finnish,
    French,
    Galician,
    Georgian,
    German,
    Greek,
    HaitianCreole,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Irish,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Macedonian,
    Malay,
    Maltese,
    Norwegian,
    Persian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    Serbian,
    Slovak,
    Slovenian,
    Spanish,
    Swahili,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Urdu,
    Vietnamese,
    Welsh,
    Yiddish
};

/// The endpoint's code for the language. Throws std::out_of_range for a number outside the enumeration.
std::string_view GetLanguageCode(LanguagesType type);

}  // namespace pelmix::GoogleTranslateApi
