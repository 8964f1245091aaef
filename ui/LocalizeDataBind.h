// Fills the placeholders {0}, {1}, ... of the localised text in the label on
// its object with game values (UIDataBinding, in the order of `keys`): at the
// end of the frame it is enabled in and of every language change, once the
// localised text is in place. "Version {0}" with VERSION shows "Version 0.0".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "ui/UIDataBinding.h"

class LocalizeDataBind : public engine::Component {
public:
    std::vector<DefaultDataType> keys;
    std::vector<std::string> ParamResults;  // the values of the last fill

    const engine::MessageTable& messages() const override;
    void OnLocalize();

protected:
    void onEnable() override;

private:
    engine::Routine fillAtEndOfFrame();
    void fill();
};
