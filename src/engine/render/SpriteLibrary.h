#pragma once
// The game's sprites by name, from the manifest sprites.json in a sprites folder (normally
// Files::AssetsDir() + "/sprites"). The manifest maps names to entries:
//   { "car_red": {"file": "car_red.png", "pixelsPerUnit": 100, "pivot": [0.5, 0.5],
//                 "border": [l, b, r, t], "rect": [x, y, w, h]}, ... }
// optionally wrapped as {"sprites": {...}}. Only "file" is required. Images load on first use
// and are shared by the sprites that name the same file; their pixels are decoded when first
// drawn. A name that is not in the manifest, or whose image cannot be read or is no PNG, gives a
// magenta checker placeholder and one warning, never a crash.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
public:
    explicit SpriteLibrary(std::string spritesDir);

    // Never null.
    std::shared_ptr<const Sprite> Get(std::string_view name);
    // True when the manifest lists the name (its image may still fail to load).
    bool Has(std::string_view name);
    std::vector<std::string> Names();

    const std::string& Directory() const { return dir_; }

private:
    struct Entry {
        std::string file;
        float pixelsPerUnit = 100;
        float pivotX = 0.5f, pivotY = 0.5f;
        int border[4] = {0, 0, 0, 0};
        RectI rect;  // empty: the whole image
        std::shared_ptr<const Sprite> sprite;
    };

    void LoadManifest();
    std::shared_ptr<const Sprite> Placeholder(std::string_view name, const Entry* entry);

    std::string dir_;
    bool loaded_ = false;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, std::shared_ptr<Image>, std::less<>> images_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> placeholders_;
};

}  // namespace engine
