/*
 * Reads PNG files into packed 8-bit RGBA through stb_image, whose implementation is compiled here,
 * and measures how far two such images differ.
 */
#include "tests/apps/PngImage.h"

#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

PngImage PngImage::read(const std::string& path) {
    PngImage image;
    int channels = 0;
    // The final 4 makes stb expand the pixels to RGBA, whatever channel count the file itself
    // reports in `channels`.
    stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) return PngImage{};
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

double changedShare(const PngImage& a, const PngImage& b, int tolerance) {
    if (a.width != b.width || a.height != b.height || a.empty()) return 1.0;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 4; ++c) {
            if (std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c])) > tolerance) {
                ++changed;
                // A pixel counts once, however many channels differ.
                break;
            }
        }
    }
    return static_cast<double>(changed) / static_cast<double>(a.rgba.size() / 4);
}
