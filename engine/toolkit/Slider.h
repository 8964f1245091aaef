// A bar showing a value from 0 to 1 through its foreground widget: a filled
// sprite shows the value as its fill amount, any other widget is sized to that
// share of the bar's full size. An interactive slider also follows the pointer
// pressed or dragged on it. A progress bar is a slider the pointer does not move.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/core/WeakRef.h"

namespace engine::ui {

class Widget;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Component {
public:
    using ChangeHandler = std::function<void(float value)>;

    Slider() = default;

    float value() const { return value_; }
    // Clamped to 0..1 and, with steps, snapped to the nearest step.
    void setValue(float value);

    // 0 or 1 for a continuous value; n for the values 0, 1/(n-1), ..., 1.
    int numberOfSteps() const { return steps_; }
    void setNumberOfSteps(int steps);

    Widget* foreground() const { return foreground_.get(); }
    // Also takes the bar's full size from the widget when none was set.
    void setForeground(Widget* widget);
    // Size of the foreground at a value of 1 (for widgets that are resized).
    Vec2 fullSize() const { return fullSize_; }
    void setFullSize(Vec2 size);

    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection direction);

    bool interactive() const { return interactive_; }
    void setInteractive(bool interactive) { interactive_ = interactive; }

    std::vector<ChangeHandler> onChange;

    const MessageTable& messages() const override;
    void OnPress(bool pressed);
    void OnDrag(Vec2 delta);

protected:
    explicit Slider(bool interactive) : interactive_(interactive) {}

private:
    void applyForeground();
    void followPointer();

    float value_ = 1.0f;
    int steps_ = 0;
    WeakRef<Widget> foreground_;
    Vec2 fullSize_;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    bool interactive_ = true;
};

class ProgressBar : public Slider {
public:
    ProgressBar() : Slider(false) {}
};

}  // namespace engine::ui
