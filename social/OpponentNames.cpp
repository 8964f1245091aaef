#include "social/OpponentNames.h"

#include <array>

#include "base/Random.h"

namespace {

constexpr std::array<const char*, 48> FIRST_NAMES = {
    "Nora",  "Felix", "Ines",  "Tobias", "Mara",   "Oskar", "Lena",  "Jonah", "Alba",  "Viktor", "Selma", "Ruben",
    "Hanna", "Milo",  "Greta", "Anton",  "Lucia",  "Emil",  "Ada",   "Theo",  "Rosa",  "Pavel",  "Ivy",   "Levi",
    "Clara", "Nico",  "Maja",  "Dario",  "Elsa",   "Jasper", "Zoe",  "Hugo",  "Iris",  "Matteo", "Lina",  "Sami",
    "Vera",  "Aron",  "Mina",  "Bruno",  "Frida",  "Kasper", "Lotte", "Yusuf", "Tessa", "Omar",   "Nell",  "Elias",
};
constexpr const char* INITIALS = "ABCDEFGHIJKLMNOPRSTVWZ";
// Names come from their own stream, apart from the scores' generator.
constexpr std::uint64_t NAME_STREAM = 0x6E616D6573ull;

}  // namespace

std::string OpponentNames::name(std::int64_t seed) {
    // A board's seeds are its period times 20 plus the place: the period picks
    // where the board starts in the name list and each place steps on by a
    // stride prime to the list's length, so no two opponents of a board share
    // a first name.
    const std::int64_t period = seed >= 0 ? seed / 20 : -((-seed + 19) / 20);
    const std::int64_t place = seed - period * 20;
    base::Random boardRandom(static_cast<std::uint64_t>(period) ^ NAME_STREAM);
    const int count = static_cast<int>(FIRST_NAMES.size());
    const int start = boardRandom.nextInt(0, count);
    const char* first = FIRST_NAMES[static_cast<std::size_t>((start + place * 7) % count)];
    base::Random random(static_cast<std::uint64_t>(seed) ^ NAME_STREAM);
    const char initial = INITIALS[random.nextInt(0, 22)];
    return std::string(first) + " " + initial + ".";
}

int OpponentNames::avatarIndex(std::int64_t seed, int count) {
    if (count <= 0) return 0;
    base::Random random((static_cast<std::uint64_t>(seed) ^ NAME_STREAM) + 1);
    return random.nextInt(0, count);
}
