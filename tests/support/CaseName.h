#pragma once
// Names for the cases of a parameterised test, made of what distinguishes them ("Balance40_01",
// "Min10Max20Set15"): a test's name in a report says which case failed.

#include <sstream>
#include <string>

namespace tessera::test {

// The words and numbers given, joined into one name of letters, digits and underscores: a
// decimal point and a minus sign become "_" and "m" ("-2.5" reads "m2_5").
template <class... Parts>
std::string CaseName(const Parts&... parts) {
    std::ostringstream joined;
    (joined << ... << parts);
    std::string name;
    for (char c : joined.str()) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            name += c;
        } else if (c == '-') {
            name += 'm';
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "Case" : name;
}

}  // namespace tessera::test
