/*
 * Maps the reason the player's record cannot be read or saved to a title and an explanation.
 * LoadingHandler passes both strings to setKey() as localization keys, so a change of wording here
 * must be matched in the language tables.
 */
#include "app/RecordProblemText.h"

RecordProblemText RecordProblemText::of(engine::Preferences::Problem problem) {
    using Problem = engine::Preferences::Problem;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new problem that has no text.
    switch (problem) {
        case Problem::BrowserRefused:
            return {"THIS BROWSER ISN'T KEEPING YOUR GAME",
                    "Private browsing, storage blocked for this site or a full disk keeps the game from saving.\n"
                    "Allow this site to store data: the game tries again every second."};
        case Problem::BrowserUnreadable:
            return {"YOUR SAVED GAME CAN'T BE READ RIGHT NOW",
                    "The browser could not read your saved game just now.\n"
                    "Nothing has been lost or replaced: the game tries again every second."};
        case Problem::SaveFailed:
            return {"YOUR GAME CAN'T BE SAVED RIGHT NOW",
                    "The disk may be full, or another program may be holding the game's files.\n"
                    "The table waits and tries again every second; keep the game open."};
        case Problem::BrowserSaveFailed:
            return {"YOUR GAME CAN'T BE SAVED RIGHT NOW",
                    "The browser refused to store your progress (its storage may be full or blocked).\n"
                    "The table waits and tries again every second; keep this page open."};
        // These two share the general text after the switch, so a caller gets a message even when
        // no problem is reported.
        case Problem::None:
        case Problem::FileOutOfReach:
            break;
    }
    return {"YOUR SAVED GAME CAN'T BE READ RIGHT NOW",
            "Another program may be using the game's files, or their folder can't be opened.\n"
            "Nothing has been lost: the table opens as soon as your credits can be read."};
}
