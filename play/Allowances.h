#pragma once
// What every new game starts with: the revives its game-over may offer and the tray refreshes.

#include <cstdint>

namespace Allowances {

constexpr int32_t kRevives = 3;
constexpr int32_t kRefreshes = 3;

}  // namespace Allowances
