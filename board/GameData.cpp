/*
 * Turns a saved-game record into JSON text and back. Writing builds one JSON object per list
 * element and gathers them under fixed keys. Reading parses the text, fills a fresh record key by
 * key and lets a value of the wrong type throw; one handler turns that into a failed result with a
 * reason. The key strings are spelled out once for each direction, so a renamed key has to change
 * in both.
 */
#include "board/GameData.h"

#include <nlohmann/json.hpp>

#include "infra/JsonFields.h"

using Json = nlohmann::ordered_json;

namespace {

// A braced list of pairs that each start with a string becomes a JSON object, not an array.
Json CellJson(const GameData::CellData& c) {
    return {{"i", c.i},           {"j", c.j},         {"idSprite", c.idSprite},
            {"status", c.status}, {"count", c.count}, {"addTime", c.addTime}};
}

Json BlockJson(const GameData::BlockData& b) {
    return {{"id", b.id}, {"idPosInBot", b.idPosInBot}, {"idTypeJewel", b.idTypeJewel}};
}

Json RocJson(const GameData::RocData& r) {
    return {{"i1", r.i1}, {"j1", r.j1}, {"rocSprite", r.rocSprite}};
}

// An absent key and an explicit null both leave the field at the value it already had.
template <class T>
void Read(const Json& object, const char* key, T& field) {
    if (auto it = object.find(key); it != object.end() && !it->is_null()) {
        field = it->get<T>();  // throws on a value of another type
    }
}

// Elements are appended in file order and the list is not cleared, so the caller passes an empty
// one.
template <class T, class Parse>
void ReadList(const Json& object, const char* key, std::vector<T>& list, Parse parse) {
    if (auto it = object.find(key); it != object.end() && !it->is_null()) {
        if (!it->is_array()) {
            throw std::invalid_argument(std::string(key) + " is not a list");
        }
        for (const Json& element : *it) {
            if (!element.is_object()) {
                throw std::invalid_argument(std::string(key) + " holds a non-object");
            }
            list.push_back(parse(element));
        }
    }
}

}  // namespace

std::string GameData::ToJson() const {
    // Starting from array() makes an empty list come out as [], where a default Json value would
    // be null.
    Json cellList = Json::array(), blockList = Json::array(), rocList = Json::array();
    for (const auto& c : cells) {
        cellList.push_back(CellJson(c));
    }
    for (const auto& b : blocks) {
        blockList.push_back(BlockJson(b));
    }
    for (const auto& r : roc) {
        rocList.push_back(RocJson(r));
    }
    // The ordered JSON type keeps insertion order, so the order here is the order in the text. The
    // float countTimeLeft is widened to double: 0.1f is written as 0.10000000149011612 and narrows
    // back to the same float.
    const Json record = {
        {"score", score},
        {"countStep", countStep},
        {"countTimeLeft", countTimeLeft},
        {"cells", cellList},
        {"blocks", blockList},
        {"roc", rocList},
        {"ChangeCount", ChangeCount},
        {"RMBCount", RMBCount},
        {"StarCount", StarCount},
        {"isHaveNotOpen", isHaveNotOpen},
        {"ReviveCount", ReviveCount},
        {"isHaveRedEnvelope", isHaveRedEnvelope},
        {"GameTotalNumber", GameTotalNumber},
        {"TotalMoveCount", TotalMoveCount},
        {"isNewUser", isNewUser},
        {"DeepLinkUri", ""},
        {"BVersion", 0},
        {"isFirstOpenGift", isFirstOpenGift},
        {"isFirstSaveDollar", isFirstSaveDollar},
    };
    return record.dump(4);
}

std::optional<GameData> GameData::FromJson(const std::string& text, std::string* problem) {
    // The reason is stored only if the caller passed a string; on success that string is left
    // untouched.
    auto fail = [&](const std::string& why) -> std::optional<GameData> {
        if (problem) {
            *problem = why;
        }
        return std::nullopt;
    };
    // With false as the last argument, malformed text gives a discarded value instead of an
    // exception.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return fail("not a JSON object");
    }
    // Filled locally, so a failure halfway hands no partial record to the caller.
    GameData data;
    try {
        ReadInt(json, "score", data.score);
        ReadInt(json, "countStep", data.countStep);
        Read(json, "countTimeLeft", data.countTimeLeft);
        ReadList(json, "cells", data.cells, [](const Json& o) {
            CellData c;
            ReadInt(o, "i", c.i);
            ReadInt(o, "j", c.j);
            ReadInt(o, "idSprite", c.idSprite);
            ReadInt(o, "status", c.status);
            ReadInt(o, "count", c.count);
            ReadInt(o, "addTime", c.addTime);
            return c;
        });
        ReadList(json, "blocks", data.blocks, [](const Json& o) {
            BlockData b;
            ReadInt(o, "id", b.id);
            ReadInt(o, "idPosInBot", b.idPosInBot);
            ReadInt(o, "idTypeJewel", b.idTypeJewel);
            return b;
        });
        ReadList(json, "roc", data.roc, [](const Json& o) {
            RocData r;
            ReadInt(o, "i1", r.i1);
            ReadInt(o, "j1", r.j1);
            ReadInt(o, "rocSprite", r.rocSprite);
            return r;
        });
        ReadInt(json, "ChangeCount", data.ChangeCount);
        Read(json, "RMBCount", data.RMBCount);
        ReadInt(json, "StarCount", data.StarCount);
        Read(json, "isHaveNotOpen", data.isHaveNotOpen);
        ReadInt(json, "ReviveCount", data.ReviveCount);
        Read(json, "isHaveRedEnvelope", data.isHaveRedEnvelope);
        ReadInt(json, "GameTotalNumber", data.GameTotalNumber);
        ReadInt(json, "TotalMoveCount", data.TotalMoveCount);
        Read(json, "isNewUser", data.isNewUser);
        Read(json, "isFirstOpenGift", data.isFirstOpenGift);
        Read(json, "isFirstSaveDollar", data.isFirstSaveDollar);
    } catch (const std::exception& e) {
        return fail(std::string("a value has the wrong type: ") + e.what());
    }
    // Only the lengths are compared: 3 cells with 2 roc entries fail, 2 cells with 3 pass.
    if (data.roc.size() < data.cells.size()) {
        return fail("its roc list is shorter than its cells list");
    }
    return data;
}
