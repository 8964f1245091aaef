// The currencies a picture or a display can stand for, with their fixed numbers.
#pragma once

enum class VariableSpriteType { credits = 0, keys = 1, powerups = 2 };
