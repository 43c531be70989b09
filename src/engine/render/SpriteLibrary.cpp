/*
 * Turns sprite names into shared Sprite objects, reading the manifest once and building each
 * sprite on its first request. Get, Has and Names all go through LoadManifest, so whichever runs
 * first pays for the read. Get then answers from the sprite kept in the entry, from the
 * placeholder map, or by loading the image and storing the result. Both maps also act as the
 * memory of what has already been tried, which keeps warnings and failed loads from repeating on
 * every draw.
 */
#include "engine/render/SpriteLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {

// The squares are 8 pixels wide: (0, 0) gives 0 and is magenta, (8, 0) gives 1 and is black, (8,
// 8) gives 2 and is magenta again.
std::shared_ptr<Image> CheckerImage(int width, int height) {
    auto image = std::make_shared<Image>(width, height);
    const Color magenta{1, 0, 1, 1}, black{0, 0, 0, 1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image->SetPixel(x, y, ((x / 8 + y / 8) % 2) ? black : magenta);
    }
    return image;
}

}  // namespace

SpriteLibrary::SpriteLibrary(std::string spritesDir) : dir_(std::move(spritesDir)) {}

void SpriteLibrary::LoadManifest() {
    if (loaded_) return;
    // Set before the read, so a missing or malformed manifest is reported once and not read again
    // on each lookup.
    loaded_ = true;
    const std::string path = Files::Join(dir_, "sprites.json");
    std::string error;
    const auto bytes = Files::Read(path, &error);
    if (!bytes) {
        Log::Warning("Sprite manifest " + path + " cannot be read (" + error +
                     "): every sprite is a placeholder");
        return;
    }
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, tested
    // below.
    const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("Sprite manifest " + path +
                     " is not a JSON object: every sprite is a placeholder");
        return;
    }
    const auto& sprites =
        json.contains("sprites") && json["sprites"].is_object() ? json["sprites"] : json;
    for (const auto& item : sprites.items()) {
        // Named, not structured bindings: lambdas below use them.
        const std::string& name = item.key();
        const nlohmann::json& value = item.value();
        if (!value.is_object() || !value.contains("file") || !value["file"].is_string()) {
            Log::Warning("Sprite manifest " + path + ": entry \"" + name + "\" has no \"file\"");
            continue;
        }
        Entry e;
        e.file = value["file"].get<std::string>();
        if (value.contains("pixelsPerUnit") && value["pixelsPerUnit"].is_number() &&
            value["pixelsPerUnit"].get<float>() > 0) {
            e.pixelsPerUnit = value["pixelsPerUnit"].get<float>();
        }
        // Gives the array under the key only when it has exactly the wanted length and holds
        // numbers throughout; otherwise null, and the entry keeps its default. A "pivot" of [0.5]
        // is thus ignored as a whole, not half applied.
        const auto numbers = [&](const char* key, size_t count) -> const nlohmann::json* {
            if (!value.contains(key)) return nullptr;
            const auto& v = value[key];
            if (!v.is_array() || v.size() != count) return nullptr;
            for (const auto& n : v) {
                if (!n.is_number()) return nullptr;
            }
            return &v;
        };
        if (const auto* pivot = numbers("pivot", 2)) {
            e.pivotX = (*pivot)[0].get<float>();
            e.pivotY = (*pivot)[1].get<float>();
        }
        if (const auto* border = numbers("border", 4)) {
            // Negative insets become 0, which means no border on that side.
            for (int i = 0; i < 4; ++i) e.border[i] = std::max(0, (*border)[i].get<int>());
        }
        if (const auto* rect = numbers("rect", 4)) {
            e.rect = {(*rect)[0].get<int>(), (*rect)[1].get<int>(), (*rect)[2].get<int>(),
                      (*rect)[3].get<int>()};
        }
        entries_.emplace(name, std::move(e));
    }
}

std::shared_ptr<const Sprite> SpriteLibrary::Placeholder(std::string_view name,
                                                         const Entry* entry) {
    const auto found = placeholders_.find(name);
    if (found != placeholders_.end()) return found->second;
    auto sprite = std::make_shared<Sprite>();
    const int w = entry && !entry->rect.Empty() ? entry->rect.w : 64;
    const int h = entry && !entry->rect.Empty() ? entry->rect.h : 64;
    sprite->image = CheckerImage(w, h);
    sprite->rect = {0, 0, w, h};
    sprite->name = std::string(name);
    if (entry) {
        sprite->pixelsPerUnit = entry->pixelsPerUnit;
        sprite->pivotX = entry->pivotX;
        sprite->pivotY = entry->pivotY;
    }
    placeholders_.emplace(std::string(name), sprite);
    return sprite;
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(std::string_view name) {
    LoadManifest();
    const auto it = entries_.find(name);
    if (it == entries_.end()) {
        // The placeholder made below doubles as the mark that this name was already warned about.
        if (!placeholders_.contains(name)) {
            Log::Warning("Sprite \"" + std::string(name) + "\" is not in " +
                         Files::Join(dir_, "sprites.json") + ": drawing a placeholder");
        }
        return Placeholder(name, nullptr);
    }
    Entry& e = it->second;
    if (e.sprite) return e.sprite;
    // A placeholder under a listed name means its image failed before: neither the load nor the
    // warning is repeated.
    if (placeholders_.contains(name)) return Placeholder(name, &e);

    // Indexing inserts a null image for a new file, so the failure path erases it again. Another
    // sprite naming that file then makes its own attempt and warns under its own name.
    auto image = images_[e.file];
    if (!image) {
        std::string error;
        image = Image::LoadLater(Files::Join(dir_, e.file), &error);
        if (!image) {
            Log::Warning("Sprite \"" + std::string(name) + "\": " + error +
                         ": drawing a placeholder");
            images_.erase(e.file);
            return Placeholder(name, &e);
        }
        images_[e.file] = image;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->image = image;
    const RectI whole{0, 0, image->Width(), image->Height()};
    // Clipped to the image so that drawing stays inside its pixels: {80, 0, 40, 50} in a 100 x 50
    // image becomes {80, 0, 20, 50}.
    sprite->rect = e.rect.Empty() ? whole : e.rect.Intersect(whole);
    sprite->pivotX = e.pivotX;
    sprite->pivotY = e.pivotY;
    sprite->pixelsPerUnit = e.pixelsPerUnit;
    std::copy(std::begin(e.border), std::end(e.border), sprite->border);
    sprite->name = std::string(name);
    // Later calls return this same object, so callers may compare or key by its address.
    e.sprite = sprite;
    return sprite;
}

bool SpriteLibrary::Has(std::string_view name) {
    LoadManifest();
    return entries_.contains(name);
}

std::vector<std::string> SpriteLibrary::Names() {
    LoadManifest();
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

}  // namespace engine
