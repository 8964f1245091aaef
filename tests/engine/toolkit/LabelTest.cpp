/*
 * Checks how a label's size follows its text under the different overflow modes, and how its
 * effect colour fades. Sizes come from a built-in estimate until a test installs its own measurer.
 */
#include "engine/toolkit/Label.h"

#include "engine/toolkit/Panel.h"
#include "ToolkitFixture.h"

namespace {

using engine::Vec2;
using engine::ui::Label;
using engine::ui::LabelOverflow;

class LabelTest : public toolkit_test::ToolkitFixture {
protected:
    // The measurer is static and serves every label, so an empty one is put back to keep it from
    // leaking into later tests.
    ~LabelTest() override { Label::setTextMeasurer({}); }
    Label& label = rootObject->createChild("credits")->addComponent<Label>();
};

TEST_F(LabelTest, OverflowDecidesWhetherTheWidgetFollowsTheText) {
    label.setSize(50, 50);
    label.setFontSize(20);
    label.setText("1,000");
    EXPECT_EQ(label.width(), 50) << "shrink-to-fit keeps the authored box";

    label.setOverflow(LabelOverflow::ResizeFreely);
    EXPECT_EQ(label.width(), 55) << "five glyphs of 11 pixels";
    EXPECT_EQ(label.height(), 20);
    label.setText("NEXT BONUS IN\n03:59:59");
    EXPECT_EQ(label.height(), 40) << "one line per line break";

    // A width of 44 holds 4 glyphs of 11 pixels, so the text takes 4 + 2 = 6 lines of 20 pixels,
    // 120 in all.
    label.setLineWidth(44);
    EXPECT_EQ(label.width(), 44);
    EXPECT_EQ(label.height(), 120) << "13 and 8 glyphs wrap into 4 and 2 lines";

    Label::setTextMeasurer([](const Label&, const std::string& text) { return Vec2{text.size() * 2.0f, 7}; });
    label.setOverflow(LabelOverflow::ResizeHeight);
    label.setText("abc");
    EXPECT_EQ(label.height(), 7) << "the renderer's measurer replaces the estimate";
    EXPECT_EQ(label.width(), 44);
}

TEST_F(LabelTest, EffectColourFadesWithTheLabel) {
    label.setEffect(engine::ui::LabelEffect::Outline);
    label.setEffectColor({0, 0, 0, 0.8f});
    label.setAlpha(0.5f);
    rootObject->addComponent<engine::ui::Panel>().setAlpha(0.5f);
    // 0.8 x 0.5 = 0.4; counting the label's alpha as well would give 0.2. A label alpha of zero
    // still hides the effect, as checked below.
    EXPECT_FLOAT_EQ(label.finalEffectColor().a, 0.4f) << "the panel's half, not the label's own alpha again";
    label.setAlpha(0);
    EXPECT_FLOAT_EQ(label.finalEffectColor().a, 0.0f);
}

}  // namespace
