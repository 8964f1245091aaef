/*
 * Builds the baccarat table's scene in code and connects it to the components that run it.
 * GameScene::build lays out felt, spots, stacks, hands, rack, controls, history, popups, coins and
 * tutorial in turn, and each step stores what it made in one GameSceneObjects record. Later steps
 * read fields that earlier ones filled, so the order of the calls matters. wireTable then hands
 * the collected objects to the presenter, the table and the tutorial, and wireControls binds the
 * touches. Everything is first placed for the landscape layout; the portrait and sideways
 * arrangements work on the finished record, which is last copied into the game's session.
 */
#include "scenes/GameScene.h"

#include <string>

#include "ads/AdManager.h"
#include "ads/AppOpenAdsScript.h"
#include "engine/services/LocalAdService.h"
#include "app/AttributionConnection.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "art/TableFeltLayout.h"
#include "engine/toolkit/LocalizedLabel.h"
#include "engine/toolkit/LocalizedSprite.h"
#include "engine/toolkit/Panel.h"
#include "engine/toolkit/Slider.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenPosition.h"
#include "engine/toolkit/Localization.h"
#include "engine/tween/TweenScale.h"
#include "progression/FeatureLocker.h"
#include "progression/HappyHourLogic.h"
#include "progression/Level5Gift.h"
#include "progression/LevelUpRewardCluster.h"
#include "progression/LevelupPopup.h"
#include "table/Baccarat.h"
#include "table/BetAllInfo.h"
#include "table/CameraManager.h"
#include "table/ChipTable.h"
#include "table/GameTutorial.h"
#include "art/TableSounds.h"
#include "ui/CountUpLabel.h"
#include "table/BetInfo.h"
#include "table/ChipLayout.h"
#include "table/GameHistoryPanel.h"
#include "table/GeneralCoinStack.h"
#include "table/GeneralCoinStackManager.h"
#include "table/PayoutKnobs.h"
#include "table/HandLayout.h"
#include "table/ResourceManager.h"
#include "table/RoadSpriteLayout.h"
#include "table/Shuffling.h"
#include "table/SideBetShine.h"
#include "table/TablePresenter.h"
#include "ui/ConnectionlessPopupManager.h"
#include "ui/ScreenOrder.h"
#include "ui/TickUpLabel.h"
#include "ui/WindowsManager.h"
#include "scenes/BackKey.h"
#include "table/CardView.h"
#include "scenes/EconomyScene.h"
#include "scenes/FeatureScene.h"
#include "scenes/OddsScene.h"
#include "scenes/PortraitTable.h"
#include "scenes/SidewaysTable.h"
#include "scenes/RoadsBandScene.h"
#include "ui/LocalizedFill.h"
#include "scenes/HandScoreBubble.h"
#include "scenes/RoundRecorder.h"
#include "scenes/SceneBasics.h"
#include "scenes/SceneKit.h"
#include "scenes/SocialWindows.h"
#include "scenes/StoreScene.h"
#include "scenes/TableLayout.h"
#include "scenes/ThemeScene.h"
#include "storage/GameSession.h"

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;
using scenekit::TextStyle;

