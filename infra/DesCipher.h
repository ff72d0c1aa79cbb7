#pragma once
// The secure preferences text: DES in CBC mode with PKCS#7 padding, the 8 key bytes serving
// both as key and as initialisation vector, carried as one standard Base64 string (RFC 4648
// alphabet, "=" padding, no line breaks).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Utilities {

using DesKeyBytes = std::array<uint8_t, 8>;

class DesCipher {
public:
    explicit DesCipher(const DesKeyBytes& bytes) : bytes_(bytes) {}

    // Empty text gives empty text.
    std::string Encrypt(std::string_view originalString) const;

    // Empty text gives empty text. nullopt when the text is not Base64 or does not decrypt
    // with this key (not whole blocks, bad padding). Blanks and line breaks are skipped.
    std::optional<std::string> Decrypt(std::string_view cryptedString) const;

private:
    DesKeyBytes bytes_;
};

}  // namespace Utilities
