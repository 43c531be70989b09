// Writes a rasterized sprite again as the PNG the game decodes fastest: one filter for the whole
// image, none, sub or up (the rasterizer's per-row choice leans on the slow Paeth filter),
// whichever compresses smallest, at zlib's best compression. The pixels stay the same: the new
// file is decoded and compared with the old before it is written.
//
//     vornix_pngpack IN.png OUT.png
#include <stb_image.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Decoded {
    int width = 0, height = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

Decoded Decode(const Bytes& file, int channels) {
    Decoded d;
    d.pixels.reset(stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &d.width,
                                         &d.height, &d.channels, channels));
    if (channels != 0) d.channels = channels;
    return d;
}

void Put32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(Bytes& out, const char* type, const Bytes& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, static_cast<uint32_t>(
                   crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// The image's rows, each led by its filter byte, with `filter` (0 none, 1 sub, 2 up) applied.
Bytes Filtered(const Decoded& d, int filter) {
    const size_t stride = static_cast<size_t>(d.width) * d.channels;
    Bytes out;
    out.reserve((stride + 1) * d.height);
    for (int y = 0; y < d.height; ++y) {
        const uint8_t* row = d.pixels.get() + stride * y;
        const uint8_t* up = y > 0 ? row - stride : nullptr;
        out.push_back(static_cast<uint8_t>(filter));
        for (size_t i = 0; i < stride; ++i) {
            uint8_t before = 0;
            if (filter == 1 && i >= static_cast<size_t>(d.channels)) before = row[i - d.channels];
            if (filter == 2 && up) before = up[i];
            out.push_back(static_cast<uint8_t>(row[i] - before));
        }
    }
    return out;
}

std::optional<Bytes> Compressed(const Bytes& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return std::nullopt;
    out.resize(size);
    return out;
}

std::optional<Bytes> Encode(const Decoded& d) {
    std::optional<Bytes> best;
    for (int filter = 0; filter <= 2; ++filter) {
        auto z = Compressed(Filtered(d, filter));
        if (z && (!best || z->size() < best->size())) best = std::move(z);
    }
    if (!best) return std::nullopt;
    // Colour types by channel count: grey, grey and alpha, RGB, RGBA.
    static constexpr uint8_t kColourType[] = {0, 0, 4, 2, 6};
    Bytes header;
    Put32(header, static_cast<uint32_t>(d.width));
    Put32(header, static_cast<uint32_t>(d.height));
    header.insert(header.end(), {8, kColourType[d.channels], 0, 0, 0});
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", *best);
    Chunk(png, "IEND", {});
    return png;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "vornix_pngpack: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: vornix_pngpack IN.png OUT.png");
    Bytes file;
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) return Fail(std::string("cannot read ") + argv[1]);
        file.assign(std::istreambuf_iterator<char>(in), {});
    } catch (const std::exception& e) {
        return Fail(std::string("cannot read ") + argv[1] + ": " + e.what());
    }
    const Decoded image = Decode(file, 0);
    const Decoded before = Decode(file, 4);
    if (!image.pixels || !before.pixels)
        return Fail(std::string("cannot decode ") + argv[1] + ": " + stbi_failure_reason());
    auto png = Encode(image);
    if (!png) return Fail(std::string("cannot compress ") + argv[1]);
    const Decoded after = Decode(*png, 4);
    const size_t size = static_cast<size_t>(before.width) * before.height * 4;
    if (!after.pixels || after.width != before.width || after.height != before.height ||
        std::memcmp(after.pixels.get(), before.pixels.get(), size) != 0) {
        // Never a different picture: such a file is kept as it was drawn.
        std::fprintf(stderr, "vornix_pngpack: %s kept as it was (packing would change it)\n",
                     argv[1]);
        png = file;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()),
              static_cast<std::streamsize>(png->size()));
    out.close();
    if (!out) return Fail(std::string("cannot write ") + argv[2]);
    return 0;
}