namespace {

// What the level-5 gift pays when its window closes.
const base::Decimal LEVEL5_GIFT_CREDITS = 5000;

constexpr engine::Color GOLD = {1.0f, 0.84f, 0.36f, 1};
constexpr engine::Color CREAM = {0.97f, 0.94f, 0.86f, 1};

// The index is the spot's number throughout the scene: highlights, stacks and win amounts are
// stored under it, and object names are built from it, as in StackTie for 2. Natural, number 5,
// has a highlight and a stack but no touch area on the felt, since buildSpots stops at 4.
const char* const SPOT_NAMES[6] = {"Player", "Banker", "Tie", "PlayerPair", "BankerPair", "Natural"};
// Indexed by chip kind. The rack starts with the first four, while the chip flyout shows all
// seven, one to a row.
const char* const CHIP_NUM_SPRITES[7] = {"chip_green_num", "chip_red_num",    "chip_blue_num",  "chip_black_num",
                                         "chip_white_num", "chip_yellow_num", "chip_purple_num"};
// Paired by index with CHIP_NUM_SPRITES: flyout row 2 shows "1,000" beside the blue chip. Both
// arrays must keep the same order and length, because one loop counter reads them both.
const char* const CHIP_VALUES[7] = {"100", "500", "1,000", "5,000", "10,000", "25,000", "50,000"};

// The objects of the scene built last in the game's session.
GameSceneObjects& lastBuiltObjects() { return halvorn::storage::GameSession::current().get<GameSceneObjects>(); }

// The felt's pixel box as a UI box.
UiBox feltBox(const engine::PixelRect& r) {
    // A PixelRect counts from the felt's top-left corner with y downwards; a UI box has its origin
    // in the middle of the 1280 by 720 felt with y upwards. So a rect at x 100, y 50, 200 wide and
    // 100 high gets its centre at 100 + 100 - 640 = -440 and 360 - (50 + 50) = 260. The size
    // passes through unchanged.
    return {{r.x + r.w * 0.5f - 640.0f, 360.0f - (r.y + r.h * 0.5f)}, {r.w, r.h}};
}

// Sets size, colour and alignment and leaves the effect at TextStyle's default, so a caller that
// needs a plain or an outlined label has to set the effect on the returned style itself.
TextStyle style(int size, engine::Color color = engine::Color::white(),
                ui::TextAlignment align = ui::TextAlignment::Center) {
    TextStyle s;
    s.fontSize = size;
    s.color = color;
    s.alignment = align;
    return s;
}

// Fills o.highlights, one for each of the six spots. buildControls takes the TweenAlpha from every
// one of them, so this has to run before it.
void buildFelt(GameSceneObjects& o) {
    GameObject* table = o.betArea;
    // The sprite is looked up again by this name straight afterwards to receive its
    // LocalizedSprite, so the two strings have to stay equal.
    scenekit::sprite(table, "Felt", "table", "felt", {0, 0}, {TableLayout::FELT_WIDTH, TableLayout::FELT_HEIGHT},
                     ScreenOrder::FELT_DEPTH);
    // Its words are painted in each language.
    table->findChild("Felt")->addComponent<ui::LocalizedSprite>();
    // Where the hands are laid, when they are laid on the felt (the landscape table).
    GameObject* outlines = scenekit::object(table, "HandOutlines");
    // Hand 0 is the Player's and hand 1 the Banker's, the same numbering buildHands uses for
    // o.hands.
    for (int hand = 0; hand < 2; ++hand) {
        const engine::PixelRect& r = hand == 0 ? TableFeltLayout::PLAYER_CARDS : TableFeltLayout::BANKER_CARDS;
        const UiBox box = feltBox(r);
        const std::string name = hand == 0 ? "Player" : "Banker";
        // Four units larger than the card area in each direction, so the outline runs two units
        // outside it on every side.
        scenekit::sprite(outlines, name + "HandOutline", "table", "hand_outline", box.centre,
                         {box.size.x + 4, box.size.y + 4}, ScreenOrder::FELT_DEPTH);
        TextStyle caption = style(18, hand == 0 ? engine::Color{0.25f, 0.55f, 1.0f, 0.85f}
                                                : engine::Color{0.93f, 0.25f, 0.22f, 0.85f});
        caption.effect = ui::LabelEffect::None;
        // The caption's centre is 16 units below the card area's lower edge. With an area ending
        // at pixel 300, the edge is at 360 - 300 = 60 in UI units and the caption at 360 - 316 =
        // 44.
        scenekit::label(outlines, name + "HandCaption", hand == 0 ? "PLAYER" : "BANKER",
                        {box.centre.x, 360.0f - (r.y + r.h + 16)}, {260, 24}, ScreenOrder::FELT_DEPTH, caption);
    }
    // What the natural side bet pays, under its name: a tuning value, so a caption.
    TextStyle pays = style(11, {0.97f, 0.94f, 0.86f, 0.85f});
    pays.effect = ui::LabelEffect::None;
    // Created empty: the LocalizedFill put on it next supplies the text, so nothing else should
    // write to this label.
    auto& naturalPays = scenekit::label(table, "NaturalPays", "",
                                        {TableFeltLayout::NATURAL_X - 640.0f, 360.0f - (TableFeltLayout::NATURAL_Y + 14.0f)},
                                        {90, 16}, ScreenOrder::FELT_DEPTH, pays);
    // The ratio in the language's own number form, written again when the language changes.
    LocalizedFill::on(naturalPays.gameObject(), [] {
        // The ratio is read from the current knobs each time the text is written rather than
        // captured once, so a rewrite uses the value in force at that moment.
        return engine::ui::Localization::format(
            "PAYS {0} TO 1", {engine::ui::Localization::numbers().pattern(PayoutKnobs::current().naturalToOne, "0.##")});
    });
    // The spot highlights, off until a spot wins (or the tutorial lights it).
    GameObject* highlights = scenekit::object(table, "Highlights");
    for (int spot = 0; spot < 6; ++spot) {
        const auto& s = TableFeltLayout::SPOTS[spot];
        const UiBox box = feltBox(s.box);
        auto& h = scenekit::sprite(highlights, std::string("Highlight") + SPOT_NAMES[spot], "table",
                                   s.highlightSprite, box.centre, box.size, ScreenOrder::HIGHLIGHT_DEPTH);
        h.setColor({1.0f, 0.93f, 0.55f, 1});
        // Ping-pong between clear and full at half a second each way gives one pulse a second. The
        // tween only sets the alpha; whether a highlight shows at all is decided by switching its
        // object on and off.
        auto& fade = h.gameObject().addComponent<engine::TweenAlpha>();
        fade.from = 0;
        fade.to = 1;
        fade.duration = 0.5;
        fade.style = engine::LoopStyle::PingPong;
        h.gameObject().setActive(false);
        o.highlights[spot] = &h.gameObject();
    }
}

// Gives each of the first five spots its touch areas. A spot may consist of several boxes: the
// first becomes its main object, kept in o.spots, and the others become wings parented to it, so
// moving the main object carries the whole spot along. A spot with no boxes in the layout leaves
// its o.spots entry null.
void buildSpots(GameSceneObjects& o, const TableLayout& l) {
    GameObject* spots = scenekit::object(o.betArea, "Spots");
    for (int spot = 0; spot < 5; ++spot) {
        GameObject* main = nullptr;
        for (int b = 0; b < l.spotBoxCount[spot]; ++b) {
            const UiBox& box = l.spotBoxes[spot][b];
            std::string name = std::string("Spot") + SPOT_NAMES[spot];
            // The first box of spot 0 is called SpotPlayer and the next ones SpotPlayerWing1,
            // SpotPlayerWing2 and so on.
            if (b > 0) name += "Wing" + std::to_string(b);
            const engine::Vec3 mainAt = main ? main->transform().localPosition() : engine::Vec3{};
            // The layout gives every box in the same space, but a wing is a child of the main
            // object, so its position has to be made relative to it. With the main area at (-100,
            // 40) and a wing box centred on (60, 40), the wing is created at (160, 0).
            GameObject* area = main ? scenekit::object(main, name, {box.centre.x - mainAt.x, box.centre.y - mainAt.y})
                                    : scenekit::object(spots, name, box.centre);
            scenekit::collider(area, box.size);
            // The main area comes first, then its wings. wireControls gives all of them the same
            // tap and press, so a touch on a wing counts for the whole spot.
            o.spotAreas[spot].push_back(area);
            if (!main) main = area;
        }
        o.spots[spot] = main;
    }
}

// Makes a chip stack, its amount label and its win label for all six spots, the natural bet
// included. o.stacks goes to the table in wireTable, and o.winAmounts to the display in
// buildControls, which must therefore run later.
void buildStacks(GameSceneObjects& o, const TableLayout& l) {
    GameObject* stacks = scenekit::object(o.betArea, "Stacks");
    // The two ends that the stacks are given for their chips: the player's side sits at the second
    // rack chip's place and the dealer's side at the layout's dealer point. All six stacks share
    // these two objects.
    GameObject* playerSide = scenekit::object(stacks, "ChipsHome", l.rackChips[1]);
    GameObject* dealerSide = scenekit::object(stacks, "ChipsDealer", l.dealer);
    for (int spot = 0; spot < 6; ++spot) {
        GameObject* stack = scenekit::object(stacks, std::string("Stack") + SPOT_NAMES[spot], l.stackPositions[spot]);
        auto& layout = stack->addComponent<ChipLayout>();
        layout.xDistance = 0;
        layout.zDistance = 0;
        layout.yOffset = 5;
        layout.spawnLocation = playerSide;
        layout.dealerLocation = dealerSide;
        TextStyle amount = style(20, GOLD);
        amount.effect = ui::LabelEffect::Outline;
        amount.effectColor = {0.1f, 0.05f, 0, 1};
        // The label is a sibling of the stack and not its child, placed 44 below it. Code that
        // moves a stack must move this label, and the win amount 58 above it, by the same
        // distance.
        auto& label = scenekit::label(stacks, std::string("Stack") + SPOT_NAMES[spot] + "Amount", "",
                                      l.stackPositions[spot] + Vec2{0, -44}, {140, 26}, ScreenOrder::STACK_LABEL_DEPTH, amount);
        // The stack shows and hides its amount by enabling the label.
        label.setEnabled(false);
        layout.chipAmount = &label;
        o.stacks[spot] = &layout;

        // The amount a winning spot was paid, shown over it for a moment.
        TextStyle win = style(34, GOLD);
        win.effect = ui::LabelEffect::Outline;
        win.effectColor = {0.3f, 0.15f, 0, 1};
        auto& winLabel = scenekit::label(stacks, std::string("WinAmount") + SPOT_NAMES[spot], "",
                                         l.stackPositions[spot] + Vec2{0, 58}, {240, 44}, ScreenOrder::WIN_AMOUNT_DEPTH, win);
        // Switched off as an object, unlike the stack's amount, which is only disabled as a label.
        // That is why o.winAmounts keeps the game object: showing the amount means activating it.
        winLabel.gameObject().setActive(false);
        o.winAmounts[spot] = &winLabel.gameObject();
    }
}

// The shuffle a new shoe opens with, between the hands: two piles of backs
// whose cards interleave in depth, so a riffle lays them alternately.
void buildShuffle(GameSceneObjects& o, GameObject* hands, Vec2 at) {
    // With eight cards in each of two piles the shuffle takes sixteen depths, CARD_DEPTH to
    // CARD_DEPTH + 15. A larger number would climb towards the squeeze hint at CARD_DEPTH + 30.
    constexpr int CARDS_PER_PILE = 8;
    GameObject* shuffle = scenekit::object(hands, "CardsShuffling", at);
    auto& shuffling = shuffle->addComponent<Shuffling>();
    shuffling.slamSound = std::string(TableSounds::SLAM);
    shuffling.spreadSound = std::string(TableSounds::SPREAD);
    shuffling.shuffleSound = std::string(TableSounds::SHUFFLE);
    // Reports whether the local ad service is showing something. The manager is looked up at every
    // call, so one created after this scene still counts, and with no manager or no local service
    // the answer is false and nothing is held.
    shuffling.holdWhile = [] {
        const AdManager* ads = AdManager::Instance();
        const engine::LocalAdService* service = ads ? ads->localService() : nullptr;
        return service && service->showing().has_value();
    };
    for (int pile = 0; pile < 2; ++pile) {
        GameObject* cards = scenekit::object(shuffle, pile == 0 ? "ShufflePileLeft" : "ShufflePileRight");
        // Left cards take the even depths 0, 2, 4 up to 14 above CARD_DEPTH and right cards the
        // odd ones 1, 3, 5 up to 15. Every card thus has a depth of its own, and overlapping piles
        // are drawn in alternation.
        for (int i = 0; i < CARDS_PER_PILE; ++i)
            scenekit::sprite(cards, "ShuffleCard" + std::to_string(i), "cards", CardView::BACK_SPRITE, {0, 0},
                             {CardView::WIDTH, CardView::HEIGHT}, ScreenOrder::CARD_DEPTH + 2 * i + pile);
        shuffling.piles[static_cast<std::size_t>(pile)] = cards;
        // The piles are switched off as well as their parent below, so activating CardsShuffling
        // alone shows no cards; the piles have to be activated too.
        cards->setActive(false);
    }
    shuffle->setActive(false);
    o.cardsShuffling = shuffle;
}

// Builds the shoe, the burn pile, the shuffle, the squeeze texts and the two hands. The shoe comes
// first because both hands take the card spawn point inside it as their spawnLocation.
void buildHands(GameSceneObjects& o, const TableLayout& l) {
    GameObject* hands = scenekit::object(o.table, "Hands");
    GameObject* shoe = scenekit::object(hands, "Shoe", l.shoe);
    // Four backs, each 3 to the right of and 2 above the one before and one depth nearer, so the
    // shoe looks like a small pile whose front card is at (9, 6).
    for (int i = 0; i < 4; ++i)
        scenekit::sprite(shoe, "ShoeCard" + std::to_string(i), "cards", "card_back", {i * 3.0f, i * 2.0f},
                         {70, 98}, 10 + i);
    // A child of the shoe, so it follows when an arrangement moves the shoe. The burn pile is
    // parented to Hands instead: its offset from the shoe is worked out here once and does not
    // follow.
    o.cardSpawn = scenekit::object(shoe, "CardSpawn", {0, 0});
    o.burnPile = scenekit::object(hands, "BurnPile", {l.shoe.x - 100, l.shoe.y + 40});
    // The shuffle in the middle of the table, where nothing else moves while it runs.
    buildShuffle(o, hands, {0, -20});
    // While a card waits to be squeezed, a word on how.
    TextStyle hint = style(24, CREAM);
    hint.effect = ui::LabelEffect::Outline;
    hint.effectColor = {0.05f, 0.1f, 0.05f, 1};
    auto& squeezeHint = scenekit::label(hands, "SqueezeHint", "DRAG A CARD OPEN, OR TAP TO TURN IT", {0, 52},
                                        {560, 32}, ScreenOrder::CARD_DEPTH + 30, hint);
    squeezeHint.gameObject().setActive(false);
    o.squeezeHint = &squeezeHint.gameObject();
    // Said once, when the tutorial ends: where the squeeze is switched on. It
    // takes no touch, goes by itself and makes way for the cards, so it stands
    // in no one's way: over the dealer's side, where no card lies yet, between
    // the bonus box and the side bet's button, clear of every spot.
    GameObject* offer = scenekit::object(hands, "SqueezeOffer", {252, 290});
    auto& plate = scenekit::sprite(offer, "Plate", "ui", "panel", {0, 0}, {380, 126}, ScreenOrder::CARD_DEPTH + 40,
                                   ui::SpriteType::Sliced);
    plate.setAlpha(0.92f);
    scenekit::label(offer, "Title", "SQUEEZE THE CARDS", {0, 38}, {350, 30}, ScreenOrder::CARD_DEPTH + 41, style(24, GOLD));
    auto& text = scenekit::label(offer, "Text", "Switch it on in the settings to peel your cards open.", {0, -16},
                                 {350, 64}, ScreenOrder::CARD_DEPTH + 41, style(19, CREAM));
    text.setLineWidth(350);
    offer->addComponent<scenekit::AutoHide>().seconds = 6;
    offer->setActive(false);
    o.squeezeOffer = offer;
    for (int hand = 0; hand < 2; ++hand) {
        const char* name = hand == 0 ? "PlayerHand" : "BankerHand";
        GameObject* object = scenekit::object(hands, name, l.handOrigins[hand]);
        auto& layout = object->addComponent<HandLayout>();
        layout.xDistance = 64;
        layout.zDistance = 1;
        layout.maxDepthLimit = 3;
        // Names the template that GameScene::registerTemplates registers. build registers it
        // before anything else, so it is known by the time a hand needs a card.
        layout.testTemplate = GameScene::CARD_TEMPLATE;
        layout.spawnLocation = o.cardSpawn;

        // The hand's total in a bubble beside the cards, and its result badge.
        const Vec2 scoreAt = l.handScores[hand] - l.handOrigins[hand];
        // The layout gives the hand and its score in one space, but the bubble is a child of the
        // hand, hence the subtraction. A hand at (-200, -50) with its score at (-300, 20) gets its
        // bubble at (-100, 70).
        GameObject* bubble = scenekit::object(object, std::string(name) + "Score", scoreAt);
        scenekit::spriteOn(bubble, "ui", "counter_frame", {56, 36}, ScreenOrder::CARD_DEPTH + 20, ui::SpriteType::Sliced);
        auto& score = scenekit::label(bubble, "Total", "", {0, 1}, {50, 32}, ScreenOrder::CARD_DEPTH + 21, style(24, CREAM));
        layout.handScore = &score;
        bubble->addComponent<HandScoreBubble>().hand = &layout;

        // Centred 110 to the right of the bubble. The badge is 120 wide and starts 50 from the
        // bubble's centre, while the bubble reaches 28, so 22 units stay free between them.
        GameObject* sayBox = scenekit::object(object, std::string(name) + "Result", {scoreAt.x + 110, scoreAt.y});
        const char* badges[4] = {"badge_green", "badge_red", "badge_blue", "badge_yellow"};
        GameObject* badgeObjects[4];
        // The four badges lie on the same place at the same depth, so at most one should be active
        // at a time. All start off, and so does the box around them.
        for (int b = 0; b < 4; ++b) {
            auto& badge = scenekit::sprite(sayBox, badges[b], "ui", badges[b], {0, 0}, {120, 36}, ScreenOrder::CARD_DEPTH + 20,
                                           ui::SpriteType::Sliced);
            // Blue is the neutral look of a hand still being dealt: nothing to show yet.
            if (b == 2) badge.setAlpha(0);
            badge.gameObject().setActive(false);
            badgeObjects[b] = &badge.gameObject();
        }
        // These indices follow the order of the badges array above: green, red, blue, yellow.
        // Reordering the array without changing these four lines would swap the looks of the
        // results.
        layout.greenBG = badgeObjects[0];
        layout.redBG = badgeObjects[1];
        layout.blueBG = badgeObjects[2];
        layout.yellowBG = badgeObjects[3];
        layout.winLose = &scenekit::label(sayBox, "Text", "", {0, 1}, {112, 32}, ScreenOrder::CARD_DEPTH + 21, style(22));
        layout.sayBox = sayBox;
        sayBox->setActive(false);
        o.hands[hand] = &layout;
    }
    // Linked after the loop because each hand needs the other one to exist already.
    o.hands[0]->otherHand = o.hands[1];
    o.hands[1]->otherHand = o.hands[0];
}

// Builds the four visible rack chips, the glow behind the chosen one, the arrows and the dragged
// chip. ChipTable, which is given these objects, is only added in wireTable.
void buildRack(GameSceneObjects& o, const TableLayout& l) {
    GameObject* rack = scenekit::object(o.table, "Rack");
    // The glow starts behind the first chip, drawn two depths below it. At 1.45 times the
    // diameter, a chip 80 wide gets a glow of 116, which shows 18 units beyond its rim on each
    // side.
    auto& glow = scenekit::sprite(rack, "RackHighlight", "ui", "glow", l.rackChips[0],
                                  {l.rackChipDiameter * 1.45f, l.rackChipDiameter * 1.45f}, ScreenOrder::CONTROL_DEPTH);
    glow.setColor({1.0f, 0.9f, 0.45f, 0.9f});
    o.rackHighlight = &glow.gameObject();
    for (int k = 0; k < 4; ++k) {
        auto& chip = scenekit::sprite(rack, "RackChip" + std::to_string(k), "chips", CHIP_NUM_SPRITES[k],
                                      l.rackChips[k], {l.rackChipDiameter, l.rackChipDiameter}, ScreenOrder::CONTROL_DEPTH + 2);
        scenekit::collider(&chip.gameObject(), {l.rackChipDiameter, l.rackChipDiameter});
        // The position in this list is the slot number that wireControls passes to onChipPressed.
        // The chips must also stay direct children of Rack, since wireTable finds the rack through
        // the first chip's parent.
        o.rackChips.push_back(&chip);
    }
    o.rackLeft = scenekit::iconButton(rack, "RackLeft", "arrow_left", l.rackLeft, 48, ScreenOrder::CONTROL_DEPTH).object;
    o.rackRight = scenekit::iconButton(rack, "RackRight", "arrow_right", l.rackRight, 48, ScreenOrder::CONTROL_DEPTH).object;
    // The chip that follows the pointer while one is dragged from the rack.
    auto& dragged = scenekit::sprite(o.table, "DraggedChip", "chips", "chipGreen", {0, 0}, {70, 70}, 600);
    // A child of the table rather than of the rack, with a depth of its own, and hidden until
    // something is dragged.
    dragged.gameObject().setActive(false);
    o.draggedChip = &dragged;
}

// A flyout's entries are this far apart, and its frame's margin round them.
constexpr float FLYOUT_GAP = 6;
constexpr float FLYOUT_MARGIN = 9;

// One entry of a flyout: a plate with its amount, and the lock shown over it below its level.
// The entries are stacked closer than a fingertip: each one's touch area is its row, up to
// the gaps' middles, so that none takes the taps on its neighbours' faces.
BetInfo& flyoutEntry(GameObject* panel, const std::string& name, Vec2 at, Vec2 size, const std::string& text,
                     int chip) {
    scenekit::ButtonParts entry = scenekit::button(panel, name, "button_white01", "", at, size, 2);
    // Rows repeat every size.y + FLYOUT_GAP, so a touch area of that height meets its neighbours
    // exactly, with no dead strip and no overlap. For an entry 44 high both the row distance and
    // the touch height are 50.
    if (auto* area = entry.object->getComponent<ui::BoxCollider>()) area->setSize({size.x, size.y + FLYOUT_GAP, 1});
    // A chip of -1 means a row without a picture, as the side bet's rows have. Other values index
    // CHIP_NUM_SPRITES and must be from 0 to 6.
    if (chip >= 0)
        scenekit::sprite(entry.object, "Chip", "chips", CHIP_NUM_SPRITES[chip], {-size.x * 0.5f + 24, 0}, {38, 38}, 3);
    TextStyle amountStyle = style(24, {0.16f, 0.1f, 0.03f, 1});
    amountStyle.effect = ui::LabelEffect::None;
    // With a chip shown the amount moves 16 to the right to clear it. In an entry 200 wide the
    // chip covers -95 to -57, and the label, 140 wide and centred on 16, begins at -54. Without a
    // chip the amount is centred.
    auto& label = scenekit::label(entry.object, "Amount", text, {chip >= 0 ? 16.0f : 0.0f, 1}, {size.x - 60, size.y - 8},
                                  4, amountStyle);
    // The cover at depth 5 and the lock at depth 6 lie over the amount at depth 4. They are two
    // separate objects, both off at first, and BetInfo is given each of them, so a locked row
    // needs both switched on.
    auto& lockBg = scenekit::sprite(entry.object, "LockCover", "ui", "button_grey", {0, 0}, size, 5,
                                    ui::SpriteType::Sliced);
    lockBg.setAlpha(0.6f);
    auto& lock = scenekit::sprite(entry.object, "Lock", "ui", "icon_lock", {size.x * 0.5f - 22, 0}, {28, 28}, 6);
    lockBg.gameObject().setActive(false);
    lock.gameObject().setActive(false);
    auto& info = entry.object->addComponent<BetInfo>();
    info.betLabel = &label;
    info.levelLock = &lock.gameObject();
    info.lockBg = &lockBg.gameObject();
    return info;
}

// A panel that opens over the table from its button: `entries` rows whose first
// row is centred on `top`, laid out by a grid that gives hidden entries no row.

GameObject* flyoutPanel(GameObject* parent, const std::string& name, Vec2 top, Vec2 entrySize, int entries) {
    // Seven entries 44 high give 7 * 50 + 18 = 368. The panel's object sits in its middle, so it
    // is placed half the height below topEdge: with the edge at 131 the centre is at 131 - 184 =
    // -53.
    const float height = entries * (entrySize.y + FLYOUT_GAP) + 2 * FLYOUT_MARGIN;
    const float topEdge = top.y + entrySize.y * 0.5f + FLYOUT_MARGIN;
    GameObject* panel = scenekit::object(parent, name, {top.x, topEdge - height * 0.5f});
    // The depths used inside a flyout are small, from 0 for the frame to 6 for a lock. The panel's
    // offset lifts them together, so the rows keep their order among themselves while the whole
    // flyout is drawn over the table.
    panel->addComponent<ui::Panel>().setDepthOffset(ScreenOrder::FLYOUT_OFFSET);
    scenekit::spriteOn(panel, "ui", "panel", {entrySize.x + 20, height}, 0, ui::SpriteType::Sliced);
    scenekit::paint(panel, GameColorThemeSettings::Window, true);
    auto& grid = panel->addComponent<ui::Grid>();
    grid.arrangement = ui::Arrangement::Vertical;
    grid.cellWidth = entrySize.x;
    grid.cellHeight = entrySize.y + FLYOUT_GAP;
    grid.pivot = ui::Pivot::Center;
    // FlyoutFit gets the upper edge that the panel was laid out from, so that the edge is known
    // when the number of visible rows changes. Its margin is larger than FLYOUT_MARGIN by half a
    // gap, 9 + 3 = 12, because a grid cell carries half a gap above and below its entry.
    auto& fit = panel->addComponent<scenekit::FlyoutFit>();
    fit.topEdge = topEdge;
    fit.margin = FLYOUT_MARGIN + FLYOUT_GAP * 0.5f;
    fit.entryHeight = entrySize.y;
    panel->setActive(false);
    return panel;
}

// Where row i of a flyout sits in the panel before its grid lays it out.
Vec2 flyoutRow(int i, Vec2 entrySize, int entries) {
    // Spreads the rows evenly about the panel's centre, the first at the top. With seven entries
    // 44 high, row 0 is at 3 * 50 = 150, row 3 at 0 and row 6 at -150.
    return {0, ((entries - 1) * 0.5f - i) * (entrySize.y + FLYOUT_GAP)};
}

// Builds the buttons, the two flyouts, the heads-up display, the blocker and the prompts, then the
// ResourceManager that ties them together. It reads o.highlights and o.winAmounts, so buildFelt
// and buildStacks come before it; buildPopups and buildCollectCoins write into o.display, so they
// come after.
void buildControls(GameSceneObjects& o, const TableLayout& l) {
    GameObject* controls = scenekit::object(o.table, "Controls");
    auto at = [](const UiBox& b) { return b.centre; };

    // DEAL / REBET with its disabled cover. Its message stays a name, which the
    // table switches between dealing and rebetting.
    scenekit::ButtonParts deal = scenekit::button(controls, "DealButton", "button_green", "DEAL", at(l.dealButton),
                                                  l.dealButton.size, ScreenOrder::CONTROL_DEPTH, {}, 32);
    // The message goes to the table object, which receives its Baccarat component only later, in
    // wireTable. The handler is found by this string, so the compiler will not notice when the two
    // names drift apart.
    scenekit::message(deal.object, o.table, "dealButtonPressed");
    o.dealButton = deal.object;
    o.dealButtonControl = deal.button;
    o.dealButtonLabel = deal.text;
    // The key is set through LocalizedLabel rather than as plain text. The presenter is given both
    // the label and this component, so whoever changes the caption should change the key, or the
    // next change of language would bring the old word back.
    o.dealButtonKey = &ui::LocalizedLabel::on(deal.text->gameObject());
    o.dealButtonKey->setKey("DEAL");
    auto& cover = scenekit::sprite(deal.object, "DealButtonDisabled", "ui", "button_grey", {0, 0}, l.dealButton.size,
                                   ScreenOrder::CONTROL_DEPTH + 2, ui::SpriteType::Sliced);
    cover.setAlpha(0.7f);
    // While the button is off its own caption is faded out; the cover says what it will do.
    scenekit::label(&cover.gameObject(), "Caption", "DEAL", {0, 2}, {l.dealButton.size.x - 16, l.dealButton.size.y - 8},
                    ScreenOrder::CONTROL_DEPTH + 3, style(32, {0.8f, 0.8f, 0.8f, 0.6f}));
    o.dealButtonDisabled = &cover.gameObject();

    o.clearButton = scenekit::button(controls, "ClearButton", "button_red", "CLEAR", at(l.clearButton),
                                     l.clearButton.size, ScreenOrder::CONTROL_DEPTH, {}, 18)
                        .object;
    o.clearButton->setActive(false);

    scenekit::ButtonParts dbl = scenekit::button(controls, "DoubleButton", "button_blue", "DOUBLE",
                                                 at(l.doubleButton), l.doubleButton.size, ScreenOrder::CONTROL_DEPTH);
    o.doubleButton = dbl.object;
    // This grey cover, not the button, is what the display receives as doubleBetButton. The button
    // itself goes to the presenter as doubleButton.
    auto& grey = scenekit::sprite(dbl.object, "DoubleButtonGrey", "ui", "button_grey", {0, 0}, l.doubleButton.size,
                                  ScreenOrder::CONTROL_DEPTH + 2, ui::SpriteType::Sliced);
    grey.setAlpha(0.75f);

    scenekit::ButtonParts betAll = scenekit::button(controls, "BetAllButton", "button_gold", "BET ALL",
                                                    at(l.betAllButton), l.betAllButton.size, ScreenOrder::CONTROL_DEPTH);
    o.betAllButton = betAll.object;
    // Below its level the button carries a lock and the level that opens it.
    GameObject* lockGroup = scenekit::object(betAll.object, "Lock", {0, 0});
    auto& lockCover = scenekit::spriteOn(lockGroup, "ui", "button_grey", l.betAllButton.size, ScreenOrder::CONTROL_DEPTH + 2,
                                         ui::SpriteType::Sliced);
    lockCover.setAlpha(0.55f);
    // The lock sits inside the button's top-left corner, clear of the caption's first
    // letter and of the spot above the button.
    scenekit::sprite(lockGroup, "Icon", "ui", "icon_lock",
                     {-l.betAllButton.size.x * 0.5f + 13, l.betAllButton.size.y * 0.5f - 12}, {22, 22},
                     ScreenOrder::CONTROL_DEPTH + 3);
    scenekit::label(lockGroup, "LevelCaption", "LEVEL", {-10, -36}, {70, 20}, ScreenOrder::CONTROL_DEPTH + 3, style(15, CREAM));
    auto& levelLabel = scenekit::label(lockGroup, "Level", "5", {30, -36}, {30, 20}, ScreenOrder::CONTROL_DEPTH + 3,
                                       style(15, GOLD));
    GameObject& lock = *lockGroup;
    // The component is still incomplete here: its two panels do not exist yet, and buildPopups
    // fills them in by looking the component up on the bet-all button.
    auto& betAllInfo = betAll.object->addComponent<BetAllInfo>();
    betAllInfo.buttonLabel = betAll.text;
    betAllInfo.levelLabel = &levelLabel;
    betAllInfo.levelLock = &lock;

    // The selected chip value; a tap opens the chip-value flyout.
    scenekit::ButtonParts bet = scenekit::button(controls, "BetButton", "counter_frame", "", at(l.betButton),
                                                 l.betButton.size, ScreenOrder::CONTROL_DEPTH);
    scenekit::label(bet.object, "Caption", "CHIP", {0, 18}, {120, 18}, ScreenOrder::CONTROL_DEPTH + 1, style(14, CREAM));
    auto& betLabel = scenekit::label(bet.object, "BetLabel", "100", {0, -6}, {180, 32}, ScreenOrder::CONTROL_DEPTH + 1,
                                     style(28, GOLD));
    o.betFlyout = flyoutPanel(controls, "BetFlyout", l.betFlyoutTop,
                              l.flyoutEntrySize, 7);
    // The chip flyout opens and closes without the table: its button and each of its rows toggle
    // the same panel, so choosing a value also closes it. What was chosen reaches the table
    // through the row's second binding, made in wireControls.
    bet.object->addComponent<scenekit::ToggleObject>().target = o.betFlyout;
    std::vector<BetInfo*> betInfos;
    for (int i = 0; i < 7; ++i) {
        const Vec2 entryAt = flyoutRow(i, l.flyoutEntrySize, 7);
        BetInfo& info = flyoutEntry(o.betFlyout, "BetFlyout" + std::to_string(i + 1), entryAt, l.flyoutEntrySize,
                                    CHIP_VALUES[i], i);
        info.gameObject().addComponent<scenekit::ToggleObject>().target = o.betFlyout;
        betInfos.push_back(&info);
        o.betFlyoutEntries.push_back(&info.gameObject());
    }

    // The natural side bet: its button shows the side stake and opens its panel.
    scenekit::ButtonParts side = scenekit::button(controls, "SideBetButton", "button_gold", "", at(l.sideBetButton),
                                                  l.sideBetButton.size, ScreenOrder::CONTROL_DEPTH);
    o.sideBetButton = side.object;
    o.sideBetButtonControl = side.button;
    scenekit::label(side.object, "Caption", "NATURAL", {0, 11}, {140, 20}, ScreenOrder::CONTROL_DEPTH + 1, style(16, {0.3f, 0.15f, 0, 1}));
    auto& sideLabel = scenekit::label(side.object, "SideBetLabel", "none", {0, -10}, {140, 24}, ScreenOrder::CONTROL_DEPTH + 1,
                                      style(20));
    auto& shine = side.object->addComponent<SideBetShine>();
    shine.sideBetAmount = &sideLabel;
    // Neither the button nor the rows of this flyout get a ToggleObject. The button's tap goes to
    // the table in wireControls, and the panel itself is handed to the display as sideBetPanel.
    o.sideBetFlyout = flyoutPanel(controls, "SideBetFlyout", l.sideBetFlyoutTop, l.flyoutEntrySize, 7);
    std::vector<BetInfo*> sideInfos;
    for (int i = 0; i < 7; ++i) {
        const Vec2 entryAt = flyoutRow(i, l.flyoutEntrySize, 7);
        // The rows are built with no amount and no chip; their labels reach the display through
        // sideBetInfos. The order of creation is the index that sideBetFlyoutSelected receives.
        BetInfo& info = flyoutEntry(o.sideBetFlyout, "SideBetFlyout" + std::to_string(i + 1), entryAt,
                                    l.flyoutEntrySize, "", -1);
        sideInfos.push_back(&info);
        o.sideBetFlyoutEntries.push_back(&info.gameObject());
    }

    o.historyButton = scenekit::iconButton(controls, "HistoryButton", "icon_history", at(l.historyButton),
                                           l.historyButton.size.x, ScreenOrder::CONTROL_DEPTH)
                          .object;

    // The heads-up display.
    GameObject* hud = scenekit::object(o.table, "Hud");
    scenekit::sprite(hud, "CreditsFrame", "ui", "counter_frame", l.credits.centre, l.credits.size, ScreenOrder::HUD_DEPTH,
                     ui::SpriteType::Sliced);
    auto& creditsIcon = scenekit::sprite(hud, "CreditsIcon", "chips", "icon_coin",
                                         {l.credits.left() + 24, l.credits.centre.y}, {36, 36},
                                         ScreenOrder::HUD_DEPTH + 1);
    // Where collected coins fly to: the counter's coin, wherever an arrangement puts it.
    scenekit::object(&creditsIcon.gameObject(), GeneralCoinStack::DESTINATION_NAME);
    auto& credits = scenekit::label(hud, "Credits", "0", {l.credits.centre.x + 20, l.credits.centre.y},
                                    {l.credits.size.x - 60, l.credits.size.y - 8}, ScreenOrder::HUD_DEPTH + 1, style(28, GOLD));
    // The display is given this component as chipAmount and not the bare label, so the credit
    // figure is meant to change through it. A direct write to the label could be overwritten while
    // it is still ticking.
    auto& tick = credits.gameObject().addComponent<TickUpLabel>();
    tick._Label = &credits;
    tick.format = ResourceManager::CREDIT_PATTERN;

    scenekit::sprite(hud, "LevelStar", "ui", "icon_star", l.level.centre, l.level.size, ScreenOrder::HUD_DEPTH);
    auto& level = scenekit::label(hud, "Level", "1", l.level.centre + Vec2{0, -2}, {40, 26}, ScreenOrder::HUD_DEPTH + 1,
                                  style(20, {0.35f, 0.18f, 0, 1}));
    level.setEffect(ui::LabelEffect::None);
    scenekit::sprite(hud, "ExpFrame", "ui", "bar_frame", l.expBar.centre, l.expBar.size, ScreenOrder::HUD_DEPTH,
                     ui::SpriteType::Sliced);
    // Six units smaller than the frame both ways, which leaves a rim of three on every side. The
    // sprite is of the filled kind because the ProgressBar shows its value through how much of
    // this foreground is drawn.
    auto& fill = scenekit::sprite(hud, "ExpFill", "ui", "bar_fill", l.expBar.centre,
                                  {l.expBar.size.x - 6, l.expBar.size.y - 6}, ScreenOrder::HUD_DEPTH + 1, ui::SpriteType::Filled);
    auto& bar = fill.gameObject().addComponent<ui::ProgressBar>();
    bar.setForeground(&fill);
    bar.setValue(0);
    auto& progress = scenekit::label(hud, "ExpProgress", "0.00%", l.expBar.centre, {l.expBar.size.x, 22},
                                     ScreenOrder::HUD_DEPTH + 2, style(16, CREAM));
    scenekit::label(hud, "TotalBetCaption", "TOTAL BET", {l.totalBet.left() + 60, l.totalBet.centre.y}, {120, 24},
                    ScreenOrder::HUD_DEPTH, style(18, CREAM));
    o.totalBetLabel = &scenekit::label(hud, "TotalBet", "0", {l.totalBet.centre.x + 60, l.totalBet.centre.y},
                                       {130, 30}, ScreenOrder::HUD_DEPTH, style(24, GOLD, ui::TextAlignment::Left));
    // The captions end where they did, and run further left for the longer words ("RODADA").
    scenekit::label(hud, "CardsLeftCaption", "CARDS", l.cardsLeft + Vec2{-45, 0}, {110, 20}, ScreenOrder::HUD_DEPTH,
                    style(14, CREAM, ui::TextAlignment::Right));
    // The caption, 110 wide, right aligned and centred at -45, ends at +10 from the layout's
    // point; this figure, 48 wide and centred at +40, begins at +16. That keeps a gap of six
    // however long the translated word is. The round number below is set the same way.
    o.cardsLeftLabel = &scenekit::label(hud, "CardsLeft", "", l.cardsLeft + Vec2{40, 0}, {48, 20}, ScreenOrder::HUD_DEPTH,
                                        style(15, GOLD, ui::TextAlignment::Left));
    scenekit::label(hud, "GameNoCaption", "ROUND", l.gameNo + Vec2{-45, 0}, {110, 20}, ScreenOrder::HUD_DEPTH,
                    style(14, CREAM, ui::TextAlignment::Right));
    o.gameNoLabel = &scenekit::label(hud, "GameNo", "", l.gameNo + Vec2{40, 0}, {48, 20}, ScreenOrder::HUD_DEPTH,
                                     style(15, GOLD, ui::TextAlignment::Left));

    // Covers the table while it is locked.
    o.clickBlocker = scenekit::object(o.table, "ClickBlocker");
    // The blocker has a collider but no sprite, so its depth is given by hand to place it above
    // the controls it covers. The size reaches far past the felt on every side, so wide or tall
    // screens are covered too.
    scenekit::collider(o.clickBlocker, {4000, 4000}).setDepthOverride(ScreenOrder::BLOCKER_DEPTH);
    o.clickBlocker->setActive(false);
    TextStyle prompt = style(36, GOLD);
    prompt.effect = ui::LabelEffect::Outline;
    auto& betPrompt = scenekit::label(o.table, "BetPrompt", "PLACE YOUR BET", {0, 40}, {600, 50}, ScreenOrder::WIN_AMOUNT_DEPTH,
                                      prompt);
    o.betPrompt = &betPrompt.gameObject();
    o.betPrompt->setActive(false);
    // Why a stake was refused: a short line over everything for a moment.
    GameObject* tip = scenekit::object(o.uiRoot, "RefusalTip", {0, -40});
    tip->addComponent<ui::Panel>().setDepthOffset(ScreenOrder::TIP_OFFSET);
    // wireTable finds the tip by the name RefusalTip under the UI root and its label by TipText
    // inside it, so renaming either object here needs the same change there.
    auto& tipBacking = scenekit::sprite(tip, "Backing", "ui", "panel", {0, 0}, {640, 58}, 0, ui::SpriteType::Sliced);
    scenekit::paint(&tipBacking.gameObject(), GameColorThemeSettings::Window, true);
    scenekit::label(tip, "TipText", "", {0, 0}, {600, 40}, 1, style(24, CREAM));
    tip->setActive(false);

    // The display manager.
    auto& display = o.table->addComponent<ResourceManager>();
    display.expBar = &bar;
    display.expLevel = &level;
    display.expProgress = &progress;
    display.chipAmount = &tick;
    // The entries keep their row order, so index i means the same row here, in o.betFlyoutEntries
    // and in the value passed to betFlyoutSelected.
    for (BetInfo* info : betInfos) display.betInfos.push_back(info);
    for (BetInfo* info : sideInfos) display.sideBetInfos.push_back(info);
    display.betMainLabel = &betLabel;
    display.doubleBetButton = &grey.gameObject();
    display.doubleBetLabel = dbl.text;
    display.betAllInfo = &betAllInfo;
    display.sideBetLabel = &sideLabel;
    display.sideBetPanel = o.sideBetFlyout;
    for (int spot = 0; spot < 6; ++spot) {
        // Takes the pulse component and not the highlight's object, so whoever shows a winning
        // spot has to reach the object through the tween. The win amounts beside it are objects
        // already.
        display.winningHighlights[spot] = o.highlights[spot]->getComponent<engine::TweenAlpha>();
        display.winningEffects[spot] = o.winAmounts[spot];
    }
    o.display = &display;
}

// The legend of the roads: a page over the roads, opened from the "?" on the
// frame's top-left corner, that says what each mark means.
GameObject* buildHistoryLegend(GameObject* panel) {
    // The legend is a child of the history panel, so it slides and is clipped together with it. It
    // starts off; the help button toggles it and its own button closes it.
    GameObject* legend = scenekit::object(panel, "HistoryLegend", {0, 0});
    // Above the roads' marks, which the panel draws up to depth 21.
    legend->addComponent<ui::Panel>().setDepthOffset(40);
    // Under the panel's title, down to the frame's bottom.
    auto& plate = scenekit::sprite(legend, "Backing", "ui", "white", {0, -4}, {556, 364}, 0, ui::SpriteType::Sliced);
    plate.setColor({0.04f, 0.12f, 0.08f, 1});
    scenekit::collider(&plate.gameObject(), {556, 364});
    scenekit::label(legend, "LegendTitle", "HOW TO READ THE ROADS", {0, 152}, {420, 26}, 2, style(20, GOLD));
    struct Mark {
        const char* sprite;
        float size;
        engine::Color tint;
    };
    // One line of the legend: the marks drawn at its left, in order, and the words beside them. A
    // row may have no marks, as the last one does, and its text still starts at the same place as
    // the others.
    struct Row {
        std::vector<Mark> marks;
        const char* text;
    };
    constexpr engine::Color PLAIN = {1, 1, 1, 1};
    const Row rows[] = {
        {{{"red_dot", 15, PLAIN}, {"blue_dot", 15, PLAIN}, {"green_dot", 15, PLAIN}},
         "Bead plate: every round in turn, down each column: red Banker, blue Player, green Tie"},
        {{{"natural_icon", 17, {0.686f, 0.529f, 0, 1}}}, "A natural: a hand's first two cards make 8 or 9"},
        {{{"red_circle", 15, PLAIN}, {"blue_circle", 15, PLAIN}},
         "Big road: a new column each time the winner changes from Banker to Player or back"},
        {{{"green_slash", 16, PLAIN}}, "A tie: a slash across the circle of the round before"},
        {{{"red_dot_small", 8, PLAIN}, {"blue_dot_small", 8, PLAIN}, {"yellow_dot", 9, PLAIN}},
         "Dots on a circle: Banker pair top left, Player pair bottom right, natural in the middle"},
        {{{"red_circle2", 9, PLAIN}, {"red_dot_small", 8, PLAIN}, {"red_slash", 9, PLAIN}},
         "Big eye boy, small road, cockroach: red when the big road keeps to its pattern"},
        {{{"blue_circle2", 9, PLAIN}, {"blue_dot_small", 8, PLAIN}, {"blue_slash", 9, PLAIN}},
         "Blue when it breaks it: each compares columns one, two or three back"},
        {{}, "NEXT: the mark each derived road would get from a Banker (B) or a Player (P) win"},
    };
    // Eight rows at steps of 34 run from 118 down to -120. The last text box ends at -136, eight
    // units above the top of the button at -144, so a ninth row would need a smaller step.
    float y = 118;
    int index = 0;
    for (const Row& row : rows) {
        GameObject* line = scenekit::object(legend, "LegendRow" + std::to_string(index++), {0, y});
        // Marks stand at -250, -231 and -212, and the text box, 440 wide and centred on 40, begins
        // at -180. Three marks to a row fit with room to spare.
        float x = -250;
        for (const Mark& mark : row.marks) {
            scenekit::sprite(line, std::string("Mark") + mark.sprite, "ui", mark.sprite, {x, 0}, {mark.size, mark.size}, 2)
                .setColor(mark.tint);
            x += 19;
        }
        scenekit::label(line, "Text", row.text, {40, 0}, {440, 32}, 2, style(14, CREAM, ui::TextAlignment::Left))
            .setLineWidth(440);
        y -= 34;
    }
    scenekit::ButtonParts back = scenekit::button(legend, "HistoryLegendClose", "button_green", "BACK TO THE ROADS",
                                                  {0, -162}, {260, 36}, 3, {}, 18);
    // The handlers hold a weak reference, so a press that comes after the legend was destroyed
    // finds nothing and does nothing instead of touching a dead object.
    engine::WeakRef<GameObject> legendRef(legend);
    back.button->onClick.push_back([legendRef] {
        if (GameObject* page = legendRef.get()) page->setActive(false);
    });
    legend->setActive(false);
    // On the frame's top-left corner, opposite the close button.
    scenekit::ButtonParts help = scenekit::button(panel, "HistoryHelpButton", "button_blue", "?", {-268, 214},
                                                  {44, 44}, 3, {}, 26);
    help.button->onClick.push_back([legendRef] {
        if (GameObject* page = legendRef.get()) page->setActive(!page->activeSelf());
    });
    return legend;
}

// Builds the sliding panel with its road frames, counters, predictions and legend, and binds the
// history button that buildControls made. GameHistoryPanel gets the labels, the prediction icons
// and the tween, and is stored in o.history for the table.
void buildHistory(GameSceneObjects& o) {
    // Slides down from above the screen: hidden, its frame's lower edge is above the felt's top.
    constexpr Vec2 SHOWN = {0, 20};
    // The frame is 520 high and centred 46 below the panel's origin, so its lower edge is at 700 -
    // 46 - 260 = 394, above the felt's top at 360. A taller frame or a lower value here would let
    // it peep in while hidden.
    constexpr Vec2 HIDDEN = {0, 700};
    // The panel shows only over the felt, so on a screen taller or wider than the
    // felt it stays out of sight while it waits above.
    GameObject* clip = scenekit::object(o.uiRoot, "HistoryClip");
    auto& clipPanel = clip->addComponent<ui::Panel>();
    clipPanel.setClipping(ui::Clipping::Hard);
    clipPanel.setClipRange({0, 0}, {TableLayout::FELT_WIDTH, TableLayout::FELT_HEIGHT});
    GameObject* panel = scenekit::object(clip, "HistoryPanel", HIDDEN);
    panel->addComponent<ui::Panel>().setDepthOffset(ScreenOrder::HISTORY_OFFSET);
    // An opaque plate inside the frame's rounded corners, so the felt's words
    // never show through the roads.
    // Tall enough for a row of the counters under the roads, at the readable size.
    auto& backing = scenekit::sprite(panel, "Backing", "ui", "white", {0, -46}, {560, 500}, -1, ui::SpriteType::Sliced);
    // At depth -1, behind the frame at 0, and ten units inside it on every side, so its square
    // corners stay hidden under the frame's round ones.
    backing.setColor({0.03f, 0.09f, 0.06f, 1});
    scenekit::sprite(panel, "Back", "ui", "panel", {0, -46}, {580, 520}, 0, ui::SpriteType::Sliced);
    scenekit::label(panel, "Title", "HISTORY", {0, 196}, {300, 34}, 2, style(26, GOLD));
    auto road = [&](const char* name, Vec2 centre, Vec2 size) {
        auto& s = scenekit::sprite(panel, name, "ui", "box_trough", centre, size, 1, ui::SpriteType::Sliced);
        s.setAlpha(0.9f);
    };
    // These are only the troughs behind the roads; no marks are placed here. The small road and
    // the cockroach share the lowest row, spanning -271 to -5 and -4 to 258.
    road("BeadPlateFrame", {-116, 134}, {310, 110});
    road("BigRoadFrame", {-4, 22}, {534, 110});
    road("BigEyeBoyFrame", {-4, -64}, {534, 56});
    road("SmallRoadFrame", {-138, -126}, {266, 56});
    road("CockroachFrame", {127, -126}, {262, 56});
    auto& history = panel->addComponent<GameHistoryPanel>();
    const char* counters[4] = {"BankerWins", "PlayerWins", "Draws", "NaturalWins"};
    const char* captions[4] = {"BANKER", "PLAYER", "TIE", "NATURAL"};
    const engine::Color colours[4] = {{0.9f, 0.25f, 0.25f, 1}, {0.35f, 0.55f, 1.0f, 1}, {0.3f, 0.8f, 0.4f, 1}, GOLD};
    // Side by side under the roads, each count under its caption.
    for (int i = 0; i < 4; ++i) {
        // NATURAL, the longest, a little in from the frame's right edge.
        const float x = i == 3 ? 196.0f : -206 + i * 136.0f;
        // The first three columns are at -206, -70 and 66. The fourth would fall at 202 and is set
        // at 196 instead, with a wider caption box to hold the longer word.
        scenekit::label(panel, std::string(counters[i]) + "Caption", captions[i], {x, -196}, {i == 3 ? 150.0f : 136.0f, 22},
                        2, style(17, colours[i]));
        auto& value = scenekit::label(panel, counters[i], "0", {x, -236}, {120, 22}, 2, style(19, CREAM));
        // The label fields are chosen by index, so these four lines have to follow the order of
        // the counters and captions arrays.
        if (i == 0) history.bankerWinsLabel = &value;
        if (i == 1) history.playerWinsLabel = &value;
        if (i == 2) history.drawsLabel = &value;
        if (i == 3) history.naturalWinsLabel = &value;
    }
    // What a Banker or a Player result next would add to the big eye boy, the
    // small road and the cockroach; hidden until the roads have enough columns.
    constexpr float PREDICTION_Y = 89;
    GameObject* predictions = scenekit::object(panel, "Predictions", {0, PREDICTION_Y});
    // The caption takes the room right of the bead plate's frame; the two icon
    // groups keep to the frame's right edge.
    scenekit::label(predictions, "PredictionsCaption", "NEXT", {92, 0}, {104, 20}, 2, style(15, CREAM));
    const char* sides[2] = {"Banker", "Player"};
    const char* sideCaptions[2] = {"B", "P"};
    for (int side = 0; side < 2; ++side) {
        const float x = 156 + side * 70.0f;
        // Banker's group starts at 156 and Player's at 226. The three icons follow 18, 34 and 50
        // to the right of the letter, so the last one is centred on 276 and ends at 283.5, inside
        // the frame's edge at 290. The letters reuse the first two counter colours, which are
        // Banker's and Player's.
        scenekit::label(predictions, std::string("Prediction") + sides[side] + "Caption", sideCaptions[side], {x, 0},
                        {30, 20}, 2, style(17, colours[side]));
        for (int road = 0; road < 3; ++road) {
            auto& icon = scenekit::sprite(predictions, std::string("Prediction") + sides[side] + std::to_string(road),
                                          "ui", std::string(RoadSpriteLayout::predictionSprite(road, side == 0)),
                                          {x + 18 + road * 16.0f, 0}, {15, 15}, 3);
            icon.gameObject().setActive(false);
            (side == 0 ? history.predictiveSpritesBanker : history.predictiveSpritesPlayer)[road] = &icon;
        }
    }
    // On the frame's top-right corner, above the counters rather than against them.
    scenekit::ButtonParts close = scenekit::iconButton(panel, "HistoryClose", "icon_close", {268, 214}, 44, 3,
                                                       scenekit::action(history, &GameHistoryPanel::onCloseButton));
    // Opened again, the panel shows the roads rather than the legend it was closed on.
    engine::WeakRef<GameObject> legend(buildHistoryLegend(panel));
    // Added to the button's handlers next to the close action given above, so one press closes the
    // panel and also puts the legend away.
    close.button->onClick.push_back([legend] {
        if (GameObject* page = legend.get()) page->setActive(false);
    });
    auto& slide = panel->addComponent<engine::TweenPosition>();
    // The panel object was created at HIDDEN, the same place the tween starts from, so the first
    // slide begins without a jump. Both use the two constants above and should keep doing so.
    slide.from = {HIDDEN.x, HIDDEN.y, 0};
    slide.to = {SHOWN.x, SHOWN.y, 0};
    slide.duration = 0.35;
    slide.ease = engine::Ease::QuadOut;
    history.twnPos = &slide;
    o.history = &history;
    scenekit::onTap(o.historyButton, scenekit::action(history, &GameHistoryPanel::historyBtnClicked));
}

// Makes a window with a title, a message and one closing button. The button's object is named from
// the popup's name and the suffix, as in BigWinClose or Level5GiftCollect. It sits 52 above the
// window's lower edge, at -118 in a window 340 high, and the message box leaves 170 of the height
// free for the title and the button.
scenekit::PopupParts messagePopup(GameObject* popups, const std::string& name, const std::string& title,
                                  const std::string& text, Vec2 size, const std::string& closeCaption,
                                  const std::string& closeSuffix) {
    scenekit::PopupParts p = scenekit::popup(popups, name, size, title, 0);
    scenekit::label(p.root, "Message", text, {0, 10}, {size.x - 60, size.y - 170}, 3, style(26, CREAM));
    scenekit::closeButton(p, name + closeSuffix, closeCaption, {0, -size.y * 0.5f + 52}, {200, 60});
    return p;
}

// Builds the popups under one panel and completes components made earlier: the bet-all button's
// BetAllInfo and the display's links to the level-up window and the tips. It therefore has to run
// after buildControls.
void buildPopups(GameSceneObjects& o) {
    o.popups = scenekit::object(o.uiRoot, "Popups");
    o.popups->addComponent<ui::Panel>().setDepthOffset(ScreenOrder::POPUP_OFFSET);
    o.popups->addComponent<ConnectionlessPopupManager>();

    // The level-up window: the new level, then its reward, paid on COLLECT.
    scenekit::PopupParts levelUp = scenekit::popup(o.popups, "LevelUpPopup", {560, 440}, "LEVEL UP!", 0);
    scenekit::label(levelUp.root, "LevelCaption", "LEVEL", {0, 112}, {200, 30}, 3, style(24, CREAM));
    TextStyle levelStyle = style(72, GOLD);
    levelStyle.effect = ui::LabelEffect::Outline;
    levelStyle.effectColor = {0.3f, 0.15f, 0, 1};
    auto& levelLabel = scenekit::label(levelUp.root, "Level", "2", {0, 54}, {240, 84}, 3, levelStyle);
    GameObject* reward = scenekit::object(levelUp.root, "Reward", {0, -40});
    auto& currency = scenekit::label(reward, "Currency", "FREE CREDITS", {0, 32}, {400, 28}, 3, style(22, CREAM));
    scenekit::sprite(reward, "Coin", "chips", "icon_coin", {-110, -14}, {40, 40}, 3);
    auto& amount = scenekit::label(reward, "Amount", "0", {20, -14}, {220, 44}, 3, style(38, GOLD));
    auto& count = amount.gameObject().addComponent<CountUpLabel>();
    count.uiLabel = &amount;
    count.countDuration = 1;
    count.prefixString = "+";
    // The cluster counts the amount up through CountUpLabel rather than writing it at once. Its
    // object starts hidden, and the coins it uses are attached later by buildCollectCoins.
    auto& cluster = reward->addComponent<LevelUpRewardCluster>();
    cluster.currencyLabel = &currency;
    cluster.rewardLabel = &count;
    reward->setActive(false);
    scenekit::ButtonParts collect = scenekit::button(levelUp.root, "LevelUpPopupCollect", "button_green", "COLLECT",
                                                     {0, -140}, {220, 64}, 4);
    auto& scale = levelUp.window->gameObject().addComponent<engine::TweenScale>();
    scale.from = {0.6f, 0.6f, 1};
    scale.to = {1, 1, 1};
    scale.duration = 0.25;
    scale.ease = engine::Ease::BackOut;
    // The fade is put on the shade and the scale on the window, so the window grows while the
    // background only darkens. It stops at 0.55, which keeps the table visible behind. The name
    // Shade belongs to an object made by scenekit::popup.
    auto& fade = levelUp.root->findChild("Shade")->addComponent<engine::TweenAlpha>();
    fade.from = 0;
    fade.to = 0.55f;
    fade.duration = 0.25;
    auto& popup = levelUp.root->addComponent<LevelupPopup>();
    popup.levelLabel = &levelLabel;
    popup.collectButton = collect.button;
    popup.rewardCluster = &cluster;
    popup.scaleTween = &scale;
    popup.backgroundFadeTween = &fade;
    popup.levelUpSound = std::string(TableSounds::LEVEL_UP);
    o.levelUpPopup = levelUp.root;
    o.bigWin = messagePopup(o.popups, "BigWin", "BIG WIN!", "", {560, 340}, "GREAT!", "Close").root;
    o.bigWin->addComponent<scenekit::AutoHide>().seconds = 3;
    TextStyle bigAmount = style(64, GOLD);
    bigAmount.effect = ui::LabelEffect::Outline;
    bigAmount.effectColor = {0.3f, 0.15f, 0, 1};
    // The popup was created with an empty message, so this amount has the middle of the window to
    // itself. RoundWinningsLabel is given the label and supplies the text.
    auto& won = scenekit::label(o.bigWin, "Amount", "", {0, 20}, {480, 80}, 3, bigAmount);
    won.gameObject().addComponent<RoundWinningsLabel>().label = &won;
    o.level5Message = messagePopup(o.popups, "Level5Message", "A GIFT AT LEVEL 5",
                                   "Reach level 5 to unlock BET ALL\nand collect a gift of credits.", {600, 360}, "OK",
                                   "Close")
                          .root;
    o.level5Gift = messagePopup(o.popups, "Level5Gift", "LEVEL 5 GIFT", "BET ALL is unlocked.\nEnjoy your gift!",
                                {600, 360}, "COLLECT", "Collect")
                       .root;
    auto& gift = o.level5Gift->addComponent<Level5Gift>();
    // wireTable reads this amount back from the component into the table's level5GiftCredits, so
    // the window and the table work with the same figure and LEVEL5_GIFT_CREDITS is the one place
    // to change it.
    gift.giftAmount = LEVEL5_GIFT_CREDITS;
    gift.animationDuration = 4;
    o.outOfCredits = messagePopup(o.popups, "OutOfCredits", "OUT OF CREDITS",
                                  "You do not have enough credits\nfor that bet.", {600, 340}, "OK", "Close")
                         .root;
    o.outOfCredits->addComponent<scenekit::AutoHide>().seconds = 3;
    // The returned parts are not kept: this popup and DoubleBetTip are found again by name at the
    // end of this function, so the names must match there.
    messagePopup(o.popups, "BetTip", "TIP", "Drag a stack to move your bet,\nor off the table to take it back.",
                 {600, 340}, "GOT IT", "Close");
    messagePopup(o.popups, "DoubleBetTip", "TIP", "Tap DOUBLE to double\nevery stake on the table.", {600, 340},
                 "GOT IT", "Close");
    o.outOfChipsPanel = messagePopup(o.popups, "OutOfChips", "NO CREDITS", "You have no credits to bet.",
                                     {560, 320}, "OK", "Close")
                            .root;

    // Bet all asks first.
    scenekit::PopupParts betAll = scenekit::popup(o.popups, "BetAllPanel", {600, 340}, "BET ALL", 0);
    scenekit::label(betAll.root, "Message", "Stake all your credits\non the next spot you tap?", {0, 14},
                    {540, 120}, 3, style(26, CREAM));
    // Both buttons are made as closing buttons, and wireControls adds the table's answer to each
    // tap. A press thus closes the question and tells the table which way it was answered.
    o.betAllYes = scenekit::closeButton(betAll, "BetAllYes", "YES", {-120, -110}, {180, 60}, "button_green").object;
    o.betAllNo = scenekit::closeButton(betAll, "BetAllNo", "NO", {120, -110}, {180, 60}, "button_red").object;
    o.betAllPanel = betAll.root;
    if (auto* info = o.betAllButton->getComponent<BetAllInfo>()) {
        info->betAllPanel = o.betAllPanel;
        info->outOfChipsPanel = o.outOfChipsPanel;
    }
    o.display->levelUp = o.levelUpPopup;
    o.display->betTip = o.popups->findChild("BetTip");
    o.display->doubleBetTip = o.popups->findChild("DoubleBetTip");
}

// The coins of a collect, drawn over every popup: three stacks that fall in at
// the level-up window's reward (or the middle of the screen for other collects)
// and fly to the credit counter.
void buildCollectCoins(GameSceneObjects& o) {
    constexpr int STACKS = 3;
    constexpr float STACK_SPACING = 56;
    GameObject* layer = scenekit::object(o.uiRoot, "CollectCoins");
    layer->addComponent<ui::Panel>().setDepthOffset(ScreenOrder::COIN_OFFSET);
    GameObject* stacks = scenekit::object(layer, "CollectCoinStacks");
    auto& coins = stacks->addComponent<GeneralCoinStackManager>();
    for (int k = 0; k < STACKS; ++k) {
        // The columns are centred on the middle one: with three of them, 56 apart, they stand at
        // -56, 0 and 56. Changing STACKS keeps them centred.
        GameObject* column = scenekit::object(stacks, "CoinStack" + std::to_string(k),
                                              {(static_cast<float>(k) - (STACKS - 1) * 0.5f) * STACK_SPACING, -20});
        auto& stack = column->addComponent<GeneralCoinStack>();
        // Gives 12, 9 and 6 coins from left to right. A fifth stack would come out at 0, so
        // raising STACKS that far needs another rule here.
        stack.numberOfCoins = 12 - 3 * k;
        stack.chipColorChange = false;
        coins.coinStacks.push_back(&stack);
    }
    o.display->collectCoins = &coins;
    // The cluster's object was left inactive by buildPopups, so the search is asked to include
    // inactive objects. Without that the level-up reward would have no coins attached.
    if (auto* cluster = o.levelUpPopup->getComponentInChildren<LevelUpRewardCluster>(true)) {
        cluster->coinStackManager = &coins;
        cluster->coinStackOffset = {195, -40, 0};
    }
}

// Builds the tutorial's text plate, its pointer and its drag demonstration, all hidden. The object
// made here must be called Tutorial, because build looks it up under the UI root and hands it to
// wireTable.
void buildTutorial(GameSceneObjects& o, const TableLayout& l) {
    GameObject* tutorial = scenekit::object(o.uiRoot, "Tutorial");
    tutorial->addComponent<ui::Panel>().setDepthOffset(ScreenOrder::TUTORIAL_OFFSET);
    GameObject* overlay = scenekit::object(tutorial, "TutorialText");
    // Over the dealer's side of the table, where no cards lie while it shows.
    auto& plate = scenekit::sprite(overlay, "Plate", "ui", "panel", {0, 250}, {600, 180}, 0, ui::SpriteType::Sliced);
    scenekit::paint(&plate.gameObject(), GameColorThemeSettings::Window, true);
    plate.setAlpha(0.95f);
    auto& text = scenekit::label(overlay, "Text", "FTUX_1", {0, 282}, {540, 90}, 2, style(28, CREAM));
    // Two lines rather than smaller letters, in the narrower portrait plate too.
    text.setLineWidth(400);
    o.tutorialLabel = &text;
    o.tutorialKey = &ui::LocalizedLabel::on(text.gameObject());
    // The label's text above is a key and not words meant for the player; setting it here lets
    // LocalizedLabel show the sentence in the current language. The tutorial is given this
    // component as labelLoc.
    o.tutorialKey->setKey("FTUX_1");
    scenekit::ButtonParts next = scenekit::button(overlay, "TutorialNext", "button_green", "NEXT", {0, 200},
                                                  {180, 56}, 3);
    o.tutorialNext = next.object;
    o.tutorialNextLabel = next.text;
    overlay->setActive(false);
    o.tutorialText = overlay;

    // The pointer over the rack: its stops are scaled onto the rack's curve.
    GameObject* track = scenekit::object(tutorial, "PointerTrack", l.pointerTrackOffset);
    // The scale sits on the track, so it stretches the pointer's positions along with its size.
    // Positions given to the pointer are in the track's own units and not in the screen's.
    track->transform().setLocalScale({l.pointerTrackScale, l.pointerTrackScale, 1});
    GameObject* pointer = scenekit::object(track, "TutorialPointer");
    auto& hand = scenekit::sprite(pointer, "Hand", "ui", "glow", {0, 0}, {120, 120}, 4);
    hand.setColor({1, 1, 0.6f, 1});
    // The sprite points right; turned by -90 degrees it points down, from 80 above, at the glow
    // beneath it.
    scenekit::sprite(pointer, "Arrow", "ui", "arrow_right", {0, 80}, {50, 50}, 5)
        .gameObject()
        .transform()
        .setLocalRotation(-90);
    pointer->setActive(false);
    o.tutorialUnclicked = pointer;
    // The drag demonstration: a chip gliding from the rack onto a spot.
    GameObject* demo = scenekit::object(tutorial, "TutorialDrag", l.rackChips[0]);
    scenekit::sprite(demo, "Chip", "chips", "chipGreen", {0, 0}, {70, 70}, 4);
    auto& glide = demo->addComponent<engine::TweenPosition>();
    glide.from = {l.rackChips[0].x, l.rackChips[0].y, 0};
    // Start and end are equal, so the chip stays on the rack until the glide is given a
    // destination spot.
    glide.to = glide.from;
    glide.duration = 1.2;
    glide.ease = engine::Ease::QuadInOut;
    demo->setActive(false);
    o.tutorialClicked = demo;
}

// What the table's controls do, as typed actions on the table and the
// tutorial; the deal button alone sends a named message (see buildControls).
void wireControls(const GameSceneObjects& o, Baccarat& table, GameTutorial& guide) {
    using scenekit::action;
    // The main area and the wings of a spot send the same spot number. Each lambda copies the
    // number, since the loop variable is gone by the time a touch arrives. Spot 5, the natural
    // bet, is not touched here but through the side bet's button.
    for (int spot = 0; spot < 5; ++spot) {
        for (GameObject* area : o.spotAreas[spot]) {
            engine::ui::TouchAction& touch = scenekit::touchAction(area);
            touch.onTap = action(table, [spot](Baccarat& t) { t.betClicked(spot); });
            touch.onPress = action(table, [spot](Baccarat& t) { t.spotPressed(spot); });
        }
    }
    for (std::size_t k = 0; k < o.rackChips.size(); ++k) {
        engine::ui::TouchAction& touch = scenekit::touchAction(&o.rackChips[k]->gameObject());
        // k is the slot on the rack, 0 to 3 from the left, and not a chip value. The release
        // carries no slot, so the table has to remember which press it belongs to.
        touch.onPress = action(table, [k](Baccarat& t) { t.onChipPressed(static_cast<int>(k)); });
        touch.onRelease = action(table, &Baccarat::onChipRelease);
    }
    scenekit::onTap(o.rackLeft, action(table, &Baccarat::onLeftArrow));
    scenekit::onTap(o.rackRight, action(table, &Baccarat::onRightArrow));
    scenekit::onTap(o.clearButton, action(table, &Baccarat::clearBetClicked));
    scenekit::onTap(o.doubleButton, action(table, &Baccarat::doubleBetPressed));
    scenekit::onTap(o.betAllButton, action(table, &Baccarat::openBetAllPanel));
    scenekit::onTap(o.betAllYes, action(table, &Baccarat::betAllPressed));
    scenekit::onTap(o.betAllNo, action(table, &Baccarat::betAllPressed_NO));
    scenekit::onTap(o.sideBetButton, action(table, &Baccarat::sideBetButtonPressed));
    // This tap is in addition to the toggle that buildControls put on each row, so one touch both
    // selects the value and closes the flyout.
    for (std::size_t i = 0; i < o.betFlyoutEntries.size(); ++i)
        scenekit::onTap(o.betFlyoutEntries[i],
                        action(table, [i](Baccarat& t) { t.betFlyoutSelected(static_cast<int>(i)); }));
    for (std::size_t i = 0; i < o.sideBetFlyoutEntries.size(); ++i)
        scenekit::onTap(o.sideBetFlyoutEntries[i],
                        action(table, [i](Baccarat& t) { t.sideBetFlyoutSelected(static_cast<int>(i)); }));
    scenekit::onTap(o.tutorialNext, action(guide, &GameTutorial::nextButtonClicked));
}

// Adds the components that run the game and hands them the objects collected in o. The rack comes
// first, then the presenter, the table, the tutorial and the recorder, as the later ones are given
// pointers to the earlier. wireControls goes last because it needs both the table and the
// tutorial.
void wireTable(GameSceneObjects& o, GameObject* tutorialObject) {
    // The rack's object is not kept in the record, so it is reached through the first chip. That
    // needs at least one chip in o.rackChips, which buildRack provides.
    GameObject* rackObject = o.rackChips.front()->gameObject().parent();
    auto& rack = rackObject->addComponent<ChipTable>();
    for (ui::Sprite* chip : o.rackChips) rack.chipSprites.push_back(chip);
    rack.leftArrow = o.rackLeft;
    rack.rightArrow = o.rackRight;
    rack.chipHighlight = o.rackHighlight;

    // What the table shows, then the table itself.
    auto& shows = o.table->addComponent<TablePresenter>();
    shows.dealButton = o.dealButton;
    shows.dealButtonControl = o.dealButtonControl;
    shows.dealButtonLabel = o.dealButtonLabel;
    shows.dealButtonKey = o.dealButtonKey;
    shows.dealButtonSprite = o.dealButton;
    shows.dealButtonDisabled = o.dealButtonDisabled;
    shows.clearButton = o.clearButton;
    shows.betAllButton = o.betAllButton;
    shows.doubleButton = o.doubleButton;
    shows.sideBetButton = o.sideBetButton;
    shows.sideBetButtonControl = o.sideBetButtonControl;
    shows.clickBlocker = o.clickBlocker;
    shows.betPrompt = o.betPrompt;
    if (GameObject* tip = o.uiRoot->findChild("RefusalTip")) {
        shows.refusalTip = tip;
        shows.refusalTipLabel = tip->findChild("TipText")->getComponent<ui::Label>();
    }
    shows.outOfCreditsMessage = o.outOfCredits;
    shows.totalBetLabel = o.totalBetLabel;
    shows.totalCardsLabel = o.cardsLeftLabel;
    shows.gameNoLabel = o.gameNoLabel;
    // Player first, Banker second, the order in which buildHands numbered them.
    shows.handGroups = {o.hands[0], o.hands[1]};
    shows.cardSpawnPoint = o.cardSpawn;
    shows.cardsBurnParent = o.burnPile;
    shows.cardsShuffling = o.cardsShuffling;
    shows.squeezeHint = o.squeezeHint;
    shows.draggedChip = o.draggedChip;

    // The table is not given the presenter by any assignment here; the two are components of the
    // same object, and the presenter is added first.
    auto& table = o.table->addComponent<Baccarat>();
    if (auto* shuffling = o.cardsShuffling->getComponent<Shuffling>()) shuffling->endTarget = o.table;
    table.bigWinEffect = o.bigWin;
    table.level5Message = o.level5Message;
    table.level5Gift = o.level5Gift;
    if (const auto* gift = o.level5Gift->getComponent<Level5Gift>()) table.level5GiftCredits = gift->giftAmount;
    table.squeezeOffer = o.squeezeOffer;
    for (int spot = 0; spot < 6; ++spot) table.chipStacks[spot] = o.stacks[spot];
    table.chipTable = &rack;
    table.tableCamera = o.camera;
    table.betArea = o.betArea;
    table.historyPanel = o.history;
    for (std::string_view clip : TableSounds::smallWinClips()) table.smallWinSounds.emplace_back(clip);
    table.bigWinSound = std::string(TableSounds::BIG_WIN);
    // Three answers are possible: unlocked, locked, or nothing when there is no FeatureLocker,
    // which lets the table tell "locked" from "nobody to ask". The locker is looked up at each
    // call, so it may appear after the scene is built.
    table.featureUnlocked = [](const std::string& feature, int defaultUnlockLevel) -> std::optional<bool> {
        if (!FeatureLocker::Instance()) return std::nullopt;
        return FeatureLocker::IsFeatureUnlocked(feature, defaultUnlockLevel);
    };
    // Passed as a function and not as a number, so the multiplier can be asked for at the moment
    // experience is given and not fixed when the scene is built.
    table.experienceMultiplier = [] { return HappyHourLogic::ExperienceMultiplier(); };
    // A tap on the locked table says when bets open again.
    scenekit::onTap(o.clickBlocker, scenekit::action(table, &Baccarat::lockedTableTapped));

    auto& guide = tutorialObject->addComponent<GameTutorial>();
    guide.gameController = &table;
    guide.clickedSet = o.tutorialClicked;
    guide.unclickedSet = o.tutorialUnclicked;
    guide.tutorialText = o.tutorialText;
    guide.chipHighlight = o.rackHighlight;
    // Only the Player, Banker and Tie highlights; the pair and natural spots are left out of the
    // tutorial. They are the same objects the display lights for winning spots.
    guide.bettingHighlights = {o.highlights[0], o.highlights[1], o.highlights[2]};
    guide.tutorialLabel = o.tutorialLabel;
    guide.nextButtonLabel = o.tutorialNextLabel;
    guide.labelLoc = o.tutorialKey;
    // Table and tutorial point at each other, so this link can only be made once both exist.
    table.tutorial = &guide;
    o.table->addComponent<RoundRecorder>().table = &table;
    wireControls(o, table, guide);
}

}  // namespace

