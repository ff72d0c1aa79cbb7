/*
 * Keeps one random identifier in the engine's store and hands it out on request. A stored value is
 * returned only if it passes the form check; otherwise a new one is made, stored and saved before
 * it is returned. Reset takes the same path without looking at the old value.
 */
#include "engine/platform/AdvertisingId.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/EngineStorage.h"

namespace engine {
namespace {

// 32 hex digits for 16 bytes, plus four dashes.
constexpr std::size_t kIdLength = 36;
constexpr std::array<std::size_t, 4> kDashes = {8, 13, 18, 23};

// A random (version 4) identifier, formatted as phones format theirs.
std::string MakeIdentifier() {
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(device());
    }
    // The low four bits stay random: 0xAB becomes 0x4B, so the third group starts with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Six bits stay random: 0xFF becomes 0xBF, so the fourth group starts with 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string id;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // These are byte indexes, while kDashes holds text positions. Four bytes fill positions 0
        // to 7, so the first dash lands at 8; the two lists must change together.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            id += '-';
        }
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        id += hex;
    }
    return id;
}

std::string StoreFresh() {
    std::string id = MakeIdentifier();
    EngineStorage::SetString(kAdvertisingIdKey, id);
    EngineStorage::Save();
    return id;
}

}  // namespace

bool IsAdvertisingIdForm(const std::string& text) {
    if (text.size() != kIdLength) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == kDashes[0] || i == kDashes[1] || i == kDashes[2] || i == kDashes[3];
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        // A dash position accepts only '-', and other positions only lower-case hex. The version
        // and variant digits are not checked.
        if (dash ? c != '-' : !hex) {
            return false;
        }
    }
    return true;
}

std::string InstallationAdvertisingId() {
    std::string stored = EngineStorage::GetString(kAdvertisingIdKey, "");
    if (IsAdvertisingIdForm(stored)) {
        return stored;
    }
    // An empty value is the ordinary first use and passes without a warning.
    if (!stored.empty()) {
        Log::Warning("platform: the stored advertising identifier is malformed; made a new one");
    }
    return StoreFresh();
}

void ResetInstallationAdvertisingId() {
    StoreFresh();
}

}  // namespace engine
