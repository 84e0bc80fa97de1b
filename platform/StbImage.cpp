// stb_image, limited to the formats the client reads.
#include "StbImage.h"

#include <climits>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_ONLY_TGA
#define STBI_MAX_DIMENSIONS 8192
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

StbFrames::~StbFrames()
{
    stbi_image_free(pixels);
    stbi_image_free(delays);
}

bool StbInfo(const unsigned char* data, size_t size, int* width, int* height)
{
    if (!data || size == 0 || size > INT_MAX)
        return false;
    int comp = 0;
    return stbi_info_from_memory(data, static_cast<int>(size), width, height, &comp) != 0;
}

bool StbDecode(const unsigned char* data, size_t size, bool gif, StbFrames& out)
{
    if (!data || size == 0 || size > INT_MAX)
        return false;
    int comp = 0;
    if (gif)
    {
        int* delays = nullptr;
        int frames = 0;
        out.pixels = stbi_load_gif_from_memory(data, static_cast<int>(size), &delays, &out.width,
                                               &out.height, &frames, &comp, 4);
        out.delays = delays;
        out.count = out.pixels ? frames : 0;
    }
    else
    {
        out.pixels = stbi_load_from_memory(data, static_cast<int>(size), &out.width, &out.height, &comp, 4);
        out.count = out.pixels ? 1 : 0;
    }
    return out.pixels != nullptr;
}
