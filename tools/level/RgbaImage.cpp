/*
 * Moves whole RGBA pictures between memory and PNG files; the size and pixels are replaced
 * together only after a full decode.
 */
#include "RgbaImage.h"

#include <png.h>

#include <cstring>

bool RgbaImage::load(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    w = h = 0;
    pixels.clear();
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Set after the header read, which fills in the file's own format; four bytes per pixel then
    // match Rgba.
    image.format = PNG_FORMAT_RGBA;
    std::vector<Rgba> read(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, read.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    w = image.width;
    h = image.height;
    pixels = std::move(read);
    return true;
}

bool RgbaImage::save(const std::string& path) const {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGBA;
    // Row stride 0 means tightly packed rows.
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}
