#pragma once
// Reading fields of outside JSON (saved games, server answers) one by one: a missing or null
// key leaves the field as it is; a value of the wrong kind throws, naming the key.

#include <cstdint>
#include <stdexcept>
#include <string>

// A JSON integer for an int32 field: floats and out-of-range numbers are refused. Works with
// nlohmann::json and nlohmann::ordered_json alike.
template <class Json>
void ReadInt(const Json& object, const char* key, int32_t& field) {
    if (auto it = object.find(key); it != object.end() && !it->is_null()) {
        if (!it->is_number_integer()) {
            throw std::invalid_argument(std::string(key) + " is not a whole number");
        }
        const auto value = it->template get<int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) {
            throw std::out_of_range(std::string(key) + " is out of range");
        }
        field = static_cast<int32_t>(value);
    }
}
