// Refuses room and clan names that hold a forbidden word, however it is disguised.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelmix {

class NameFilter {
public:
    // `furtherWords` are the deployment's own, beside the built-in list.
    explicit NameFilter(const std::vector<std::string>& furtherWords);

    // A word counts wherever it stands, also inside a longer word.
    bool IsNameInvalid(std::string_view name) const;

    // Undoes blanks, punctuation, letter case, Arabic letter forms, digits for letters and repeated letters.
    static std::string NormalizeForFilter(std::string_view text);

private:
    std::vector<std::string> _normalizedForbiddenWords;
};

}  // namespace pelmix
