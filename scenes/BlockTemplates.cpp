/*
 * Turns the drawn shapes into piece templates. BlockTemplates looks each id up in the engine's
 * template store and has MakeTemplate build the ones not there yet, with a child sprite per cell
 * from CellsOf and one collider for the whole piece. A drawing's position in kShapes is its id, so
 * the table must keep its order and hold kShapeCount entries.
 */
#include "scenes/BlockTemplates.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/Data.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/art/SpriteNames.h"

namespace {

// Rows from the top, '#' a cell.
const std::vector<std::vector<const char*>> kShapes = {
    {"#"},
    {"##"},
    {"#", "#"},
    {"###"},
    {"#", "#", "#"},
    {"####"},
    {"#", "#", "#", "#"},
    {"#####"},
    {"#", "#", "#", "#", "#"},
    {"##", "##"},
    {"#.", "##"},
    {"##", ".#"},
    {"#..", "#..", "###"},
    {"###", "###", "###"},
    {"###", "..#", "..#"},
};

// A touch area of at least this many cells each way, so small pieces are easy to pick up.
constexpr int kMinTouchCells = 3;

struct GridCell {
    int row;  // from the bottom
    int column;
};

// Cells bottom row first, left to right: cell 0, the anchor, is the bottom-left one.
std::vector<GridCell> CellsOf(const std::vector<const char*>& rows) {
    std::vector<GridCell> cells;
    const int height = static_cast<int>(rows.size());
    for (int line = 0; line < height; ++line) {
        for (int column = 0; rows[line][column] != '\0'; ++column) {
            if (rows[line][column] == '#') {
                cells.push_back({height - 1 - line, column});
            }
        }
    }
    // The anchor need not lie in the corner of the shape's box: shape 14 has only column 2 in its
    // bottom row, so its cell 0 is at row 0, column 2.
    std::sort(cells.begin(), cells.end(), [](const GridCell& a, const GridCell& b) {
        return std::pair(a.row, a.column) < std::pair(b.row, b.column);
    });
    return cells;
}

Block* MakeTemplate(int id) {
    const std::vector<const char*>& rows = kShapes[id];
    const int height = static_cast<int>(rows.size());
    int width = 0;
    for (const char* row : rows) {
        width = std::max(width, static_cast<int>(std::char_traits<char>::length(row)));
    }
    const float pitch = Data::DISTANCE_BLOCK_ROOT;
    engine::GameObject* piece = engine::Engine::Get().CreateTemplate("Block" + std::to_string(id));
    piece->tag = "Block";
    piece->layer = kTrayLayer;
    auto* block = piece->AddComponent<Block>();
    block->id = id;
    const engine::SpritePtr face = engine::Resources::GetSprite(SpriteNames::CELL_FRONT[0]);
    int k = 0;
    for (const GridCell& cell : CellsOf(rows)) {
        engine::GameObject* child =
            engine::GameObject::Create("Cell" + std::to_string(k++), &piece->transform());
        // Centres the shape on the piece's origin: the three columns of shape 3 land at -1, 0 and
        // 1 times the pitch.
        child->transform().localPosition = {(cell.column - (width - 1) / 2.0f) * pitch,
                                            (cell.row - (height - 1) / 2.0f) * pitch, 0};
        child->AddComponent<engine::SpriteRenderer>()->sprite = face;
        // Keeps the order of CellsOf, so trans[0] is the anchor.
        block->trans.push_back(&child->transform());
    }
    auto* collider = piece->AddComponent<engine::BoxCollider2D>();
    // Shape 5, four wide and one high, gets a box of 4 x 3 cells.
    collider->size = {static_cast<float>(std::max(width, kMinTouchCells)) * pitch,
                      static_cast<float>(std::max(height, kMinTouchCells)) * pitch};
    return block;
}

}  // namespace

std::vector<engine::Ref<Block>> BlockTemplates() {
    std::vector<engine::Ref<Block>> templates;
    for (int id = 0; id < kShapeCount; ++id) {
        engine::GameObject* made = engine::Engine::Get().FindTemplate("Block" + std::to_string(id));
        templates.push_back(made ? made->GetComponent<Block>() : MakeTemplate(id));
    }
    return templates;
}
