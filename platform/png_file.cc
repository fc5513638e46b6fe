/*
 * Uses libpng's simplified API to write the canvas as a 256-colour palette PNG, and to read any
 * PNG back as 8-bit RGB. CanvasToRgb expands the canvas through the same GraphicsPalette, so a
 * saved picture and one read back can be compared byte for byte.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cstring>

namespace tivro {

bool SavePng(const Canvas& canvas, const std::string& path, std::string* error) {
  std::vector<std::uint8_t> colormap;
  // Three bytes per palette entry, in the order colormap_entries expects for 256 entries.
  for (const Rgb& c : GraphicsPalette()) colormap.insert(colormap.end(), {c.r, c.g, c.b});
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = kGraphicsWidth;
  image.height = kGraphicsHeight;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 256;
  // A row stride of 0 lets libpng derive it from the width; the canvas supplies one palette index
  // per pixel, row by row.
  if (!png_image_write_to_file(&image, path.c_str(), 0, canvas.Pixels().data(), 0,
                               colormap.data())) {
    *error = path + ": " + image.message;
    // The image is freed on failure to release the state libpng holds for it.
    png_image_free(&image);
    return false;
  }
  return true;
}

bool LoadPngRgb(const std::string& path, RgbImage* out, std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    *error = path + ": " + image.message;
    return false;
  }
  // The format is set only after begin_read, so libpng converts whatever it found to RGB, and
  // PNG_IMAGE_SIZE sizes the buffer for that format.
  image.format = PNG_FORMAT_RGB;
  out->width = static_cast<int>(image.width);
  out->height = static_cast<int>(image.height);
  out->rgb.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr)) {
    *error = path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

RgbImage CanvasToRgb(const Canvas& canvas) {
  RgbImage out{kGraphicsWidth, kGraphicsHeight, {}};
  out.rgb.reserve(canvas.Pixels().size() * 3);
  for (std::uint8_t p : canvas.Pixels()) {
    const Rgb& c = GraphicsPalette()[p];
    out.rgb.insert(out.rgb.end(), {c.r, c.g, c.b});
  }
  return out;
}

}  // namespace tivro
