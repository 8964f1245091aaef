/*
 * Measures the interface as it lies on screen and returns the result as JSON. layoutReport goes
 * through the printed labels first, cutting each one's ink to its clip and then to the screen, and
 * after that through the touch colliders, whose boxes come from screenRect. screenRect asks
 * cameraFor which camera to project through and gives up when there is none. Nothing is kept
 * between calls, so a report describes the scene and the input router as they stand at that
 * moment.
 */
#include "engine/driver/LayoutReport.h"

#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/toolkit/BoxCollider.h"
#include "engine/toolkit/Label.h"
#include "engine/toolkit/UIInput.h"
#include "engine/toolkit/Widget.h"

namespace engine {

namespace {

using nlohmann::json;

// Rounds to hundredths of a pixel, so 12.3456 is reported as 12.35. The value is widened to double
// first, which keeps float noise out of the printed JSON.
double pixels(float value) { return std::round(static_cast<double>(value) * 100.0) / 100.0; }

// The walk starts at the object itself, so the root counts as below itself. Without a root every
// object passes.
bool below(const GameObject& object, const GameObject* root) {
    if (!root) return true;
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// The object's names from below `root` (or from its scene root) down to it.
std::string pathFrom(const GameObject& object, const GameObject* root) {
    std::string path = object.name();
    for (const GameObject* o = object.parent(); o && o != root; o = o->parent()) path = o->name() + "/" + path;
    return path;
}

json box(const ui::Rect& r) {
    return {{"x", pixels(r.xMin)}, {"y", pixels(r.yMin)}, {"width", pixels(r.width())}, {"height", pixels(r.height())}};
}

bool blank(const std::string& text) { return text.find_first_not_of(" \t\n") == std::string::npos; }

}  // namespace

// Null when no enabled camera shows the layer, so callers must check. Between equal depths the
// camera later in the engine's list wins, because the comparison is >=.
const Camera* cameraFor(const Engine& engine, const GameObject& object) {
    const Camera* best = nullptr;
    for (const Camera* camera : engine.cameras())
        if (camera->isActiveAndEnabled() && camera->seesLayer(object.layer()) && (!best || camera->depth() >= best->depth()))
            best = camera;
    return best;
}

std::optional<ui::Rect> screenRect(const Engine& engine, const GameObject& object) {
    const Camera* camera = cameraFor(engine, object);
    if (!camera) return std::nullopt;
    if (const auto* collider = object.getComponent<ui::BoxCollider>()) {
        const ui::Rect local = collider->localRect();
        ui::Rect screen;
        bool first = true;
        // All four corners are projected, since two opposite ones do not span a turned box: a 100
        // by 100 square rotated by 45 degrees covers about 141 by 141 on screen.
        for (auto [x, y] : {std::pair{local.xMin, local.yMin}, std::pair{local.xMin, local.yMax},
                            std::pair{local.xMax, local.yMin}, std::pair{local.xMax, local.yMax}}) {
            const Vec2 p = camera->worldToScreen(object.transform().transformPoint({x, y, collider->centre().z}));
            // The first corner sets the rectangle outright, so that its starting value does not
            // stretch the result.
            if (first) screen = {p.x, p.y, p.x, p.y};
            else screen.include(p.x, p.y);
            first = false;
        }
        return screen;
    }
    if (const auto* widget = object.getComponent<ui::Widget>()) return widget->screenRect(*camera);
    return std::nullopt;
}

json layoutReport(Engine& engine, const std::vector<PrintedText>& printed, const GameObject* root) {
    const float width = static_cast<float>(engine.screen().width());
    const float height = static_cast<float>(engine.screen().height());
    const ui::Rect screen{0, 0, width, height};
    json texts = json::array();
    for (const PrintedText& p : printed) {
        if (!p.label || p.alpha < 0.05f || blank(p.label->text())) continue;
        const GameObject& object = p.label->gameObject();
        if (!below(object, root)) continue;
        // p.ink itself stays unclipped, because the "cut" flag compares against its full size with
        // half a pixel of slack: a label 40 wide with 39.6 left is not cut, one with 39.4 left is.
        ui::Rect ink{p.ink.x, p.ink.y, p.ink.x + p.ink.w, p.ink.y + p.ink.h};
        if (p.clip) ink = ink.intersect({p.clip->x, p.clip->y, p.clip->x + p.clip->w, p.clip->y + p.clip->h});
        ink = ink.intersect(screen);
        if (ink.empty()) continue;
        json entry = box(ink);
        entry["name"] = pathFrom(object, root);
        entry["text"] = p.label->text();
        entry["cap"] = pixels(p.sizePixels * CAP_HEIGHT_PER_EM);
        // Ink the clip or the screen's edge cut off: text a player cannot read whole.
        entry["cut"] = ink.width() + 0.5f < p.ink.w || ink.height() + 0.5f < p.ink.h;
        texts.push_back(std::move(entry));
    }
    json touches = json::array();
    const ui::UIInput* router = ui::UIInput::installed();
    for (GameObject* top : engine.rootObjects()) {
        // With a root given, this skips to the top object that holds it; the search then starts at
        // the root, and the break below ends the loop.
        if (root && !below(*root, top)) continue;
        for (const ui::BoxCollider* collider : (root ? *root : *top).getComponentsInChildren<ui::BoxCollider>(false)) {
            const GameObject& object = collider->gameObject();
            if (!collider->isActiveAndEnabled() || !ui::UIInput::acceptsInput(object)) continue;
            const auto rect = screenRect(engine, object);
            if (!rect) continue;
            json entry = box(*rect);
            entry["name"] = pathFrom(object, root);
            // Only a hit on this very object counts as reached, so another object that takes the
            // tap at the centre gives false, as does having no router installed. Unlike the texts,
            // the box is not cut to the screen, so its centre may lie outside.
            const GameObject* reached = router ? router->hitTest(rect->centreX(), rect->centreY()) : nullptr;
            entry["reached"] = reached == &object;
            touches.push_back(std::move(entry));
        }
        if (root) break;
    }
    return {{"ok", true},
            {"screen", {{"width", width}, {"height", height}}},
            {"texts", std::move(texts)},
            {"touches", std::move(touches)}};
}

}  // namespace engine
