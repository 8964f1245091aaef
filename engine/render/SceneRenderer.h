// Turns the active scene into a frame's draw list: every camera from the lowest depth up, and
// through each the visible widgets in the toolkit's draw order, placed in screen pixels, with
// their final colour and alpha, clipped by the panels above them. It also tells the toolkit
// what the back end knows: the atlases' sprites and sizes, text sizes, and picture sizes.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class Engine;
class RenderDevice;

namespace ui {
class Label;
class Sprite;
class Texture;
class Widget;
struct Rect;
}  // namespace ui

// What a label printed in the last frame built with a record: the ink of its
// lines on screen (before any clip), its font's pixel size, its final alpha and
// the clip it was drawn in. The driver's layout report measures the game with it.
struct PrintedText {
    const ui::Label* label = nullptr;
    PixelRect ink;
    float sizePixels = 0;
    float alpha = 1;
    std::optional<PixelRect> clip;
};

class SceneRenderer {
public:
    explicit SceneRenderer(RenderDevice& backend);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Fills `list` with what the engine's cameras see now.
    void build(const Engine& engine, DrawList& list);
    // The same, recording what every label printed into `printed`.
    void build(const Engine& engine, DrawList& list, std::vector<PrintedText>& printed);

    // The frame the cameras see now, drawn off-screen and written as a PNG (the driver's
    // screenshot); false when it cannot be written.
    bool screenshot(const Engine& engine, const std::string& path);

    // Pictures by resource path are drawn from a sprite; the table background is the felt.
    void mapTexture(std::string path, std::string atlas, std::string sprite);

    // Copies the back end's atlases into the toolkit's sprite catalogue (done by build too,
    // whenever more art has been painted).
    void syncCatalogue();
    // Forgets the text sizes measured so far (the back end's fonts changed).
    void forgetMeasures() { measures_.clear(); }

private:
    struct Clip {
        bool active = false;
        PixelRect rect;
    };
    void drawWidget(const ui::Widget& widget, const Camera& camera, DrawList& list);
    void drawBrighterThanWhite(const ui::Sprite& sprite, const PixelRect& rect, float angle, const Color& color,
                               DrawList& list);
    void drawSprite(const ui::Sprite& sprite, const PixelRect& rect, float angle, Rgba color, float scale,
                    DrawList& list);
    // `rect` is the label's box upright; its lines are turned by `angle` about its centre.
    void drawLabel(const ui::Label& label, const PixelRect& rect, float angle, float scale, DrawList& list);
    void drawTexture(const ui::Texture& texture, const PixelRect& rect, float angle, Rgba color, DrawList& list);
    void setClip(std::optional<PixelRect> clip, DrawList& list);
    // The back end's measure of one line, remembered by text, face and size: labels are laid
    // out every frame and their text rarely changes.
    PixelSize measure(const std::string& text, FontFace face, float sizePixels);

    static constexpr std::size_t MEASURE_CACHE_LIMIT = 4096;

    RenderDevice& backend_;
    std::unordered_map<std::string, std::pair<std::string, std::string>> textures_;
    std::size_t syncedAtlases_ = 0;
    Clip clip_;
    std::unordered_map<std::string, PixelSize> measures_;
    std::vector<PrintedText>* printed_ = nullptr;  // set only while a recorded build runs
};

}  // namespace engine
