/*
 * Encodes a picture in memory to a PNG file through libpng functions bound at run time. Write
 * checks the picture, gets the function table, opens the file and creates the libpng structs;
 * Encode then does the calls that may fail by long jump. Control returns to Write on success and
 * failure alike, so the structs, the file handle and a partial file are dealt with in one place.
 */
#include "engine/render/PngFile.h"

#include <png.h>  // the types and constants; the functions come from the loaded library

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/platform/SharedLibrary.h"

namespace engine::PngFile {

namespace {

struct PngLibrary {
    decltype(&png_create_write_struct) CreateWriteStruct = nullptr;
    decltype(&png_create_info_struct) CreateInfoStruct = nullptr;
    decltype(&png_destroy_write_struct) DestroyWriteStruct = nullptr;
    decltype(&png_set_longjmp_fn) SetLongjmpFn = nullptr;
    decltype(&png_init_io) InitIo = nullptr;
    decltype(&png_set_IHDR) SetIHDR = nullptr;
    decltype(&png_write_info) WriteInfo = nullptr;
    decltype(&png_write_row) WriteRow = nullptr;
    decltype(&png_write_end) WriteEnd = nullptr;
};

const PngLibrary* LoadPng(const std::string& soname) {
    return LoadFunctionTable<PngLibrary>(soname, [](const SharedLibrary& library, PngLibrary& png) {
        // The chain stops at the first name that does not bind and yields false, so a table with a
        // null entry is not reported as complete.
        return library.Bind(png.CreateWriteStruct, "png_create_write_struct") &&
               library.Bind(png.CreateInfoStruct, "png_create_info_struct") &&
               library.Bind(png.DestroyWriteStruct, "png_destroy_write_struct") &&
               library.Bind(png.SetLongjmpFn, "png_set_longjmp_fn") &&
               library.Bind(png.InitIo, "png_init_io") &&
               library.Bind(png.SetIHDR, "png_set_IHDR") &&
               library.Bind(png.WriteInfo, "png_write_info") &&
               library.Bind(png.WriteRow, "png_write_row") &&
               library.Bind(png.WriteEnd, "png_write_end");
    });
}

// libpng reports failures by a long jump back here; nothing with a destructor lives in this
// frame.
bool Encode(const PngLibrary& lib, png_structp png, png_infop info, std::FILE* file,
            const Image& image) {
    // setjmp gives 0 on the direct call and nonzero when libpng jumps back after an error. It has
    // to come before the calls below, which would otherwise have no valid place to jump to.
    if (setjmp(*lib.SetLongjmpFn(png, std::longjmp, sizeof(std::jmp_buf)))) {
        return false;
    }
    lib.InitIo(png, file);
    lib.SetIHDR(png, info, static_cast<png_uint_32>(image.width),
                static_cast<png_uint_32>(image.height), 8,
                image.channels == Channels::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    lib.WriteInfo(png, info);
    for (int y = 0; y < image.height; ++y) {
        // The offset is widened before multiplying, so a tall picture does not overflow int. With
        // a stride of 2160, row 2 starts at byte 4320.
        lib.WriteRow(png, image.pixels + static_cast<std::size_t>(y) * image.stride);
    }
    lib.WriteEnd(png, info);
    return true;
}

}  // namespace

std::optional<std::string> Write(const std::string& path, const Image& image,
                                 const std::string& library) {
    if (image.width <= 0 || image.height <= 0 || !image.pixels) {
        return "no picture to write";
    }
    // Loaded before the file is opened: opening with "wb" empties an existing file, and a missing
    // library should leave that file as it was.
    const PngLibrary* lib = LoadPng(library);
    if (!lib) {
        return "no PNG writer (" + library + "); " + path + " not written";
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return std::string("cannot open ") + path + ": " + std::strerror(errno);
    }
    png_structp png = lib->CreateWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? lib->CreateInfoStruct(png) : nullptr;
    // A null info covers both failed creations, since it is also null when png is; Encode is then
    // skipped.
    const bool encoded = info && Encode(*lib, png, info, file, image);
    lib->DestroyWriteStruct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may show up only here; a failed close counts
    // as a failed write.
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        std::remove(path.c_str());
        return "cannot write " + path + (encoded ? ": " + std::string(std::strerror(errno)) : "");
    }
    return std::nullopt;
}

}  // namespace engine::PngFile
