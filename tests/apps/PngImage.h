// A screenshot read back for a test to compare what the player would see.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // An empty image when the file cannot be read.
    static PngImage read(const std::string& path);
    bool empty() const { return rgba.empty(); }
};

// The share of pixels (0 to 1) whose colour differs by more than `tolerance` in
// any channel; 1 when the two are not the same size.
double changedShare(const PngImage& a, const PngImage& b, int tolerance = 8);
