#include "scenes/ClubWindow.h"

#include "scenes/SceneKit.h"

engine::GameObject* ClubWindow::build(engine::GameObject* popups) {
    scenekit::PopupParts p = scenekit::popup(popups, "Clubs", {900, 640}, "CLUBS", 0);
    scenekit::closeButton(p, "ClubsClose", "CLOSE", {0, -270}, {200, 60});
    return p.root;
}
