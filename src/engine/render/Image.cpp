/*
 * Loads images into premultiplied pixels, at once or deferred, and works out facts about them that
 * let drawing skip or reuse work. LoadLater reads just the size and keeps the encoded bytes until
 * Unpack turns them into pixels. The tables of visible, opaque, repeated and flat stretches are
 * built on first request and stamped with revision_; a later request rebuilds a table when the
 * stamp no longer matches. Scaled copies carry the same stamp. Code that changes pixels must
 * therefore raise revision_, as Fill and Reshape do, or old results would be served.
 */
#include "engine/render/Image.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/Pixel.h"

namespace engine {
namespace {

// The first texel from x on whose opacity is (kOpaque) or is not (!kOpaque) full, or width;
// four at a time where it can.
template <bool kOpaque>
int NextWhere(const uint32_t* p, int x, int width) {
#if VORNIX_PIXEL_SIMD
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; x + 4 <= width; x += 4) {
        const __m128i a = _mm_and_si128(pixel::simd::Load(p + x), alpha);
        // The mask has four bits per texel, set where alpha is 255: 0 means no texel is opaque,
        // 0xffff that all four are.
        const int full = _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha));
        if (kOpaque ? full != 0 : full != 0xffff) break;
    }
#endif
    while (x < width && ((p[x] >> 24) == 255) != kOpaque) ++x;
    return x;
}

// Straight-alpha RGBA bytes as premultiplied pixels (pixel::Premultiply), four at a time where
// it can: alpha itself is scaled by 255, which keeps it.
void PremultiplyInto(uint32_t* out, const uint8_t* rgba, size_t count) {
    size_t i = 0;
#if VORNIX_PIXEL_SIMD
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
    const __m128i keep = _mm_and_si128(alphaLanes, _mm_set1_epi16(255));
    auto scale = [&](__m128i wide) {
        // Copies each pixel's alpha into all four of its lanes; the next line puts 255 back in the
        // alpha lane. A pixel 200, 100, 50, 128 is thus multiplied by 128, 128, 128, 255.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, 0xff), 0xff);
        return pixel::simd::Mul255(wide, _mm_or_si128(_mm_andnot_si128(alphaLanes, a), keep));
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * i));
        const __m128i lo = scale(_mm_unpacklo_epi8(p, zero)),
                      hi = scale(_mm_unpackhi_epi8(p, zero));
        pixel::simd::Store(out + i, _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < count; ++i) {
        const uint8_t* p = rgba + i * 4;
        out[i] = pixel::Premultiply(p[0], p[1], p[2], p[3]);
    }
}

}  // namespace

Image::Image(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, 0u) {}

std::shared_ptr<Image> Image::Load(const std::string& path, std::string* error) {
    std::string readError;
    const auto bytes = Files::Read(path, &readError);
    if (!bytes) {
        if (error) *error = "cannot read image " + path + ": " + readError;
        return nullptr;
    }
    std::string decodeError;
    auto image = Decode(bytes->data(), bytes->size(), &decodeError);
    if (!image && error) *error = "cannot decode image " + path + ": " + decodeError;
    return image;
}

std::shared_ptr<Image> Image::LoadLater(const std::string& path, std::string* error) {
    std::string readError;
    auto bytes = Files::Read(path, &readError);
    if (!bytes) {
        if (error) *error = "cannot read image " + path + ": " + readError;
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    // Parses only the header, so a file of unknown format fails here, while damage further in
    // shows up only in Unpack.
    if (!stbi_info_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &channels)) {
        if (error)
            *error = "cannot decode image " + path + ": " +
                     (stbi_failure_reason() ? stbi_failure_reason() : "unknown format");
        return nullptr;
    }
    // Created empty so that no pixels are allocated yet; width_ and height_ are then set directly
    // and pixels_ stays empty until Unpack.
    auto image = std::make_shared<Image>(0, 0);
    image->width_ = w;
    image->height_ = h;
    image->encoded_ = std::move(*bytes);
    image->source_ = path;
    return image;
}

void Image::Unpack() const {
    // Taking the bytes out leaves encoded_ empty whether or not decoding works, and frees them on
    // return.
    std::vector<uint8_t> bytes = std::move(encoded_);
    encoded_.clear();
    // Zeroed before decoding, so a failure leaves a transparent image of the announced size.
    pixels_.assign(static_cast<size_t>(width_) * height_, 0u);
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    // The size must match the one read by LoadLater, since the conversion below reads width_ *
    // height_ pixels from the decoded buffer.
    if (!rgba || w != width_ || h != height_) {
        Log::Warning("cannot decode image " + source_ + ": " +
                     (stbi_failure_reason() ? stbi_failure_reason() : "unknown format") +
                     ": drawn transparent");
    } else {
        PremultiplyInto(pixels_.data(), rgba, pixels_.size());
    }
    stbi_image_free(rgba);
}

std::shared_ptr<Image> Image::Decode(const uint8_t* data, size_t size, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which is the layout FromRgba8 expects.
    stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!rgba) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unknown format";
        return nullptr;
    }
    auto image = FromRgba8(w, h, rgba);
    stbi_image_free(rgba);
    return image;
}

