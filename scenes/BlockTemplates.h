#pragma once
// The piece shapes: one template per shape id, named "Block<id>", made once per engine run
// (the template store keeps them). Cells are children at the templates' 0.85 pitch; the piece
// carries a box collider over its cells on the tray layer, which the controller's touch ray
// looks for.
//
//   id  shape                       id  shape
//    0  single cell                  8  line of 5, vertical
//    1  line of 2, horizontal        9  2 x 2 square
//    2  line of 2, vertical         10  corner of 3, open to the top right
//    3  line of 3, horizontal       11  corner of 3, open to the bottom left
//    4  line of 3, vertical         12  L of 5 (3 up, 3 across at the bottom)
//    5  line of 4, horizontal       13  3 x 3 square
//    6  line of 4, vertical         14  L of 5 (3 across at the top, 3 down at the right)
//    7  line of 5, horizontal
//
// The tray deals ids 0..13 (by score); id 14, "Block14", is the shape whose tray hint tests
// the board even during the tutorial. It is dealt only by tutorial boards and saved games.

#include <vector>

#include "board/Block.h"
#include "engine/core/Object.h"

constexpr int kTrayLayer = 8;  // layer of the pieces' colliders
constexpr int kShapeCount = 15;

// The templates, indexed by shape id.
std::vector<engine::Ref<Block>> BlockTemplates();
