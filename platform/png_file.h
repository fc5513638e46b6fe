// Pictures of the graphics window as PNG files (libpng): the picture a
// user saves from the window, and the golden pictures tests compare with.
#ifndef TIVRO_PLATFORM_PNG_FILE_H_
#define TIVRO_PLATFORM_PNG_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace tivro {

// Writes the picture as an 800 x 600 PNG with the 256-colour palette,
// replacing any file of that name.  On failure returns false with the
// reason in `error`.
bool SavePng(const Canvas& canvas, const std::string& path, std::string* error);

// An image decoded to 8-bit red, green, blue triples, row by row.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// Reads any PNG as RGB; false with the reason in `error` on failure.
bool LoadPngRgb(const std::string& path, RgbImage* image, std::string* error);

// The picture as RGB triples, to compare with a loaded PNG.
RgbImage CanvasToRgb(const Canvas& canvas);

}  // namespace tivro

#endif  // TIVRO_PLATFORM_PNG_FILE_H_
