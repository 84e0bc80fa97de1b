// The one place that compiles stb_image: decoded RGBA frames of BMP, JPEG,
// PNG, GIF and TGA (internal to platform/).
#pragma once

#include <cstddef>

struct StbFrames
{
    unsigned char* pixels = nullptr; // count frames of width * height RGBA
    int* delays = nullptr;           // GIF: one per frame, milliseconds
    int width = 0;
    int height = 0;
    int count = 0;

    StbFrames() = default;
    StbFrames(const StbFrames&) = delete;
    StbFrames& operator=(const StbFrames&) = delete;
    ~StbFrames();
};

bool StbInfo(const unsigned char* data, size_t size, int* width, int* height);
bool StbDecode(const unsigned char* data, size_t size, bool gif, StbFrames& out);
