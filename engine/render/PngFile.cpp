#include "engine/render/PngFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::PngFile {

namespace {

// libpng reports failures by a long jump back here; nothing with a destructor lives in this
// frame.
bool Encode(png_structp png, png_infop info, std::FILE* file, const Image& image) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8,
                 image.channels == Channels::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, image.pixels + static_cast<std::size_t>(y) * image.stride);
    }
    png_write_end(png, info);
    return true;
}

}  // namespace

std::optional<std::string> Write(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 || !image.pixels) {
        return "no picture to write";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return std::string("cannot open ") + path + ": " + std::strerror(errno);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool encoded = info && Encode(png, info, file, image);
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        std::remove(path.c_str());
        return "cannot write " + path + (encoded ? ": " + std::string(std::strerror(errno)) : "");
    }
    return std::nullopt;
}

}  // namespace engine::PngFile
