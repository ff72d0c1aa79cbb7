#pragma once
// Calls by method name to a named scene object, the way the Android activity bridge sends its
// callbacks. A component that takes such calls derives from MessageReceiver and answers for the
// method names it knows.

#include <string>

namespace engine {

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // True when `method` is one of this component's; `argument` is empty for methods without.
    virtual bool ReceiveMessage(const std::string& method, const std::string& argument) = 0;
};

// Delivers to every enabled receiver on the first active object named `objectName` (loaded
// scene first, then the objects kept across loads). A call nobody takes logs a warning and
// returns false, as a message to a missing method does on the phone.
bool SendMessage(const std::string& objectName, const std::string& method,
                 const std::string& argument = "");

}  // namespace engine
