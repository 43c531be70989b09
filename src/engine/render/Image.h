#pragma once
// An RGBA8 image held with premultiplied alpha, the form the renderer blends fastest.
// Pixels are packed uint32_t (bytes R, G, B, A in memory), rows top to bottom.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class Image {
public:
    // A transparent image. Sizes below zero count as zero.
    Image(int width, int height);

    // A PNG image from a file or from memory. Null with `error` set
    // when the file is missing or not an image.
    static std::shared_ptr<Image> Load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Image> Decode(const uint8_t* data, size_t size,
                                         std::string* error = nullptr);
    // As Load, but only the file's header is read now: its pixels are decoded when first
    // touched, so an image nobody draws costs its compressed bytes. A file whose pixels turn
    // out unreadable then is transparent, with a warning.
    static std::shared_ptr<Image> LoadLater(const std::string& path, std::string* error = nullptr);
    // From straight-alpha RGBA bytes, width * height * 4 of them.
    static std::shared_ptr<Image> FromRgba8(int width, int height, const uint8_t* rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Goes up with every writable access, so copies made from the pixels can tell they are stale.
    uint64_t Revision() const { return revision_; }
    // Writable access counts as a change: visible spans and scaled copies are worked out again.
    uint32_t* Row(int y) {
        if (!encoded_.empty()) Unpack();
        ++revision_;
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }
    const uint32_t* Row(int y) const {
        if (!encoded_.empty()) Unpack();
        return pixels_.data() + static_cast<size_t>(y) * width_;
    }

    // The columns [begin, end) of row y that hold any visible texel (begin == end: none). The
    // renderer skips the rest; worked out again on first use after a change.
    struct Span {
        int begin = 0, end = 0;
    };
    Span Visible(int y) const { return VisibleRows()[static_cast<size_t>(y)]; }
    // The longest run of fully opaque texels in row y.
    Span Opaque(int y) const { return OpaqueRows()[static_cast<size_t>(y)]; }
    // The same for every row at once, for a draw's row loop.
    std::span<const Span> VisibleRows() const;
    std::span<const Span> OpaqueRows() const;
    // The rows [begin, end) of each column that hold any visible texel, for drawing quarter turns.
    std::span<const Span> VisibleColumns() const;
    // For each row and each run of kChunk columns, the first row holding the same texels in that
    // run (itself when none before does), ChunksPerRow() entries a row. A copy of a big picture
    // made of repeating parts (a road) reads the repeats from there, touching less memory.
    static constexpr int kChunk = 64;
    int ChunksPerRow() const { return (width_ + kChunk - 1) / kChunk; }
    std::span<const int32_t> RepeatedChunks() const;
    // The same as runs of columns [begin, end) each read from one row, neighbouring chunks read
    // from the same row joined; row y's runs are RepeatedRuns()[RunStarts()[y]] up to
    // RunStarts()[y + 1].
    struct Run {
        int32_t begin, end, row;
    };
    std::span<const Run> RepeatedRuns() const;
    std::span<const int32_t> RunStarts() const;
    // Whether any run is read from another row (a resized gradient has none).
    bool Repeats() const;
    // Stretches of at least kFlatRun texels of one colour in each row (most of a darkness over
    // the screen, a sky's gradient rows): drawn as fills, their texels need not be read. Row y's
    // are FlatRuns()[FlatStarts()[y]] up to FlatStarts()[y + 1].
    struct Flat {
        int32_t begin, end;
        uint32_t color;
    };
    static constexpr int kFlatRun = 64;
    std::span<const Flat> FlatRuns() const;
    std::span<const int32_t> FlatStarts() const;
    // The share of the texels in those stretches, 0 to 1.
    float FlatShare() const;

    // The `source` rectangle resampled (bilinear) to width x height, for drawing scaled but not
    // turned; mirrored left-right and / or upside down on request (a half turn is both). The last
    // four copies asked for stay cached and their memory is reused, so drawing at a steady size
    // costs one copy per frame and allocates nothing.
    const Image& Scaled(RectI source, int width, int height, bool flipX = false,
                        bool flipY = false) const;
    // Part of such a copy too big to keep whole (a darkness over the screen, larger than it): the
    // rectangle `band` of it, which holds `need`, kept in one slot while later asks fall inside
    // it, so a picture moving a little costs one copy per frame too. `band` is set to where the
    // returned image lies in the whole copy.
    const Image& ScaledBand(RectI source, int width, int height, bool flipX, bool flipY, RectI need,
                            RectI& band) const;
    // The same for a 9-slice panel of width x height pixels (see DrawSliced), its insets
    // (left, bottom, right, top) scaled by scaleX and scaleY.
    const Image& Sliced(RectI source, const int (&border)[4], int width, int height, float scaleX,
                        float scaleY) const;

    // Straight-alpha access, for building images in code and for tests. Outside reads give
    // transparent; outside writes do nothing.
    Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);

private:
    // Resized copies; copying an image does not copy them.
    struct ScaledCache {
        struct Key {
            RectI source;
            int width = 0, height = 0;
            int border[4] = {0, 0, 0, 0};
            float scaleX = 0, scaleY = 0;
            bool flipX = false, flipY = false;
            RectI band;  // of the whole copy, when only that part is kept
            bool operator==(const Key&) const = default;
        };
        struct Slot {
            Key key;
            uint64_t revision = 0;  // of the image it was made from
            std::unique_ptr<Image> image;
            uint64_t used = 0;
        };
        // A panel sprite often appears at a few sizes in one frame.
        Slot slots[4];
        uint64_t clock = 0;

        ScaledCache() = default;
        ScaledCache(const ScaledCache&) {}
        ScaledCache& operator=(const ScaledCache&) { return *this = ScaledCache(); }
        ScaledCache(ScaledCache&&) = default;
        ScaledCache& operator=(ScaledCache&&) = default;
    };
    // Decodes what LoadLater kept.
    void Unpack() const;
    // Same storage, new size, all transparent.
    void Reshape(int width, int height);
    // The cached copy for `key` (true) or a reused slot to fill (false); `reuse`, when given, is
    // the slot to fill.
    std::pair<Image*, bool> CachedCopy(const ScaledCache::Key& key,
                                       ScaledCache::Slot* reuse = nullptr) const;

    int width_, height_;
    // Filled on first use while encoded_ holds the file (see LoadLater).
    mutable std::vector<uint32_t> pixels_;
    mutable std::vector<uint8_t> encoded_;
    std::string source_;     // the file, for a late decoding error
    uint64_t revision_ = 1;  // counts changes
    mutable std::vector<Span> visible_;
    mutable uint64_t visibleRevision_ = 0;
    mutable std::vector<Span> columns_;
    mutable uint64_t columnsRevision_ = 0;
    mutable std::vector<Span> opaque_;
    mutable uint64_t opaqueRevision_ = 0;
    mutable std::vector<int32_t> repeats_;
    mutable uint64_t repeatsRevision_ = 0;
    mutable std::vector<Run> runs_;
    mutable std::vector<int32_t> runStarts_;
    mutable bool repeatsAny_ = false;
    mutable std::vector<Flat> flats_;
    mutable std::vector<int32_t> flatStarts_;
    mutable float flatShare_ = 0;
    mutable uint64_t flatsRevision_ = 0;
    mutable uint64_t runsRevision_ = 0;
    mutable ScaledCache scaled_;
};

}  // namespace engine
