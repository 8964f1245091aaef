#include "scenes/RoadsBandScene.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/toolkit/Panel.h"
#include "rules/BigRoad.h"
#include "rules/BeadPlate.h"
#include "rules/RoadsJson.h"
#include "scenes/GameScene.h"
#include "scenes/RoadsBandFit.h"
#include "scenes/SceneKit.h"
#include "table/RoadSpriteLayout.h"
#include "table/RoadsBand.h"
#include "ui/ScreenOrder.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using nlohmann::json;

namespace {

// The band in the road layout's own units, centred on its origin: a margin, the
// big road's 30 columns across the top, the bead plate's 14 under it with the
// shoe's counts to its right.
constexpr float CELL_W = GRIDOFFSET.x;
constexpr float CELL_H = GRIDOFFSET.y;
constexpr float PAD = 5;
constexpr float GAP = 6;  // between the two roads, and between the plate and the counts
constexpr int BIG_ROAD_COLUMNS = BigRoad::LAST_SHOWN_COLUMN + 1;
constexpr int BEAD_COLUMNS = BeadPlate::MAX_BEADS / BeadPlate::ROWS;
constexpr int ROWS = BigRoad::ROWS;
constexpr float WIDTH = BIG_ROAD_COLUMNS * CELL_W + 2 * PAD;
constexpr float HEIGHT = 2 * ROWS * CELL_H + GAP + 2 * PAD;
// The centre of each road's first cell.
constexpr Vec2 BIG_ROAD_FIRST = {-WIDTH / 2 + PAD + CELL_W / 2, HEIGHT / 2 - PAD - CELL_H / 2};
constexpr Vec2 BEAD_FIRST = {BIG_ROAD_FIRST.x, BIG_ROAD_FIRST.y - ROWS * CELL_H - GAP};
// Its counts use the phone's least font: at this scale of the band they print
// at that size on the screen.
constexpr float MIN_SCALE = static_cast<float>(scenekit::phone::MIN_FONT_SIZE + 2) / scenekit::phone::MIN_FONT_SIZE;
// The portrait table's room for the band on a 720 by 1280 screen (see PortraitTable).
constexpr float ROOM_TOP = 400;
constexpr float ROOM_BOTTOM = 398;
constexpr float SIDE_MARGIN = 8;

constexpr engine::Color GRID_LINE = {0.2f, 0.27f, 0.23f, 1};
constexpr engine::Color EDGE_LINE = {0.55f, 0.48f, 0.27f, 1};  // the board's frame, a dull gold

// A road's grid, `columns` by ROWS cells from `first`, in lines over the dark
// ground the table leaves there: no plate under it, since the table redraws the
// band with every frame it draws, and a software renderer pays for every pixel
// a plate would cover. The lines are opaque for the same reason.
void grid(GameObject* band, const std::string& name, Vec2 first, int columns) {
    const float left = first.x - CELL_W / 2;
    const float top = first.y + CELL_H / 2;
    const float w = columns * CELL_W;
    const float h = ROWS * CELL_H;
    GameObject* lines = scenekit::object(band, name);
    for (int c = 0; c <= columns; ++c)
        scenekit::sprite(lines, "Column" + std::to_string(c), "ui", "white", {left + c * CELL_W, top - h / 2},
                         {c % columns == 0 ? 2.0f : 1.0f, h + 1}, 2)
            .setColor(c % columns == 0 ? EDGE_LINE : GRID_LINE);
    for (int r = 0; r <= ROWS; ++r)
        scenekit::sprite(lines, "Row" + std::to_string(r), "ui", "white", {left + w / 2, top - r * CELL_H},
                         {w + 1, r % ROWS == 0 ? 2.0f : 1.0f}, 2)
            .setColor(r % ROWS == 0 ? EDGE_LINE : GRID_LINE);
}

// The road parent whose road layout lands its first cell on `first`.
GameObject* roadParent(GameObject* band, const std::string& name, Vec2 first, const RoadPoint& layoutFirst) {
    return scenekit::object(band, name, {first.x - layoutFirst.x, first.y - layoutFirst.y});
}

std::string_view beadLetter(std::string_view sprite) {
    if (sprite == "blue_dot") return "P";
    if (sprite == "red_dot") return "B";
    return "T";
}

std::string_view bigRoadMark(std::string_view sprite) {
    if (sprite == "blue_circle") return bigRoadMarkName(BigRoad::Mark::PLAYER);
    if (sprite == "red_circle") return bigRoadMarkName(BigRoad::Mark::BANKER);
    if (sprite == "green_slash") return bigRoadMarkName(BigRoad::Mark::TIE);
    if (sprite == "blue_dot_small") return bigRoadMarkName(BigRoad::Mark::PLAYER_PAIR);
    if (sprite == "red_dot_small") return bigRoadMarkName(BigRoad::Mark::BANKER_PAIR);
    return bigRoadMarkName(BigRoad::Mark::NATURAL);
}

// Marks as the roads report lists them: sorted by cell, then by name.
json cells(std::vector<RoadsBand::ShownMark> marks, const char* key, std::string_view (*name)(std::string_view)) {
    std::sort(marks.begin(), marks.end(), [name, key](const auto& a, const auto& b) {
        return std::make_tuple(a.col, a.row, key ? name(a.sprite) : "") <
               std::make_tuple(b.col, b.row, key ? name(b.sprite) : "");
    });
    json out = json::array();
    for (const RoadsBand::ShownMark& mark : marks) {
        json item = {{"col", mark.col}, {"row", mark.row}};
        if (key) item[key] = name(mark.sprite);
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace

void RoadsBandScene::build(GameSceneObjects& o) {
    if (!o.table || !o.history) return;
    GameObject* place = scenekit::object(o.table, "RoadsBand");
    auto& fit = place->addComponent<RoadsBandFit>();
    GameObject* band = scenekit::object(place, "Board");
    // Its marks, which the road layout draws at depths 19 to 21, over the HUD's faces.
    band->addComponent<ui::Panel>().setDepthOffset(ScreenOrder::HUD_DEPTH);
    grid(band, "BigRoadFrame", BIG_ROAD_FIRST, BIG_ROAD_COLUMNS);
    grid(band, "BeadPlateFrame", BEAD_FIRST, BEAD_COLUMNS);

    auto& roads = place->addComponent<RoadsBand>();
    roads.panel = o.history;
    roads.bigRoadParent = roadParent(band, "BigRoad", BIG_ROAD_FIRST, BIGROADOFFSET)->weak();
    roads.beadPlateParent = roadParent(band, "BeadPlate", BEAD_FIRST, BEADPLATEOFFSET)->weak();

    // The shoe's counts beside the plate, each after a bead of its kind: Banker,
    // Player, Tie, natural.
    const float left = BEAD_FIRST.x - CELL_W / 2 + BEAD_COLUMNS * CELL_W + GAP;
    const float right = WIDTH / 2 - PAD;
    const float top = BEAD_FIRST.y + CELL_H / 2;
    const float cellW = (right - left) / 2;
    const float cellH = ROWS * CELL_H / 2;
    struct Count {
        const char* name;
        const char* sprite;
        engine::Color tint;
        engine::WeakRef<ui::Label>& label;
    };
    const Count counts[] = {
        {"BandBankerWins", "red_dot", {1, 1, 1, 1}, roads.bankerWinsLabel},
        {"BandPlayerWins", "blue_dot", {1, 1, 1, 1}, roads.playerWinsLabel},
        {"BandDraws", "green_dot", {1, 1, 1, 1}, roads.drawsLabel},
        {"BandNaturalWins", "natural_icon", {0.6862745f, 0.5294118f, 0, 1}, roads.naturalWinsLabel},
    };
    for (int i = 0; i < 4; ++i) {
        const Vec2 at = {left + (i % 2) * cellW, top - (i / 2 + 0.5f) * cellH};
        GameObject* count = scenekit::object(band, counts[i].name, at);
        scenekit::sprite(count, "Mark", "ui", counts[i].sprite, {22, 0}, {22, 22}, 3).setColor(counts[i].tint);
        scenekit::TextStyle text = scenekit::style(scenekit::phone::MIN_FONT_SIZE, scenekit::palette::CREAM,
                                                   ui::TextAlignment::Left);
        counts[i].label = &scenekit::label(count, "Count", "0", {44 + (cellW - 50) / 2, 0},
                                           {cellW - 50, scenekit::phone::lineHeight(text.fontSize)}, 3, text);
    }

    fit.width = WIDTH;
    fit.height = HEIGHT;
    fit.minScale = MIN_SCALE;
    fit.roomTop = ROOM_TOP;
    fit.roomBottom = ROOM_BOTTOM;
    fit.sideMargin = SIDE_MARGIN;
    fit.board = band->weak();
    fit.apply();
}

json RoadsBandScene::report(engine::Engine& engine) {
    const auto* roads = engine.findObjectOfType<RoadsBand>(true);
    if (!roads) return nullptr;
    const auto* fit = roads->gameObject().getComponent<RoadsBandFit>();
    const std::vector<RoadsBand::ShownMark> beads = roads->beadsShown();
    return {{"shown", fit && fit->shown()},
            {"bead_count", beads.size()},
            {"columns", roads->bigRoadColumnsShown()},
            {"beads", cells(beads, "result", beadLetter)},
            {"bead_naturals", cells(roads->beadNaturalsShown(), nullptr, beadLetter)},
            {"big_road", cells(roads->bigRoadShown(), "mark", bigRoadMark)}};
}
