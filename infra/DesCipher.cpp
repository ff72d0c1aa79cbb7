/*
 * Turns text into padded, DES-encrypted Base64 and back, with nettle doing both the cipher and the
 * encoding. Encrypt pads, encrypts and encodes; Decrypt undoes these steps in reverse order and
 * gives nullopt at the first one that fails. Each call builds its own key schedule and works on
 * its own copy of the vector, so calls share no changing state and the same text under the same
 * key gives the same output.
 */
#include "infra/DesCipher.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <algorithm>
#include <vector>

namespace Utilities {

namespace {

using Bytes = std::vector<uint8_t>;

des_ctx KeySchedule(const DesKeyBytes& bytes) {
    des_ctx context;
    // A weak key still gives a working schedule; it only makes the cipher weaker, and keys
    // built from printable characters are never weak.
    des_set_key(&context, bytes.data());
    return context;
}

std::string ToBase64(const Bytes& data) {
    // This length counts the "=" padding but no terminator: 8 bytes give 12 characters.
    std::string text(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    base64_encode_raw(text.data(), data.size(), data.data());
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    base64_decode_ctx context;
    base64_decode_init(&context);
    // An upper bound: 12 characters reserve 9 bytes even when they carry 8. The decoder puts the
    // real count in length, and the buffer is cut to it at the end.
    Bytes data(BASE64_DECODE_LENGTH(text.size()));
    size_t length = data.size();
    // The update refuses characters outside the alphabet; the final step refuses text that stops
    // inside a group of four.
    if (!base64_decode_update(&context, &length, data.data(), text.size(), text.data()) ||
        !base64_decode_final(&context)) {
        return std::nullopt;
    }
    data.resize(length);
    return data;
}

}  // namespace

std::string DesCipher::Encrypt(std::string_view originalString) const {
    if (originalString.empty()) {
        return {};
    }
    // PKCS#7: 1 to 8 bytes, each holding the count; a whole block when the text fills its last.
    const size_t padding = DES_BLOCK_SIZE - originalString.size() % DES_BLOCK_SIZE;
    Bytes plain(originalString.begin(), originalString.end());
    // A text of 5 bytes gets 3 bytes of value 3, one of 8 gets 8 of value 8, so the last byte of
    // the result is a count that Decrypt can rely on.
    plain.insert(plain.end(), padding, static_cast<uint8_t>(padding));

    const des_ctx context = KeySchedule(bytes_);
    DesKeyBytes iv = bytes_;  // cbc_encrypt advances the vector it is given
    Bytes cipher(plain.size());
    cbc_encrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE,
                iv.data(), plain.size(), cipher.data(), plain.data());
    return ToBase64(cipher);
}

std::optional<std::string> DesCipher::Decrypt(std::string_view cryptedString) const {
    if (cryptedString.empty()) {
        return std::string();
    }
    const auto cipher = FromBase64(cryptedString);
    // CBC works on whole blocks, and reading the last byte below needs at least one.
    if (!cipher || cipher->empty() || cipher->size() % DES_BLOCK_SIZE != 0) {
        return std::nullopt;
    }
    const des_ctx context = KeySchedule(bytes_);
    DesKeyBytes iv = bytes_;
    Bytes plain(cipher->size());
    cbc_decrypt(&context, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE,
                iv.data(), cipher->size(), plain.data(), cipher->data());

    const uint8_t padding = plain.back();
    // The range is tested before the bytes are compared, because a larger count could step back
    // past the start of a one-block buffer.
    if (padding == 0 || padding > DES_BLOCK_SIZE ||
        !std::all_of(plain.end() - padding, plain.end(),
                     [padding](uint8_t byte) { return byte == padding; })) {
        return std::nullopt;
    }
    return std::string(plain.begin(), plain.end() - padding);
}

}  // namespace Utilities