// Walks from the object itself up to the root, so a flyout counts as inside itself, as does
// anything at any depth below it. A flyout that was not built is null and can match nothing, since
// the walk stops before null.
bool GameSceneObjects::inFlyout(const engine::GameObject& object) const {
    for (const engine::GameObject* at = &object; at; at = at->parent())
        if (at == betFlyout || at == sideBetFlyout) return true;
    return false;
}

// Returns the session's own record and not a copy, so a reference kept by a caller shows the new
// scene's objects after the next build. Its pointers are plain ones and say nothing about whether
// the objects are still alive.
const GameSceneObjects& GameScene::lastBuilt() { return lastBuiltObjects(); }

void GameScene::registerTemplates() {
    // Without a parent the card becomes an object of its own in the engine. The shadow is eight
    // units larger than the card and one depth below the face, so four units of it show on each
    // side.
    engine::Engine::current().templates().registerTemplate(CARD_TEMPLATE, [](GameObject* parent) {
        GameObject* card = parent ? parent->createChild("Card") : engine::Engine::current().createObject("Card");
        auto& shadow = scenekit::spriteOn(card, "cards", "card_shadow", {CardView::WIDTH + 8, CardView::HEIGHT + 8},
                                          ScreenOrder::CARD_DEPTH);
        (void)shadow;
        // Every new card begins with the back picture. CardView receives this sprite as its face,
        // so the same sprite serves for both sides of the card.
        auto& face = scenekit::sprite(card, "Face", "cards", CardView::BACK_SPRITE, {0, 0},
                                      {CardView::WIDTH, CardView::HEIGHT}, ScreenOrder::CARD_DEPTH + 1);
        card->addComponent<CardView>().face = &face;
        return card;
    });
    StoreScene::registerTemplates();
    FeatureScene::registerTemplates();
    ThemeScene::registerTemplates();
}

