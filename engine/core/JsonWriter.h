#pragma once
// A compact JSON writer: no blanks, no line breaks, members in the order they are written,
// into a text buffer of its own that Clear() empties for the next text.
//
//   engine::JsonWriter json;
//   json.WriteObjectStart();
//   json.WritePropertyName("score");
//   json.Write(12);
//   json.WriteObjectEnd();  // json.Text() == {"score":12}

#include <string>
#include <string_view>

namespace engine {

class JsonWriter {
public:
    void WriteObjectStart();
    void WriteObjectEnd();
    void WritePropertyName(std::string_view name);
    void Write(std::string_view text);  // a string, escaped
    void Write(const char* text) { Write(std::string_view(text)); }
    void Write(int number);
    void Write(bool flag);  // true / false

    const std::string& Text() const { return buffer_; }
    void Clear();  // empties the buffer for a new text

private:
    void BeforeValue();
    void AppendString(std::string_view text);

    std::string buffer_;
    bool needsComma_ = false;  // a value or member came before at this level
    bool afterName_ = false;   // the next value belongs to the name just written
};

}  // namespace engine
