// The saved-game record's JSON form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/Cell.h"
#include "board/GameData.h"

namespace {

// Fills a record, turns it into JSON with ToJson and reads it back with FromJson, checking the
// exact layout, the round trip and the refusal of damaged text. Reading is lenient about absent or
// unknown keys but rejects the whole text when a known key holds an unusable value. Two fields are
// deliberately lost on the way: they are written as fixed values and not restored.
GameData SampleRecord() {
    GameData data;
    data.score = 1234;
    data.countStep = 3;
    data.countTimeLeft = 87.5f;
    data.cells = {{0, 1, 2, Cell::STATUS_FILLED, 0, 0},
                  {4, 4, 5, Cell::STATUS_BOMB, 4, 0},
                  {7, 2, 0, Cell::STATUS_TIME, 0, 7}};
    data.blocks = {{13, 0, 2}, {1, 2, 5}};
    // The roc entries run parallel to the cells, with the same coordinates in the same order; a
    // shorter list is refused on reading.
    data.roc = {{0, 1, 0}, {4, 4, 1}, {7, 2, 0}};
    data.ChangeCount = 2;
    data.RMBCount = 12.34;
    data.StarCount = 45;
    data.isHaveNotOpen = true;
    data.ReviveCount = 1;
    data.GameTotalNumber = 9;
    data.TotalMoveCount = 321;
    data.isNewUser = true;
    data.DeepLinkUri = "tessera://something";
    data.BVersion = 7;
    data.isFirstSaveDollar = true;
    return data;
}

TEST(GameDataTest, WritesAllNineteenKeysInOrderIndented) {
    const std::string text = SampleRecord().ToJson();
    // ordered_json keeps the keys as they stand in the text; the plain json type would sort them
    // and hide a wrong order.
    const auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "score", "countStep", "countTimeLeft", "cells", "blocks", "roc",
                        "ChangeCount", "RMBCount", "StarCount", "isHaveNotOpen", "ReviveCount",
                        "isHaveRedEnvelope", "GameTotalNumber", "TotalMoveCount", "isNewUser",
                        "DeepLinkUri", "BVersion", "isFirstOpenGift", "isFirstSaveDollar"}));
    EXPECT_EQ(json["DeepLinkUri"], "") << "always written empty";
    EXPECT_EQ(json["BVersion"], 0) << "always written 0";
    // dump without an argument prints on one line, so these checks cover key order and values
    // inside the entries independently of the file's indentation.
    EXPECT_EQ(json["cells"][1].dump(),
              R"({"i":4,"j":4,"idSprite":5,"status":3,"count":4,"addTime":0})");
    EXPECT_EQ(json["blocks"][0].dump(), R"({"id":13,"idPosInBot":0,"idTypeJewel":2})");
    EXPECT_EQ(json["roc"][1].dump(), R"({"i1":4,"j1":4,"rocSprite":1})");
    EXPECT_NE(text.find("\n    \"score\": 1234"), std::string::npos) << text;
    // An empty list must still be written as a list, not left out or written as null.
    EXPECT_EQ(GameData().ToJson().find("\"cells\": []") != std::string::npos, true);
}

TEST(GameDataTest, ReadsBackWhatItWrote) {
    const GameData original = SampleRecord();
    auto copy = GameData::FromJson(original.ToJson());
    // Reading gives an empty result on failure, so the test has to stop here before the copy is
    // dereferenced.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->score, original.score);
    EXPECT_FLOAT_EQ(copy->countTimeLeft, original.countTimeLeft);
    EXPECT_EQ(copy->cells, original.cells);
    EXPECT_EQ(copy->blocks, original.blocks);
    EXPECT_EQ(copy->roc, original.roc);
    EXPECT_DOUBLE_EQ(copy->RMBCount, original.RMBCount);
    EXPECT_EQ(copy->TotalMoveCount, original.TotalMoveCount);
    EXPECT_TRUE(copy->isHaveNotOpen);
    EXPECT_TRUE(copy->isFirstSaveDollar);
    EXPECT_EQ(copy->DeepLinkUri, "") << "never read back";
    EXPECT_EQ(copy->BVersion, 0) << "never read back";
}

TEST(GameDataTest, KeysAreMatchedByNameAndMissingOnesKeepTheirInitialValues) {
    // The two known keys come in the reverse of the written order, and the unknown one is skipped
    // without an error.
    auto data = GameData::FromJson(R"({"StarCount": 5, "score": 40, "unknown": [1]})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->score, 40);
    EXPECT_EQ(data->StarCount, 5);
    EXPECT_TRUE(data->cells.empty());
    EXPECT_EQ(data->ChangeCount, 0);
}

TEST(GameDataTest, RefusesTextsThatAreNotRestorableRecords) {
    const char* damaged[] = {
        "",
        "{\"score\": 12",                                            // cut off
        "[1, 2]",                                                    // not an object
        R"({"score": "twelve"})",                                    // wrong type
        R"({"score": 1.5})",                                         // not a whole number
        R"({"score": 99999999999})",                                 // beyond 32 bits
        R"({"cells": {"i": 1}})",                                    // not a list
        R"({"cells": [{"i": 0, "j": 0, "status": 1}], "roc": []})",  // roc shorter than cells
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // The text is declared anew for each case, so a message left by an earlier failure cannot
        // satisfy the check that every refusal gives a reason.
        std::string problem;
        EXPECT_FALSE(GameData::FromJson(text, &problem));
        EXPECT_FALSE(problem.empty());
    }
}

}  // namespace
