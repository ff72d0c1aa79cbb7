#include "tests/play/PlayFixture.h"

#include "engine/core/Engine.h"
#include "infra/PlayerPrefs.h"
#include "scenes/GamePlayScene.h"

namespace tessera::test {

namespace {
constexpr double kLoaded = 3.2;  // the load waits up to 2.4 s, then the pieces slide in 0.5 s
constexpr float kLift = 2.6f;
}  // namespace

PlayTest::PlayTest() {
    engine::Engine::Get().RegisterScene("GamePlay", [this] { BuildGamePlayScene(session); });
}

void PlayTest::StartGame(int variant) {
    session->InitStatic();
    session->idTypeGame = variant;
    session->Init();
    Boot("GamePlay");
    Seconds(kLoaded);
}

std::vector<Block*> PlayTest::Tray() const {
    std::vector<Block*> pieces;
    for (const auto& piece : manager().blocks) {
        if (piece) {
            pieces.push_back(piece.get());
        }
    }
    return pieces;
}

void PlayTest::DragPieceWithFinger(Block& piece, engine::Vec2 finger) {
    backend().TouchDown(piece.transform().position().xy());
    Frames(1);
    Seconds(kLiftedSeconds);
    backend().TouchMove(finger);
    Frames(1);
    backend().TouchUp(finger);
    Frames(1);
}

engine::Vec2 PlayTest::DropPoint(const Block& piece, int row, int column) const {
    // Lifted, the piece is drawn at scale 1.1 and 2.6 above the finger.
    const engine::Vec2 anchorOffset = (piece.trans[0]->localPosition * Data::SCALE_MOVE).xy();
    const engine::Vec2 cell =
        board().transform().TransformPoint(session->MatrixToPos(row, column)).xy();
    return cell - anchorOffset - engine::Vec2(0, kLift);
}

void PlayTest::DropPieceAt(Block& piece, int row, int column) {
    DragPieceWithFinger(piece, DropPoint(piece, row, column));
}

std::optional<BPoint> PlayTest::FittingCell(const Block& piece) const {
    // The piece lands one row above the cell under its anchor: anchor (i, j) puts cell 0 on
    // board cell (i + 1, j).
    for (int i = -1; i < session->MATRIX_N; ++i) {
        for (int j = 0; j < session->MATRIX_N; ++j) {
            if (piece.CheckAbilitiInMatrixBlock(i, j, false)) {
                return BPoint{i + 1, j, 1};
            }
        }
    }
    return std::nullopt;
}

int PlayTest::Occupied() const {
    int count = 0;
    for (int i = 0; i < session->MATRIX_N; ++i) {
        for (int j = 0; j < session->MATRIX_N; ++j) {
            count += board().IsActiveCell(i, j) ? 1 : 0;
        }
    }
    return count;
}

std::string PlayTest::StoredGame() const {
    return Utilities::PlayerPrefs::GetString(session->KEY_GAME_DATA).value_or("");
}

}  // namespace tessera::test
