// What `tessera --help` says of a script is what a script may hold.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/input/InputScript.h"

namespace {

std::string HelpText() {
    std::string text;
    FILE* help = popen(TESSERA_BINARY " --help", "r");
    if (!help) {
        ADD_FAILURE() << "cannot run " << TESSERA_BINARY;
        return text;
    }
    char buffer[4096];
    // A read may return less than a full buffer, so exactly `got` bytes are appended; 0 ends the
    // loop.
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, help)) > 0;) {
        text.append(buffer, got);
    }
    // Waits for the process to end; 0 means it exited normally with status 0.
    EXPECT_EQ(pclose(help), 0);
    return text;
}

TEST(HelpTest, TheScriptOptionNamesEveryKeyAndThePauseEvent) {
    const std::string help = HelpText();
    for (const std::string& key : engine::InputScript::KeyNames()) {
        // The quotes are part of the search, so a key found only inside a longer quoted word does
        // not count.
        EXPECT_NE(help.find("\"" + key + "\""), std::string::npos) << key;
    }
    EXPECT_NE(help.find("{\"t\": s, \"pause\": true|false}"), std::string::npos);
    EXPECT_NE(help.find("{\"t\": s, \"screenshot\": \"FILE.png\"}"), std::string::npos);
}

}  // namespace
