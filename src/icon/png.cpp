// libpng with zlib's fastest setting and no row filters: the images are flat
// colours and text on white, which deflate well without filtering, and the
// encoder stb_image_write offers took longer than drawing a whole chart.
#include "icon/png.h"

#include <png.h>

#include <new>

namespace orbilane {
namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  try {
    out.insert(out.end(), data, data + length);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

void flush_nothing(png_structp) {}

// libpng reports an error by jumping back to the setjmp below; its default
// handler would also print it.
[[noreturn]] void fail(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void ignore_warning(png_structp, png_const_charp) {}

// Only trivially destructible locals live between setjmp and the jump.
bool write_png(const PixelBuffer& image, png_bytep* rows, std::vector<std::uint8_t>* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore_warning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, out, append, flush_nothing);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> encode_png(const PixelBuffer& image) {
  // PNG's own limit on either side.
  constexpr std::uint32_t largest_side = 0x7FFFFFFF;
  if (image.width == 0 || image.height == 0 || image.width > largest_side ||
      image.height > largest_side) {
    return {};
  }
  std::vector<png_bytep> rows(image.height);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    rows[y] = const_cast<png_bytep>(image.at(0, y));  // libpng only reads them
  }
  std::vector<std::uint8_t> out;
  if (!write_png(image, rows.data(), &out)) return {};
  return out;
}

}  // namespace orbilane
