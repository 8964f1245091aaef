// Grid and Table layouts.
#include "engine/toolkit/Grid.h"

#include <gmock/gmock.h>

#include <cmath>

#include "engine/toolkit/Table.h"
#include "ToolkitFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::Arrangement;
using engine::ui::ChildSorting;
using engine::ui::Grid;
using engine::ui::Pivot;
using engine::ui::Sprite;
using engine::ui::Table;
using engine::ui::TableDirection;
using toolkit_test::UIScene;

// Compares x and y with a tolerance of 0.001, because the table's positions come from sums and
// differences of float bounds.
MATCHER_P(NearPoint, expected, "") { return std::abs(arg.x - expected.x) < 1e-3f && std::abs(arg.y - expected.y) < 1e-3f; }

// Returns the local x and y of each direct child in child order, inactive ones included. The z
// value is dropped.
std::vector<Vec2> positions(const GameObject& parent) {
    std::vector<Vec2> found;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        const auto p = parent.child(i)->transform().localPosition();
        found.push_back({p.x, p.y});
    }
    return found;
}

// Lays out five children in cells of 10 x 5 and compares the exact positions. Lines fill first and
// y falls from row to row: with rows of two, child 3 is in row 1, column 1, so it lands at (10,
// -5). A maximum of 0 per line means a single line without a limit.
TEST(GridTest, PlacesChildrenInCellsLineByLine) {
    struct Case {
        const char* name;
        Arrangement arrangement;
        int maxPerLine;
        Pivot pivot;
        std::vector<Vec2> expected;
    };
    // The pivot shifts the whole block. Rows of two span 10 across and 10 down between the
    // outermost cells, so Center moves every cell by (-5, 5). A single row of five spans 40, so
    // BottomRight moves it by -40 and the last cell ends at 0.
    const Case cases[] = {
        {"one row", Arrangement::Horizontal, 0, Pivot::TopLeft, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}},
        {"rows of two", Arrangement::Horizontal, 2, Pivot::TopLeft, {{0, 0}, {10, 0}, {0, -5}, {10, -5}, {0, -10}}},
        {"columns of two", Arrangement::Vertical, 2, Pivot::TopLeft, {{0, 0}, {0, -5}, {10, 0}, {10, -5}, {20, 0}}},
        {"centred rows of two", Arrangement::Horizontal, 2, Pivot::Center,
         {{-5, 5}, {5, 5}, {-5, 0}, {5, 0}, {-5, -5}}},
        {"bottom-right", Arrangement::Horizontal, 0, Pivot::BottomRight,
         {{-40, 0}, {-30, 0}, {-20, 0}, {-10, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        // Each case gets a scene of its own, so no positions carry over from the case before.
        UIScene s;
        GameObject* gridObject = s.rootObject->createChild("grid");
        for (int i = 0; i < 5; ++i) gridObject->createChild("cell" + std::to_string(i));
        Grid& grid = gridObject->addComponent<Grid>();
        grid.cellWidth = 10;
        grid.cellHeight = 5;
        grid.arrangement = c.arrangement;
        grid.maxPerLine = c.maxPerLine;
        grid.pivot = c.pivot;
        // Lays out at once, without a frame, so the fields above have to be set first.
        grid.reposition();
        EXPECT_EQ(positions(*gridObject), c.expected) << c.name;
    }
}

class LayoutTest : public toolkit_test::ToolkitFixture {};

TEST_F(LayoutTest, GridSkipsInactiveChildrenSortsByNameAndRepositionsWhenAsked) {
    GameObject* gridObject = rootObject->createChild("grid");
    GameObject* c = gridObject->createChild("c");
    GameObject* a = gridObject->createChild("a");
    GameObject* hidden = gridObject->createChild("b");
    // An unusual position shows whether the grid touched this child, and the z of 3 later shows
    // that only x and y are written.
    hidden->transform().setLocalPosition({7, 7, 3});
    hidden->setActive(false);
    Grid& grid = gridObject->addComponent<Grid>();
    grid.cellWidth = 10;
    // The children were created as c, a, b, so an order by name is visible: first a and c at 0 and
    // 10, then a, b and c at 0, 10 and 20.
    grid.sorting = ChildSorting::Alphabetic;
    int repositions = 0;
    grid.onReposition.push_back([&] { ++repositions; });
    engine.frame();  // start lays out once
    EXPECT_EQ(repositions, 1);
    EXPECT_EQ(a->transform().localPosition().x, 0);
    EXPECT_EQ(c->transform().localPosition().x, 10);
    EXPECT_EQ(hidden->transform().localPosition(), (engine::Vec3{7, 7, 3})) << "an inactive child is left alone";

    hidden->setActive(true);
    // A request is served by the next frame, which also clears it; the extra frame at the end
    // would count a third layout otherwise.
    grid.repositionNow = true;
    engine.frame();
    EXPECT_EQ(repositions, 2);
    EXPECT_EQ(hidden->transform().localPosition(), (engine::Vec3{10, 0, 3})) << "z is kept";
    EXPECT_EQ(c->transform().localPosition().x, 20);
    engine.frame();
    EXPECT_EQ(repositions, 2) << "only once per request";
}

TEST_F(LayoutTest, TableSizesCellsByTheWidgetsOfEachChild) {
    GameObject* tableObject = rootObject->createChild("table");
    // Sizes (w x h): 40x10, 20x30, 10x10, 30x20; the pivots differ so bounds, not positions, matter.
    const struct {
        float w, h;
        Pivot pivot;
    } sizes[] = {{40, 10, Pivot::Center}, {20, 30, Pivot::TopLeft}, {10, 10, Pivot::BottomRight}, {30, 20, Pivot::Center}};
    std::vector<GameObject*> children;
    for (const auto& size : sizes) {
        GameObject* child = tableObject->createChild("row" + std::to_string(children.size()));
        // Starts far from the table, so a layout that kept any of the old position would miss the
        // expected corners.
        child->transform().setLocalPosition({500, 500, 0});
        // The widget sits one level below the child, so the table has to measure the child's
        // descendants to find a size.
        Sprite& sprite = child->createChild("background")->addComponent<Sprite>();
        sprite.setSize(size.w, size.h);
        sprite.setPivot(size.pivot);
        children.push_back(child);
    }
    Table& table = tableObject->addComponent<Table>();
    table.columns = 2;
    table.padding = {1, 2};
    table.reposition();

    // Columns are 40 and 30 wide, rows 30 and 20 high; each cell adds the padding on both sides.
    const auto corner = [&](int i) {
        // The bounds are relative to the child, so adding its position gives the top left corner
        // in the table's space, whatever the pivot.
        const engine::ui::Rect b = table.childBounds(*children[i]);
        const auto p = children[i]->transform().localPosition();
        return Vec2{p.x + b.xMin, p.y + b.yMax};
    };
    // With padding a column takes 40 + 2 = 42 and a row 30 + 4 = 34. The second column's content
    // starts at 42 + 1 = 43 and the second row's at -(34 + 2) = -36.
    EXPECT_THAT(corner(0), NearPoint(Vec2{1, -2}));
    EXPECT_THAT(corner(1), NearPoint(Vec2{43, -2}));
    EXPECT_THAT(corner(2), NearPoint(Vec2{1, -36}));
    EXPECT_THAT(corner(3), NearPoint(Vec2{43, -36}));

    table.direction = TableDirection::Up;
    // Zero columns puts all children in one row, so each gets a column of its own width: the
    // fourth starts at 42 + 22 + 12 + 1 = 77.
    table.columns = 0;
    table.reposition();
    // Growing upwards, the row starts at the bottom, so the lower edges are the ones that line up
    // at the padding of 2.
    const auto bottomLeft = [&](int i) {
        const engine::ui::Rect b = table.childBounds(*children[i]);
        const auto p = children[i]->transform().localPosition();
        return Vec2{p.x + b.xMin, p.y + b.yMin};
    };
    EXPECT_THAT(bottomLeft(0), NearPoint(Vec2{1, 2}));
    EXPECT_THAT(bottomLeft(1), NearPoint(Vec2{43, 2}));
    EXPECT_THAT(bottomLeft(3), NearPoint(Vec2{77, 2}));
}

}  // namespace
