// A text's localisation binding: the key or keys that name a label's text, and what is done to the text once it is
// looked up (its case, its plural, an extra string after it or put into it). The app ships one language, so a key's
// text is the one in the table below, or the key itself where the table has none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmix::shooter {

// How the looked-up text is cased: left as it is, all upper, all lower, or each word's first letter upper.
enum class TextCase { Default, Upper, Lower, Title };
// Which text of its widget the binding writes: the widget's own text, or an input field's hint.
enum class LocalizedUIType { Text, Placeholder };

// The text that a key stands for, in the singular or the plural; a key that the table lacks stands for itself (with
// an "s" after it in the plural).
std::string LocalizedText(std::string_view key, bool plural = false);

struct zv_LocalizationUI {
    std::string StringID;
    // Used when `StringID` is empty: the keys' texts, joined by a space.
    std::vector<std::string> StringIDs;
    std::string ExtraString;
    LocalizedUIType m_UIType = LocalizedUIType::Text;
    TextCase StringCase = TextCase::Default;
    // The key's plural text.
    bool Plural = false;
    // `ExtraString` follows the text, after a space.
    bool Extra = false;
    // The text is a pattern whose every "{0}" takes `ExtraString`.
    bool FormatedText = false;
    // The key is named by the code that shows the text (`SetStringID`), never taken from `StringIDs`: until it is,
    // the binding writes nothing.
    bool ManuallyAssignId = false;

    // What the label shows; empty while a manual binding has no key.
    std::string Text() const;
    // Names the key at run time, for a manual binding or one whose key depends on what it shows.
    void SetStringID(std::string id);

    // "{count} {word}", the word in the plural unless the count is 1: "1 minute", "5 minutes".
    static std::string Counted(int count, std::string_view key);
};

}  // namespace pelmix::shooter