std::shared_ptr<Image> Image::FromRgba8(int width, int height, const uint8_t* rgba) {
    auto image = std::make_shared<Image>(width, height);
    // `rgba` must hold 4 bytes for each pixel of the image; it is only read, and stays the
    // caller's to free.
    PremultiplyInto(image->pixels_.data(), rgba, image->pixels_.size());
    return image;
}

Color Image::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Transparent();
    return pixel::ToColor(Row(y)[x]);
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = pixel::FromColor(c);
}

void Image::Fill(Color c) {
    // Every pixel is overwritten, so a deferred image need not be decoded first. Its pixels_ may
    // still be empty, hence the resize.
    encoded_.clear();
    pixels_.resize(static_cast<size_t>(width_) * height_);
    ++revision_;
    std::fill(pixels_.begin(), pixels_.end(), pixel::FromColor(c));
}

void Image::Reshape(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Drops any image still waiting to be decoded, as its size no longer applies.
    encoded_.clear();
    pixels_.assign(static_cast<size_t>(width_) * height_, 0u);
    ++revision_;
}

// Returns a copy and whether its pixels are ready. With false the caller gets a blank image of the
// right size to fill; the slot is already marked as holding `key`, so the next lookup will take it
// as finished. The image belongs to the slot and is overwritten when the slot is reused.
std::pair<Image*, bool> Image::CachedCopy(const ScaledCache::Key& key,
                                          ScaledCache::Slot* reuse) const {
    // A caller that names a slot skips the search, and that slot is overwritten even if another
    // holds the same key.
    if (!reuse) {
        reuse = &scaled_.slots[0];
        for (ScaledCache::Slot& slot : scaled_.slots) {
            if (slot.image && slot.key == key && slot.revision == revision_) {
                slot.used = ++scaled_.clock;
                return {slot.image.get(), true};
            }
            // Remembers the least recently used slot in case nothing matches: with stamps 7, 3, 5
            // the second is replaced.
            if (slot.used < reuse->used) reuse = &slot;
        }
    }
    if (!reuse->image) reuse->image = std::make_unique<Image>(0, 0);
    // A key with a band stands for just that part of the scaled image, so only the band's size is
    // allocated.
    const bool band = !key.band.Empty();
    reuse->image->Reshape(band ? key.band.w : key.width, band ? key.band.h : key.height);
    reuse->key = key;
    reuse->revision = revision_;
    reuse->used = ++scaled_.clock;
    return {reuse->image.get(), false};
}

std::span<const Image::Span> Image::VisibleRows() const {
    if (visibleRevision_ != revision_) {
        visible_.resize(height_);
        for (int row = 0; row < height_; ++row) {
            // In a row 8 wide with texels 2 to 5 visible the span is 2 to 6, end exclusive. A
            // fully transparent row ends with begin == end == width_.
            const uint32_t* p = Row(row);
            int begin = 0, end = width_;
            while (begin < end && p[begin] == 0) ++begin;
            while (end > begin && p[end - 1] == 0) --end;
            visible_[row] = {begin, end};
        }
        visibleRevision_ = revision_;
    }
    return {visible_.data(), static_cast<size_t>(height_)};
}

std::span<const Image::Span> Image::VisibleColumns() const {
    if (columnsRevision_ != revision_) {
        // Starts inside out, so the first visible texel sets both ends. Texels in rows 3 and 7
        // give 3 to 8, gaps included.
        columns_.assign(width_, Span{height_, 0});
        for (int row = 0; row < height_; ++row) {
            const uint32_t* p = Row(row);
            for (int x = 0; x < width_; ++x) {
                if (p[x] == 0) continue;
                Span& c = columns_[x];
                c.begin = std::min(c.begin, row), c.end = row + 1;
            }
        }
        for (Span& c : columns_)
            if (c.begin >= c.end) c = {};
        columnsRevision_ = revision_;
    }
    return {columns_.data(), static_cast<size_t>(width_)};
}

std::span<const Image::Span> Image::OpaqueRows() const {
    if (opaqueRevision_ != revision_) {
        opaque_.resize(height_);
        for (int row = 0; row < height_; ++row) {
            const uint32_t* p = Row(row);
            Span best;
            for (int x = NextWhere<true>(p, 0, width_); x < width_;) {
                const int begin = x;
                x = NextWhere<false>(p, x, width_);
                // Only the longest opaque run is kept, the leftmost on a tie: runs 0 to 3 and 5 to
                // 10 give 5 to 10.
                if (x - begin > best.end - best.begin) best = {begin, x};
                x = NextWhere<true>(p, x, width_);
            }
            opaque_[row] = best;
        }
        opaqueRevision_ = revision_;
    }
    return {opaque_.data(), static_cast<size_t>(height_)};
}

