// The flash sweep: every 15 s from 4 s after the scene starts, a light crosses the board while
// the occupied cells' masks are on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "screens/FlashLight.h"
#include "tests/play/ItemFixture.h"

namespace tessera::test {
namespace {

class FlashLightTest : public ItemTest {
protected:
    static engine::Transform& Light() {
        return engine::GameObject::Find("FlashLight")->transform();
    }
    bool MaskOn(int i, int j) { return board().cells[i][j]->spriteMask->enabled; }
};

TEST_F(FlashLightTest, SweepsEveryFifteenSecondsWithTheOccupiedCellsMasked) {
    LoadFrom(Data::VARIANT_CLASSIC_8, Record().Score(10).Fill(2, 2).Fill(5, 6).Piece(0, 0));
    const engine::Vec3 start = Light().position();
    EXPECT_FALSE(MaskOn(2, 2));
    Seconds(4.2 - 2.2 + 0.1);  // the load came 2.2 s after the start
    EXPECT_TRUE(MaskOn(2, 2));
    EXPECT_TRUE(MaskOn(5, 6));
    EXPECT_FALSE(MaskOn(0, 0)) << "an empty cell is not lit";
    EXPECT_NE(Light().position(), start) << "on its way";
    Seconds(4);
    EXPECT_EQ(Light().position(), start) << "back at the top left";
    EXPECT_FALSE(MaskOn(2, 2));
    Seconds(18.9 - 8.3);
    EXPECT_FALSE(MaskOn(2, 2));
    Seconds(0.3);
    EXPECT_TRUE(MaskOn(2, 2)) << "the next sweep, 15 s after the first";
}

}  // namespace
}  // namespace tessera::test