void GameScene::build(engine::Scene& scene) {
    registerTemplates();
    // The scene is built from the landscape numbers whatever the screen's shape; PortraitTable and
    // SidewaysTable are given the result near the end.
    const TableLayout& layout = TableLayout::landscape();
    SceneBasics::makeLayoutsManager(scene);
    SceneBasics basics = SceneBasics::build(scene, "TableCamera");

    GameSceneObjects o;
    o.camera = basics.camera;
    o.uiRoot = basics.uiRoot;
    o.table = scenekit::object(basics.uiRoot, "Table");
    o.betArea = scenekit::object(o.table, "BetArea");
    // At this point the record holds just the camera, the UI root, the table and the bet area, so
    // the theme step cannot rely on any other field.
    ThemeScene::build(o);

    buildFelt(o);
    buildSpots(o, layout);
    buildStacks(o, layout);
    buildHands(o, layout);
    buildRack(o, layout);
    buildControls(o, layout);
    buildHistory(o);
    RoadsBandScene::build(o);
    buildPopups(o);
    buildCollectCoins(o);
    buildTutorial(o, layout);
    // The tutorial's root is not a field of the record, so it is found by the name buildTutorial
    // gave it.
    wireTable(o, o.uiRoot->findChild("Tutorial"));

    GameObject* managers = scene.createObject("Managers");
    managers->addComponent<WindowsManager>();
    managers->addComponent<CameraManager>();
    managers->addComponent<AppOpenAdsScript>();
    managers->addComponent<AttributionConnection>();
    basics.buildAdOverlay();
    basics.buildSaveProblemCover();
    StoreScene::buildEntrances(o);
    StoreScene::buildPurchaseSheet(scene);
    EconomyScene::build(scene, o);
    FeatureScene::build(o);
    auto& back = managers->addComponent<BackKey>();
    // Buttons are listed by object name, so renaming one, such as HistoryClose in buildHistory,
    // needs the same change here. HistoryLegendClose stands before HistoryClose, as the legend
    // lies over the panel and should be put away first.
    back.closeButtons = {"VideoAlertOk",         "AdClose",          "WatchVideosClose",    "ConsolationCollect",
                         "PurchaseSheetCancel",  "ReceiptCollect",   "PurchaseFailedClose", "StoreOutOfCreditsClose",
                         "StoreWatchVideosClose", "VipWindowClose",  "StoreClose",          "FeaturePopupClose",
                         "EventsClose",          "SettingsClose",    "GrantedCollect",      "LeaderboardWinClose",
                         "LeaderboardsClose",    "ProfileClose",     "ClubsClose",          "OddsClose",
                         "HistoryLegendClose",   "HistoryClose",       "StoreClosedClose",   "PurchaseRefusedClose"};
    back.frontmostCount = 2;
    // The popups' common parent is handed over as a whole, so the windows made by buildPopups need
    // no entries of their own in the list above.
    back.popups = o.popups;
    SocialWindows::build(o, managers);
    OddsScene::build(o);
    // Both arrangements get the complete record, so a step that adds objects they place has to run
    // before them. Following the screen's orientation starts only after both are ready.
    PortraitTable::arrange(o);
    SidewaysTable::arrange(o);
    basics.followOrientation();

    // Copied last, when every field is filled. Until this line lastBuilt() still gives the scene
    // built before, so the steps above have to use o and not the session's record.
    lastBuiltObjects() = o;
}
