/*
 * Keeps one process-wide store of sprites and fonts, filled on first request. Sprite lookups go
 * through Library, which ties the store to the current assets directory; GetFont tries the assets
 * folder, then the system's fonts, and remembers the outcome. Callers hold shared pointers, so
 * what they already have outlives Reset.
 */
#include "engine/Assets.h"

#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteLibrary.h"

namespace engine::Assets {
namespace {

struct Store {
    std::unique_ptr<SpriteLibrary> sprites;
    std::shared_ptr<Font> fonts[2];
    // Set once a load was attempted, so a missing font is neither searched for nor warned about
    // again until Reset.
    bool fontTried[2] = {false, false};
};

Store& TheStore() {
    static Store store;
    return store;
}

SpriteLibrary& Library() {
    Store& s = TheStore();
    const std::string dir = Files::Join(Files::AssetsDir(), "sprites");
    // A changed assets directory gets a fresh library here; fonts already loaded stay until Reset.
    if (!s.sprites || s.sprites->Directory() != dir)
        s.sprites = std::make_unique<SpriteLibrary>(dir);
    return *s.sprites;
}

// The system's own copy of a font when the assets folder has none (a bare build tree).
std::string SystemFallback(FontFace face) {
    const char* candidates[] = {
        face == FontFace::Title
            ? "/usr/share/fonts/truetype/bebas-neue/BebasNeue-Regular.ttf"
            : "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    for (const char* c : candidates)
        if (Files::Exists(c)) return c;
    return "";
}

}  // namespace

std::shared_ptr<const Sprite> GetSprite(std::string_view name) {
    return Library().Get(name);
}
bool HasSprite(std::string_view name) {
    return Library().Has(name);
}
std::shared_ptr<const Sprite> FindSprite(std::string_view name) {
    // Checked first because GetSprite would hand back the placeholder for an unknown name.
    if (name.empty() || !HasSprite(name)) return nullptr;
    return GetSprite(name);
}

std::shared_ptr<Font> GetFont(FontFace face) {
    Store& s = TheStore();
    const int i = face == FontFace::Title ? 1 : 0;
    if (s.fonts[i] || s.fontTried[i]) return s.fonts[i];
    s.fontTried[i] = true;
    std::string path = Files::Join(Files::AssetsDir(),
                                   face == FontFace::Title ? "fonts/Title.ttf" : "fonts/Text.ttf");
    if (!Files::Exists(path)) path = SystemFallback(face);
    std::string error;
    if (!path.empty()) s.fonts[i] = Font::Load(path, &error);
    if (!s.fonts[i]) Log::Warning("No font for labels (" + error + "); text will not be drawn");
    return s.fonts[i];
}

void Reset() {
    TheStore() = Store{};
}

}  // namespace engine::Assets
