#pragma once
// A board cell reference: x is the row (0 at the bottom), y the column (0 at the left).
// `status` is 1 for points computed from positions or pieces; cells keep other codes.

#include <cstdint>

class BPoint {
public:
    BPoint() = default;
    BPoint(int32_t x_, int32_t y_, int32_t status_) : x(x_), y(y_), status(status_) {}

    int32_t x = 0;
    int32_t y = 0;
    int32_t status = 0;

    bool operator==(const BPoint&) const = default;
};
