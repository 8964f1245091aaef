// The roads band of the portrait table: the big road across the top, the bead
// plate under it with the shoe's counts beside it, fed by the history panel;
// and what it shows in the driver's state report.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}
struct GameSceneObjects;

class RoadsBandScene {
public:
    // Builds the band under the table (after the history panel).
    static void build(GameSceneObjects& scene);
    // `shown` (whether the band is on screen), `bead_count`, `columns` (of the
    // big road holding a mark), and every mark by the cell its sprite stands in
    // (`beads`, `bead_naturals`, `big_road`, named as the roads report names them).
    static nlohmann::json report(engine::Engine& engine);
};
