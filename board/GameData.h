#pragma once
// The saved-game record: score, filled cells with their items, the tray, the timed countdown
// and the controller's game counters. Stored as indented JSON in the preferences store, one
// record per variant; the tutorial boards use the same format.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GameData {
public:
    struct CellData {
        int32_t i = 0;         // row
        int32_t j = 0;         // column
        int32_t idSprite = 0;  // colour
        int32_t status = 0;    // cell content code: 3 bomb, 4 collectible, 5 extra time
        int32_t count = 0;     // bomb countdown (bomb variant)
        int32_t addTime = 0;   // extra-time seconds (timed variant)
        bool operator==(const CellData&) const = default;
    };
    struct BlockData {
        int32_t id = 0;           // shape id
        int32_t idPosInBot = 0;   // tray slot 0..2
        int32_t idTypeJewel = 0;  // colour 0..5
        bool operator==(const BlockData&) const = default;
    };
    struct RocData {
        int32_t i1 = 0;
        int32_t j1 = 0;
        int32_t rocSprite = 0;  // 0 star, 1 red envelope
        bool operator==(const RocData&) const = default;
    };

    int32_t score = 0;
    int32_t countStep = 0;
    float countTimeLeft = 0;
    std::vector<CellData> cells;
    std::vector<BlockData> blocks;
    std::vector<RocData> roc;
    int32_t ChangeCount = 0;
    double RMBCount = 0;
    int32_t StarCount = 0;
    bool isHaveNotOpen = false;
    int32_t ReviveCount = 0;
    bool isHaveRedEnvelope = false;
    int32_t GameTotalNumber = 0;
    int32_t TotalMoveCount = 0;
    bool isNewUser = false;
    std::string DeepLinkUri;  // always written empty, never read back
    int32_t BVersion = 0;     // always written 0, never read back
    bool isFirstOpenGift = false;
    bool isFirstSaveDollar = false;

    // All 19 keys in declaration order, indented.
    std::string ToJson() const;
    // Keys matched by name; a missing key keeps its initial value. Nothing when the text is not
    // a JSON object, a value has the wrong type, or `roc` is shorter than `cells` (such a record
    // cannot be restored cell by cell). `problem` says why.
    static std::optional<GameData> FromJson(const std::string& text,
                                            std::string* problem = nullptr);
};
