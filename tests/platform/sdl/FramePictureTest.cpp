// Fixed frames drawn by the software back end look like the reference pictures kept beside this
// file, within a small tolerance: the table in the middle of a round, and the same with what a
// popup adds (a screen-wide dim, a translucent panel resized by its animation, fading and
// tinted sprites, turned cards, text fading in). Every faster way of drawing must leave the
// picture as it was. Each frame is drawn twice, since the second drawing may take other paths
// (copies made at the first).
//
// The references are 4 × 4 averages of the 1280 × 720 frame, as BMP files. To make them again
// after a deliberate change of the art: BACCARAT_WRITE_FRAME_REFERENCES=1 tests_platform.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/ProceduralArt.h"
#include "art/SampleTableFrame.h"
#include "engine/platform/sdl/SdlBackend.h"

namespace engine {
namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 720;
constexpr int CELL = 4;
constexpr int SMALL_W = WIDTH / CELL;
constexpr int SMALL_H = HEIGHT / CELL;

std::string referencePath(const std::string& name) {
    return std::string(BACCARAT_TEST_SOURCE_DIR) + "/platform/sdl/reference/" + name + ".bmp";
}

// The frame averaged over CELL × CELL squares, as R, G, B bytes.
std::vector<std::uint8_t> reduce(const RgbaImage& image) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(SMALL_W) * SMALL_H * 3);
    for (int y = 0; y < SMALL_H; ++y) {
        for (int x = 0; x < SMALL_W; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < CELL; ++dy)
                    for (int dx = 0; dx < CELL; ++dx)
                        sum += image.rgba[((static_cast<std::size_t>(y) * CELL + dy) * WIDTH + x * CELL + dx) * 4 + c];
                out[(static_cast<std::size_t>(y) * SMALL_W + x) * 3 + c] =
                    static_cast<std::uint8_t>((sum + CELL * CELL / 2) / (CELL * CELL));
            }
        }
    }
    return out;
}

bool writeBmp(const std::string& path, const std::vector<std::uint8_t>& rgb) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb.data()), SMALL_W, SMALL_H,
                                                              24, SMALL_W * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    const bool ok = SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

std::vector<std::uint8_t> readBmp(const std::string& path) {
    std::vector<std::uint8_t> rgb;
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) return rgb;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!converted) return rgb;
    if (converted->w == SMALL_W && converted->h == SMALL_H) {
        rgb.resize(static_cast<std::size_t>(SMALL_W) * SMALL_H * 3);
        for (int y = 0; y < SMALL_H; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(converted->pixels) + static_cast<std::size_t>(y) * converted->pitch;
            std::copy(row, row + SMALL_W * 3, rgb.begin() + static_cast<std::ptrdiff_t>(y) * SMALL_W * 3);
        }
    }
    SDL_FreeSurface(converted);
    return rgb;
}

// What a popup over the table adds, at one moment of its animation.
void popupOver(DrawList& list, float t) {
    SampleTableFrame::build(list);
    list.fill(PixelRect{0, 0, WIDTH, HEIGHT}, Rgba{0, 0, 0, 150});
    const float w = 520 + 180 * t;
    const float h = 300 + 110 * t;
    list.sprite(SpriteCommand{"ui", "panel", PixelRect{640 - w / 2, 360 - h / 2, w, h}, Rgba{255, 255, 255, 235}, 0,
                              true, false});
    list.sprite(SpriteCommand{"ui", "glow", PixelRect{560, 150, 160, 160}, Rgba{255, 220, 120, 170}, 0, false, false});
    list.sprite(SpriteCommand{"ui", "button_gold", PixelRect{540, 470, 200, 64}, Rgba{255, 255, 255, 255}, 0, true,
                              false});
    list.sprite(SpriteCommand{"ui", "box_trough", PixelRect{470, 400, 340, 40}, Rgba{200, 255, 200, 200}, 0, true,
                              false});
    list.sprite(SpriteCommand{"cards", "card_back", PixelRect{380, 250, 100, 140}, Rgba{}, 12, false, false});
    list.sprite(SpriteCommand{"cards", "card_front", PixelRect{800, 250, 75, 105}, Rgba{255, 255, 255, 128}, -8,
                              false, true});
    list.sprite(SpriteCommand{"chips", "chip_green_num", PixelRect{600, 330, 84 * 1.3f, 84 * 1.3f},
                              Rgba{255, 255, 255, 200}, 0, false, false});
    list.sprite(SpriteCommand{"table", "felt", PixelRect{100, 560, 200, 100}, Rgba{255, 128, 128, 255}, 0, false,
                              false});
    list.text(TextCommand{"LEVEL UP!", PixelRect{440, 200, 400, 70}, 54, FontFace::Bold, TextAlign::Center,
                          Rgba{255, 230, 140, 190}, TextEffect::Outline, Rgba{60, 20, 0, 255}});
    list.text(TextCommand{"COLLECT", PixelRect{540, 470, 200, 64}, 26, FontFace::Bold, TextAlign::Center,
                          Rgba{255, 255, 255, 255}, TextEffect::Shadow, Rgba{0, 0, 0, 200}});
}

struct FrameCase {
    const char* name;
    void (*build)(DrawList&);
};

const FrameCase CASES[] = {
    {"table", [](DrawList& list) { SampleTableFrame::build(list); }},
    {"popup", [](DrawList& list) { popupOver(list, 0.6f); }},
};

TEST(FramePictureTest, FramesLookLikeTheirReferences) {
    SdlBackend backend(SdlBackend::Options::headless(ProceduralArt::painters()));
    backend.loadAllArt();
    const bool write = std::getenv("BACCARAT_WRITE_FRAME_REFERENCES") != nullptr;
    for (const FrameCase& c : CASES) {
        DrawList list;
        c.build(list);
        if (write) {
            ASSERT_TRUE(writeBmp(referencePath(c.name), reduce(backend.drawOffscreen(list, WIDTH, HEIGHT)))) << c.name;
            continue;
        }
        const std::vector<std::uint8_t> reference = readBmp(referencePath(c.name));
        ASSERT_FALSE(reference.empty()) << "no reference picture at " << referencePath(c.name);
        for (int drawing = 1; drawing <= 2; ++drawing) {
            const std::vector<std::uint8_t> now = reduce(backend.drawOffscreen(list, WIDTH, HEIGHT));
            ASSERT_EQ(now.size(), reference.size());
            double total = 0;
            int worst = 0;
            std::size_t worstAt = 0;
            std::size_t far = 0;
            for (std::size_t i = 0; i < now.size(); ++i) {
                const int d = std::abs(static_cast<int>(now[i]) - reference[i]);
                total += d;
                if (d > 8) ++far;
                if (d > worst) {
                    worst = d;
                    worstAt = i / 3;
                }
            }
            const std::string where = c.name + std::string(", drawing ") + std::to_string(drawing) + ", worst at " +
                                      std::to_string(worstAt % SMALL_W * CELL) + "," +
                                      std::to_string(worstAt / SMALL_W * CELL);
            // Rounding and filtering may differ by a little everywhere, by more on a few edges.
            EXPECT_LT(total / now.size(), 0.6) << where;
            EXPECT_LT(far, now.size() / 500) << where;
            EXPECT_LE(worst, 40) << where;
        }
    }
}

}  // namespace
}  // namespace engine
