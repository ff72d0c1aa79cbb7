#pragma once
// Pictures written as PNG files with libpng: 8 bits a channel, RGB or RGBA, rows top to bottom.
// Used for screenshots and the generated art's icon and contact sheet. libpng (and zlib) are
// loaded with the first picture written, so a run that writes none maps neither.
//
//   if (auto error = engine::PngFile::Write("shot.png", {w, h, PngFile::Channels::Rgb, rgb, w *
//   3}))
//       Log::Error(*error);

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine::PngFile {

enum class Channels { Rgb = 3, Rgba = 4 };

struct Image {
    int width = 0, height = 0;
    Channels channels = Channels::Rgba;
    const std::uint8_t* pixels = nullptr;  // the first row; each row `stride` bytes after the last
    std::size_t stride = 0;
};

constexpr const char* kLibrary = "libpng16.so.16";

// Writes (or replaces) the file with `library`'s encoder. The reason on failure (a missing
// library included); a file left half written is removed.
std::optional<std::string> Write(const std::string& path, const Image& image,
                                 const std::string& library = kLibrary);

}  // namespace engine::PngFile
