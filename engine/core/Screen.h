// The size of the screen in pixels, settable (window resize, device turn, tests).
#pragma once

#include <functional>
#include <vector>

namespace engine {

class Screen {
public:
    using ResizeListener = std::function<void(int width, int height)>;

    int width() const { return width_; }
    int height() const { return height_; }
    bool isLandscape() const { return width_ >= height_; }
    float aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }

    // Listeners hear every change (the layout switch when the screen turns).
    void setSize(int width, int height);
    int addResizeListener(ResizeListener listener);
    void removeResizeListener(int id);

private:
    int width_ = 1280;
    int height_ = 720;
    int nextId_ = 1;
    std::vector<std::pair<int, ResizeListener>> listeners_;
};

}  // namespace engine
