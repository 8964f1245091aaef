// A full frame of the table in the middle of a round (felt, dealt cards, chip stacks, rack,
// buttons, counters and the history panel), built straight as a draw list. The back end's
// tests and benchmark draw it, and it is the picture to look at when the art changes.
#pragma once

#include "engine/render/DrawList.h"


class SampleTableFrame {
public:
    // Fills `list` with the frame at 1280 × 720.
    static void build(engine::DrawList& list);
};

