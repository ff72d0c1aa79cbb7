/*
 * Boots the play scene on a chosen board, swaps the dealt tray for known pieces, and lets tests
 * fill cells, drag a piece by touches and read back what happened. The constructor registers the
 * scene builder; BootBoard has to run before the other helpers, which reach the board, tray and
 * effects through the scene's shared instances. A drag is PickAndHover followed by Release, and
 * the two share the finger's last position.
 */
#include "tests/board/BoardFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "infra/AudioSwitches.h"
#include "infra/Pools.h"
#include "scenes/BlockTemplates.h"
#include "scenes/GamePlayScene.h"

namespace tessera::test {

namespace {

// The game loads 2.4 s after the start and slides its pieces in over 0.5 s; by then the board
// (built at 0.7 s, slowest cell white at 0.7 + 0.5 + 0.9 + 0.1) has faded in too.
constexpr double kLoaded = 3.2;
// The tray the board tests use: (shape id, colour) per slot.
constexpr int kStarterPieces[3][2] = {{9, 0}, {5, 3}, {12, 5}};
// Twice the lift time, so the piece has settled before PickAndHover measures it.
constexpr double kLifted = 0.2;  // the lift takes 0.1 s

}  // namespace

BoardTest::BoardTest() {
    // The builder captures this and reads session when the scene is built, so it must not run
    // after the fixture is gone.
    engine::Engine::Get().RegisterScene("GamePlay", [this] { BuildGamePlayScene(session); });
}

void BoardTest::BootBoard(int variant, int countHelp) {
    session->idTypeGame = variant;
    session->Init();
    AudioSwitches::isSound = 1;
    session->countHelp = 3;  // a fresh game: a tutorial board would fill cells
    Boot("GamePlay");
    Seconds(kLoaded);
    ClearTray();
    for (int slot = 0; slot < 3; ++slot) {
        Deal(kStarterPieces[slot][0], kStarterPieces[slot][1], slot).SetColors(true);
    }
    Frames(1);
    // The wanted tutorial step is set after loading, so the board stays empty while that step's
    // rules apply to the test.
    session->countHelp = countHelp;
}

// Just the row and column of each point are used; its third value has no effect on the status
// written.
void BoardTest::Fill(const std::vector<BPoint>& cells, int colour) {
    for (const BPoint& p : cells) {
        board().SetActiveCell(true, colour, Cell::STATUS_FILLED, p.x, p.y);
    }
}

// Excepted columns are left as they are, not emptied: on an 8 x 8 board, FillRow(2, {7}) takes
// columns 0 to 6.
void BoardTest::FillRow(int row, const std::set<int>& exceptColumns, int colour) {
    for (int j = 0; j < N(); ++j) {
        if (!exceptColumns.contains(j)) {
            board().SetActiveCell(true, colour, Cell::STATUS_FILLED, row, j);
        }
    }
}

void BoardTest::FillColumn(int column, const std::set<int>& exceptRows, int colour) {
    for (int i = 0; i < N(); ++i) {
        if (!exceptRows.contains(i)) {
            board().SetActiveCell(true, colour, Cell::STATUS_FILLED, i, column);
        }
    }
}

// Lists cells by row and then by column, with the status as third value, so an expected list must
// follow that order.
std::vector<BPoint> BoardTest::Occupied() const {
    std::vector<BPoint> cells;
    for (int i = 0; i < N(); ++i) {
        for (int j = 0; j < N(); ++j) {
            if (board().IsActiveCell(i, j)) {
                cells.push_back({i, j, board().cells[i][j]->status});
            }
        }
    }
    return cells;
}

Block& BoardTest::TrayPiece(int slot) const {
    for (const auto& piece : manager().blocks) {
        if (piece && piece->idPosInBot == slot) {
            return *piece;
        }
    }
    // ADD_FAILURE does not leave the function, so the first piece is returned to satisfy the
    // reference. This needs a tray that is not empty.
    ADD_FAILURE() << "no piece in slot " << slot;
    return *manager().blocks.front();
}

void BoardTest::ClearTray() {
    for (const auto& piece : manager().blocks) {
        engine::Destroy(&piece->gameObject());
    }
    manager().blocks.clear();
}

Block& BoardTest::DealOnly(int shape, int colour, int slot) {
    ClearTray();
    Block& piece = Deal(shape, colour, slot);
    Frames(1);
    return piece;
}

Block& BoardTest::Deal(int shape, int colour, int slot) {
    Block* piece = InstantiateInSession(*BlockTemplates()[shape], session, manager().bot.get());
    piece->SetTransform(session->POS_BLOCK_BOT[slot], engine::Vec3::One() * session->SCALE_BOT);
    piece->id = shape;
    piece->idPosInBot = slot;
    piece->idSprite = colour;
    piece->SetSprites();
    manager().blocks.push_back(piece);
    return *piece;
}

engine::Vec2 BoardTest::CellCentre(int row, int column) const {
    return board().transform().TransformPoint(session->MatrixToPos(row, column)).xy();
}

void BoardTest::PickAndHover(Block& piece, int row, int column) {
    finger_ = piece.transform().position().xy();
    backend().TouchDown(finger_);
    Frames(1);
    Seconds(kLifted);
    // Lifted, the piece stands 2.6 above the finger; cell 0 keeps its offset from the piece.
    const engine::Vec2 anchorOffset =
        piece.trans[0]->position().xy() - piece.transform().position().xy();
    // Cell 0 is drawn at finger + (0, 2.6) + anchorOffset, and this solves for the finger. A cell
    // centre of (1, 3) and an offset of (-0.5, 0.5) put it at (1.5, -0.1).
    finger_ = CellCentre(row, column) - anchorOffset - engine::Vec2(0, 2.6f);
    backend().TouchMove(finger_);
    Frames(1);
}

void BoardTest::Release() {
    backend().TouchUp(finger_);
    Frames(1);
}

// A multiset keeps two bursts over the same cell as two entries, so a doubled effect can be told
// from a single one.
std::multiset<std::pair<int, int>> BoardTest::BurstCellsNow() const {
    std::multiset<std::pair<int, int>> at;
    engine::Transform& pools = Pools::instance->transform();
    for (int k = 0; k < pools.childCount(); ++k) {
        const engine::GameObject& effect = pools.GetChild(k)->gameObject();
        if (effect.name.size() == 1 && effect.name[0] >= '0' && effect.name[0] <= '5') {
            const BPoint cell = session->PosToMatrix(
                board().transform().InverseTransformPoint(effect.transform().position()));
            at.insert({cell.x, cell.y});
        }
    }
    return at;
}

}  // namespace tessera::test
