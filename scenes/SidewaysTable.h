// The wide table's arrangement for a phone on its side: the felt at the
// landscape size, with a column beside it each side (TableLayout::SIDEWAYS_WIDTH
// across in all) holding the top bar's buttons, and the buy, earn and bet-all
// buttons low in the columns below the band's ends, so that no button lies on a
// spot's drop region; the captions get boxes for the phone's readable size and
// every touch area is a fingertip.
// The places below are the sideways set of the elements' layout components;
// the landscape and portrait sets stay where the builders and PortraitTable put them.
#pragma once

struct GameSceneObjects;

class SidewaysTable {
public:
    // Adds the sideways places to the scene built last (after PortraitTable::arrange).
    static void arrange(GameSceneObjects& objects);
};
