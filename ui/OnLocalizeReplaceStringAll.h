// Replaces every occurrence of one text in the localised label on its object
// by another, at the end of the frame it is enabled in and of every language
// change. The code words "(newline)" and "(space)" stand for a line break and
// a blank, so with the defaults a text laid out on two lines reads on one.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"

class OnLocalizeReplaceStringAll : public engine::Component {
public:
    std::string oldValue = "(newline)";
    std::string newValue = "(space)";
    std::map<std::string, std::string> SpecialCharacterCodes = {{"(newline)", "\n"}, {"(space)", " "}};

    // The character a code word stands for; any other text as it is.
    std::string TryCheckSpecial(const std::string& text) const;
    virtual void DoReplace();

    const engine::MessageTable& messages() const override;
    void OnLocalize();

protected:
    void onEnable() override;

private:
    engine::Routine replaceAtEndOfFrame();
};
