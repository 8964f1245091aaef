# The game's layers as libraries, from the bottom; each links only the layers it may use, so
# code that reaches upwards fails to link (scripts/check-layers.py reads the includes against
# the same table). Both builds include this file after naming, in BACCARAT_STORE_LIBRARY, the
# library that keeps the preferences and the store's ledger (SQLite files on the desktop,
# the browser's IndexedDB on the web), linked over base only.

# base: value types used by every layer.
baccarat_library(base base)
target_link_libraries(base PUBLIC Threads::Threads)

# rules: what the table, the level table and the simulator decide; plain code over base
# (nlohmann-json only for the roads' document form, header-only).
baccarat_library(rules rules)
target_link_libraries(rules PUBLIC base nlohmann_json::nlohmann_json)

# engine: the platform the game runs on, drawing included up to the draw list. Its
# preferences and store ledger are declared here and kept by the store library, which sits
# between base and the engine: it defines the members of the engine's classes that reach the
# files (or the browser's database) and calls nothing of the engine's library, so the
# libraries form a straight line (checked by LayersTest.StoreLibraryNeedsNothingAbove).
baccarat_library(engine engine/core engine/tween engine/toolkit engine/services engine/driver engine/render)
target_link_libraries(engine PUBLIC base nlohmann_json::nlohmann_json ${BACCARAT_STORE_LIBRARY})

# model: the player's record, its properties, the stored documents and the package catalogue.
baccarat_library(model storage)
target_link_libraries(model PUBLIC rules engine)

# art: procedural pictures, the felt's geometry and synthesised sounds; engine only.
baccarat_library(art art)
target_link_libraries(art PUBLIC engine)

# The features, one library per folder, each over the ones it hears of directly.
baccarat_library(app app)
target_link_libraries(app PUBLIC model)
baccarat_library(ui ui)
target_link_libraries(ui PUBLIC app)
baccarat_library(ads ads)
target_link_libraries(ads PUBLIC ui)
baccarat_library(social social)
target_link_libraries(social PUBLIC ui)
baccarat_library(store store)
target_link_libraries(store PUBLIC ui)
baccarat_library(table table)
target_link_libraries(table PUBLIC ads social store art)
baccarat_library(progression progression)
target_link_libraries(progression PUBLIC table)

# scenes: the scene builders and the driver's state reports over every feature.
baccarat_library(scenes scenes)
target_link_libraries(scenes PUBLIC progression)

# What each test folder links besides the test framework: its own layer, and through it the
# ones below. A platform's drawing and fonts serve the tests as a tool; the render and
# platform tests draw the game's art as their sample pictures.
set(BACCARAT_TEST_LAYER_base base)
set(BACCARAT_TEST_LAYER_rules rules)
set(BACCARAT_TEST_LAYER_engine engine)
set(BACCARAT_TEST_LAYER_render engine art)
set(BACCARAT_TEST_LAYER_platform art)
set(BACCARAT_TEST_LAYER_storage model)
set(BACCARAT_TEST_LAYER_art art)
foreach(feature app ui ads social store table progression scenes)
  set(BACCARAT_TEST_LAYER_${feature} ${feature})
endforeach()
set(BACCARAT_TEST_LAYER_apps scenes)
