// Where things sit on the screen, in one table: the draw depths of the scenes'
// layers (a larger depth is drawn in front) and the priorities of the popups that
// the window manager queues (a smaller priority is shown first).
#pragma once

struct ScreenOrder {
    // ---- Draw depths of the game scene's layers, from the back ----
    static constexpr int BACKGROUND_DEPTH = -100;  // the theme's backdrop behind the table
    static constexpr int FELT_DEPTH = 0;           // the felt and its printed marks
    static constexpr int DEALER_SKY_DEPTH = 1;     // a theme's sky over the felt's cloth, under cards and chips
    static constexpr int HIGHLIGHT_DEPTH = 2;      // the lit spots over the felt
    static constexpr int CARD_DEPTH = 40;          // cards and their shadows
    static constexpr int HUD_DEPTH = 300;          // counters, bars and their buttons
    static constexpr int CONTROL_DEPTH = 320;      // the table's controls
    static constexpr int STACK_LABEL_DEPTH = 400;  // the amounts over the chip stacks
    static constexpr int WIN_AMOUNT_DEPTH = 450;   // the amount a win pays, over everything on the table
    static constexpr int BLOCKER_DEPTH = 900;      // the shade that holds taps back during a deal
    // Panels lifted over the table by these offsets: the alerts, the chip flyout,
    // the history, the tutorial and the popups.
    static constexpr int ALERT_OFFSET = 500;
    static constexpr int FLYOUT_OFFSET = 1000;
    static constexpr int HISTORY_OFFSET = 2000;
    static constexpr int TUTORIAL_OFFSET = 3000;
    static constexpr int POPUP_OFFSET = 4000;
    // The tip of a refused stake, over the popups: the reason shows over the message it comes with.
    static constexpr int TIP_OFFSET = 4500;
    // The coins of a collect fly over every popup to the credit counter.
    static constexpr int COIN_OFFSET = 6000;
    // Inside the store: its popups over its own window.
    static constexpr int STORE_POPUP_OFFSET = 200;

    // ---- Popup priorities of the window manager's queue ----
    static constexpr int BIG_WIN_PRIORITY = 0;
    static constexpr int LEVEL_UP_PRIORITY = 1;         // the table's level-up popup
    static constexpr int LEVEL5_PRIORITY = 2;           // the level-5 gift's message and the gift
    static constexpr int OPENED_WINDOW_PRIORITY = 10;   // a window the player opens, before any announcement
    static constexpr int TIP_PRIORITY = 20;             // the bet and double-bet tips
    static constexpr int LEADERBOARD_WIN_PRIORITY = 40;  // a paid leaderboard finish
    static constexpr int DEFAULT_PRIORITY = 128;        // a popup queued without a priority
    static constexpr int FEATURE_POPUP_PRIORITY = DEFAULT_PRIORITY + 1;       // a feature that opens
    static constexpr int FEATURE_LAUNCH_POPUP_PRIORITY = DEFAULT_PRIORITY + 2;  // ... with a launch button
};
