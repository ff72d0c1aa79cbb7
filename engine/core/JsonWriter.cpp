/*
 * Builds JSON text by appending to one buffer, with two flags deciding where commas go. Values
 * pass through BeforeValue, which puts in a comma unless a property name came just before. The
 * caller must pair object starts and ends, since nesting is not tracked.
 */
#include "engine/core/JsonWriter.h"

#include <cstdio>

namespace engine {

void JsonWriter::BeforeValue() {
    // The name has already written its comma, so its value must not add another.
    if (afterName_) {
        afterName_ = false;
        return;
    }
    if (needsComma_) {
        buffer_ += ',';
    }
}

void JsonWriter::AppendString(std::string_view text) {
    buffer_ += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                buffer_ += "\\\"";
                break;
            case '\\':
                buffer_ += "\\\\";
                break;
            case '\n':
                buffer_ += "\\n";
                break;
            case '\r':
                buffer_ += "\\r";
                break;
            case '\t':
                buffer_ += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    buffer_ += escaped;
                } else {
                    buffer_ += c;  // UTF-8 passes through as it is
                }
        }
    }
    buffer_ += '"';
}

void JsonWriter::Clear() {
    buffer_.clear();
    needsComma_ = false;
    afterName_ = false;
}

void JsonWriter::WriteObjectStart() {
    BeforeValue();
    buffer_ += '{';
    needsComma_ = false;
}

void JsonWriter::WriteObjectEnd() {
    buffer_ += '}';
    // One flag serves all depths, because a closed object is itself a finished value of the level
    // around it: after {"a":{} the next name starts with a comma.
    needsComma_ = true;
}

void JsonWriter::WritePropertyName(std::string_view name) {
    if (needsComma_) {
        buffer_ += ',';
    }
    AppendString(name);
    buffer_ += ':';
    afterName_ = true;
}

void JsonWriter::Write(std::string_view text) {
    BeforeValue();
    AppendString(text);
    needsComma_ = true;
}

void JsonWriter::Write(int number) {
    BeforeValue();
    buffer_ += std::to_string(number);
    needsComma_ = true;
}

void JsonWriter::Write(bool flag) {
    BeforeValue();
    buffer_ += flag ? "true" : "false";
    needsComma_ = true;
}

}  // namespace engine
