// A small reader of the 8-bit RGB and RGBA PNG images the kit writes, for
// the tests: the size and the colour of every pixel, and the resolution the
// file states, decoded independently of the writer.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kestrel::testing {

struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows from the top
    bool ok = false;

    std::uint32_t pixel(int x, int y) const {
        const std::size_t i =
            3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
        return (static_cast<std::uint32_t>(rgb[i]) << 16) | (static_cast<std::uint32_t>(rgb[i + 1]) << 8) | rgb[i + 2];
    }
};

// The pHYs chunk: pixels per unit across and up; unit 1 is the metre, 0 a
// shape without a size. `found` is false when the file has no such chunk.
struct PngResolution {
    std::uint32_t x = 0, y = 0;
    int unit = -1;
    bool found = false;
};

namespace png_detail {

inline std::vector<std::uint8_t> file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint32_t be32(const std::vector<std::uint8_t>& f, std::size_t at) {
    return (std::uint32_t{f[at]} << 24) | (std::uint32_t{f[at + 1]} << 16) | (std::uint32_t{f[at + 2]} << 8) |
           f[at + 3];
}

// Calls visit(kind, offset of the chunk's data, its length) for each chunk
// that lies whole inside the file.
template <class Visit>
void for_each_chunk(const std::vector<std::uint8_t>& f, Visit visit) {
    for (std::size_t at = 8; at + 12 <= f.size();) {
        const std::uint32_t len = be32(f, at);
        if (at + 12 + len > f.size()) return;
        const std::string kind(f.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               f.begin() + static_cast<std::ptrdiff_t>(at + 8));
        visit(kind, at + 8, len);
        at += 12 + len;
    }
}

}  // namespace png_detail

inline PngResolution read_png_resolution(const std::string& path) {
    PngResolution r;
    const std::vector<std::uint8_t> f = png_detail::file_bytes(path);
    png_detail::for_each_chunk(f, [&](const std::string& kind, std::size_t at, std::uint32_t len) {
        if (kind != "pHYs" || len != 9) return;
        r.x = png_detail::be32(f, at);
        r.y = png_detail::be32(f, at + 4);
        r.unit = f[at + 8];
        r.found = true;
    });
    return r;
}

inline PngImage read_png(const std::string& path) {
    PngImage img;
    const std::vector<std::uint8_t> f = png_detail::file_bytes(path);
    if (f.size() < 33) return img;
    img.width = static_cast<int>(png_detail::be32(f, 16));
    img.height = static_cast<int>(png_detail::be32(f, 20));
    const int depth = f[24], type = f[25], interlace = f[28];
    if (depth != 8 || (type != 2 && type != 6) || interlace != 0) return img;
    const std::size_t channels = type == 2 ? 3 : 4;
    std::vector<std::uint8_t> z;
    png_detail::for_each_chunk(f, [&](const std::string& kind, std::size_t at, std::uint32_t len) {
        if (kind == "IDAT")
            z.insert(z.end(), f.begin() + static_cast<std::ptrdiff_t>(at),
                     f.begin() + static_cast<std::ptrdiff_t>(at + len));
    });
    const std::size_t stride = channels * static_cast<std::size_t>(img.width);
    std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(img.height));
    uLongf size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &size, z.data(), static_cast<uLong>(z.size())) != Z_OK || size != raw.size()) return img;
    std::vector<std::uint8_t> prev(stride, 0), row(stride);
    img.rgb.reserve(3 * static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* line = raw.data() + static_cast<std::size_t>(y) * (stride + 1);
        const int filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= channels ? row[i - channels] : 0, b = prev[i],
                      c = i >= channels ? prev[i - channels] : 0;
            int p = line[i + 1];
            switch (filter) {
                case 1: p += a; break;
                case 2: p += b; break;
                case 3: p += (a + b) / 2; break;
                case 4: {
                    const int e = a + b - c, pa = std::abs(e - a), pb = std::abs(e - b), pc = std::abs(e - c);
                    p += pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
                    break;
                }
                default: break;
            }
            row[i] = static_cast<std::uint8_t>(p);
        }
        for (int x = 0; x < img.width; ++x)
            for (std::size_t k = 0; k < 3; ++k) img.rgb.push_back(row[static_cast<std::size_t>(x) * channels + k]);
        prev = row;
    }
    img.ok = true;
    return img;
}

}  // namespace kestrel::testing