// For each chunk of each row, gives the topmost row with the same texels at the same columns, or
// the row itself when there is none above. Rows with contents A, B, A, A give 0, 1, 0, 0. Entries
// lie row by row, ChunksPerRow() to a row.
std::span<const int32_t> Image::RepeatedChunks() const {
    if (repeatsRevision_ != revision_) {
        const int per = ChunksPerRow();
        repeats_.resize(static_cast<size_t>(per) * height_);
        // Rows by the hash of the run's texels; a hash met with other texels tries the next one.
        std::unordered_map<uint64_t, int32_t> first;
        for (int c = 0; c < per; ++c) {
            // Only chunks in the same columns are compared, so each column of chunks starts
            // afresh.
            first.clear();
            // The last chunk is narrower when the width is not a multiple of kChunk.
            const int x0 = c * kChunk, n = std::min(kChunk, width_ - x0);
            for (int row = 0; row < height_; ++row) {
                const uint32_t* p = Row(row) + x0;
                uint64_t h = 0;
                for (int i = 0; i < n; ++i) h = (h ^ p[i]) * 0x9e3779b97f4a7c15ull;
                int32_t from = row;
                for (;; ++h) {
                    const auto [it, added] = first.try_emplace(h, row);
                    if (added) break;
                    // The texels themselves decide, so two different chunks with one hash are
                    // never taken as equal.
                    if (std::memcmp(Row(it->second) + x0, p, static_cast<size_t>(n) * 4) == 0) {
                        from = it->second;
                        break;
                    }
                }
                repeats_[static_cast<size_t>(row) * per + c] = from;
            }
        }
        repeatsRevision_ = revision_;
    }
    return {repeats_.data(), repeats_.size()};
}

std::span<const Image::Run> Image::RepeatedRuns() const {
    if (runsRevision_ != revision_) {
        // Brings the chunk table up to date first, as the runs are built from it.
        const std::span<const int32_t> chunks = RepeatedChunks();
        const int per = ChunksPerRow();
        runs_.clear();
        // One entry more than there are rows, so the runs of row y lie from runStarts_[y] up to
        // runStarts_[y + 1], the last row included.
        runStarts_.assign(static_cast<size_t>(height_) + 1, 0);
        for (int y = 0; y < height_; ++y) {
            runStarts_[static_cast<size_t>(y)] = static_cast<int32_t>(runs_.size());
            const int32_t* first = chunks.data() + static_cast<size_t>(y) * per;
            for (int c = 0; c < per; ++c) {
                const int32_t end = std::min(width_, (c + 1) * kChunk);
                // Neighbouring chunks taken from the same row join into one run: sources 2, 2, 5
                // give a run of two chunks from row 2 and one from row 5. The c > 0 test stops a
                // run from joining the row before.
                if (c > 0 && first[c] == first[c - 1])
                    runs_.back().end = end;
                else
                    runs_.push_back({c * kChunk, end, first[c]});
            }
        }
        runStarts_[static_cast<size_t>(height_)] = static_cast<int32_t>(runs_.size());
        repeatsAny_ = false;
        for (int y = 0; y < height_ && !repeatsAny_; ++y)
            for (int32_t k = runStarts_[size_t(y)]; k < runStarts_[size_t(y) + 1]; ++k)
                if (runs_[size_t(k)].row != y) repeatsAny_ = true;
        runsRevision_ = revision_;
    }
    return {runs_.data(), runs_.size()};
}

std::span<const Image::Flat> Image::FlatRuns() const {
    if (flatsRevision_ != revision_) {
        flats_.clear();
        flatStarts_.assign(static_cast<size_t>(height_) + 1, 0);
        int64_t flat = 0;
        for (int y = 0; y < height_; ++y) {
            flatStarts_[static_cast<size_t>(y)] = static_cast<int32_t>(flats_.size());
            const uint32_t* p = Row(y);
            for (int x = 0; x < width_;) {
                // Starts one past x, so the scan moves on even when no neighbour matches.
                int end = x + 1;
                while (end < width_ && p[end] == p[x]) ++end;
                // Shorter runs are left out, so the listed runs of a row can have gaps between
                // them.
                if (end - x >= kFlatRun) {
                    flats_.push_back({x, end, p[x]});
                    flat += end - x;
                }
                x = end;
            }
        }
        flatStarts_[static_cast<size_t>(height_)] = static_cast<int32_t>(flats_.size());
        // Counted in 64 bits, as width times height can pass the range of int. If 40 of 100 texels
        // lie in listed runs the share is 0.4; an image without pixels gets 0.
        const int64_t all = int64_t(width_) * height_;
        flatShare_ = all > 0 ? static_cast<float>(double(flat) / double(all)) : 0.0f;
        flatsRevision_ = revision_;
    }
    return {flats_.data(), flats_.size()};
}

std::span<const int32_t> Image::FlatStarts() const {
    // Called for its side effect: it rebuilds the starts and the share along with the runs when
    // they are out of date.
    FlatRuns();
    return {flatStarts_.data(), flatStarts_.size()};
}

float Image::FlatShare() const {
    FlatRuns();
    return flatShare_;
}

bool Image::Repeats() const {
    // Brings repeatsAny_ up to date before it is read.
    RepeatedRuns();
    return repeatsAny_;
}

std::span<const int32_t> Image::RunStarts() const {
    // The starts are only meaningful together with runs of the same revision, so both are
    // refreshed here.
    RepeatedRuns();
    return {runStarts_.data(), runStarts_.size()};
}

}  // namespace engine
