/*
 * Builds saved games cell by cell and boots the play scene on them, so that a test begins from a
 * known board. The chained Record calls gather one GameData. The fixture stores it as JSON under
 * the session's key, and then StartGame or LoadStored brings the scene up. The readers walk the
 * item holders' lists, skip empty entries and return plain pointers that own nothing.
 */
#include "tests/play/ItemFixture.h"

#include <algorithm>

#include "infra/PlayerPrefs.h"

namespace tessera::test {

using Utilities::PlayerPrefs;

Record& Record::Score(int32_t score) {
    data_.score = score;
    return *this;
}

Record& Record::Seconds(float seconds) {
    data_.countTimeLeft = seconds;
    return *this;
}

Record& Record::Steps(int32_t countStep) {
    data_.countStep = countStep;
    return *this;
}

Record& Record::Revives(int32_t reviveCount) {
    data_.ReviveCount = reviveCount;
    return *this;
}

// Sets the saved flag together with the cell. A plain Fill with the envelope's kind leaves that
// flag as it was, and a test must then set it on the manager itself.
Record& Record::Envelope(int i, int j) {
    data_.isHaveRedEnvelope = true;
    return Fill(i, j, Cell::STATUS_COLLECTIBLE, 0, Rocket::kRedEnvelope);
}

Record& Record::Fill(int i, int j, int32_t status, int32_t count, int32_t rocSprite) {
    GameData::CellData cell{i, j, (i + j) % 6, status, 0, 0};
    if (status == Cell::STATUS_BOMB) {
        cell.count = count;
    } else if (status == Cell::STATUS_TIME) {
        cell.addTime = count;
    }
    // Row by row, as the game writes them; a cell given twice takes the later content.
    auto& cells = data_.cells;
    const auto at = std::find_if(cells.begin(), cells.end(),
                                 [&](const auto& c) { return c.i == i && c.j == j; });
    // Each cell gets an entry here, collectible or not, because cells and roc are matched by index
    // and must keep the same length and order.
    const GameData::RocData roc{i, j, rocSprite};
    if (at != cells.end()) {
        data_.roc[at - cells.begin()] = roc;
        *at = cell;
        return *this;
    }
    const auto before = std::find_if(cells.begin(), cells.end(), [&](const auto& c) {
        return std::pair(c.i, c.j) > std::pair(i, j);
    });
    // The index is taken before the insert, which invalidates the iterator. With (2, 2) and (5, 6)
    // present, (3, 0) goes in at index 1 of both lists.
    const auto k = before - cells.begin();
    cells.insert(before, cell);
    data_.roc.insert(data_.roc.begin() + k, roc);
    return *this;
}

Record& Record::FillRows(int fromRow, int toRow, std::vector<std::pair<int, int>> holes) {
    for (int i = fromRow; i <= toRow; ++i) {
        for (int j = 0; j < kSide; ++j) {
            if (std::find(holes.begin(), holes.end(), std::pair(i, j)) == holes.end()) {
                Fill(i, j);
            }
        }
    }
    return *this;
}

Record& Record::Piece(int32_t shape, int32_t slot) {
    data_.blocks.push_back({shape, slot, slot});
    return *this;
}

ItemTest::ItemTest() {
    PlayerPrefs::SetInt(Data::KEY_HELP, 3);           // past the tutorial
    PlayerPrefs::SetBool(Data::KEY_TIP_BOOMB, true);  // the item tips were seen
    PlayerPrefs::SetBool(Data::KEY_TIP_TIME, true);
    PlayerPrefs::Flush();
}

// The variant is set before Init, and the key is read after it, so the record goes under the key
// of the session just set up.
void ItemTest::Store(int variant, const Record& record) {
    session->idTypeGame = variant;
    session->Init();
    PlayerPrefs::SetString(session->KEY_GAME_DATA, record.data().ToJson());
    PlayerPrefs::Flush();
}

void ItemTest::StartFrom(int variant, const Record& record) {
    Store(variant, record);
    StartGame(variant);
}

void ItemTest::LoadFrom(int variant, const Record& record) {
    Store(variant, record);
    LoadStored(variant);
}

void ItemTest::LoadStored(int variant) {
    session->InitStatic();
    session->idTypeGame = variant;
    session->Init();
    Boot("GamePlay");
    // The instance is tested first, as manager() can't be used before the scene has made one.
    // Stepping single frames stops at the first frame that finds the game loaded.
    while (!Manager::instance || !manager().hasLoaded()) {
        Frames(1);
    }
}

std::vector<Bomb*> ItemTest::Bombs() {
    std::vector<Bomb*> live;
    for (const auto& bomb : PoolsBomb::instance->listBomb) {
        if (bomb) {
            live.push_back(bomb.get());
        }
    }
    return live;
}

std::vector<Rocket*> ItemTest::Collectibles() {
    std::vector<Rocket*> live;
    for (const auto& rocket : PoolsRocket::instance->pooledObjects) {
        if (rocket) {
            live.push_back(rocket.get());
        }
    }
    return live;
}

std::vector<TimeAdd*> ItemTest::ExtraTime() {
    std::vector<TimeAdd*> live;
    for (const auto& item : PoolAddTime::instance->listAddTime) {
        if (item) {
            live.push_back(item.get());
        }
    }
    return live;
}

int ItemTest::RocketsInFlight() {
    const auto& flying = PoolsRocket::instance->rocketFlyObjects;
    return static_cast<int>(
        std::count_if(flying.begin(), flying.end(), [](const auto& fly) { return bool(fly); }));
}

Block& ItemTest::PieceOfShape(int32_t shape) const {
    for (Block* piece : Tray()) {
        if (piece->id == shape) {
            return *piece;
        }
    }
    // Marks the test failed but lets it run on. A reference must be returned, so the first piece
    // stands in, which needs a tray that isn't empty.
    ADD_FAILURE() << "no piece of shape " << shape << " in the tray";
    return *Tray().front();
}

}  // namespace tessera::test
