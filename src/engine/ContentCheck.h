#pragma once
// Checks of the authored content before a scene starts.
//
// Every loader of authored content (catalogues, level files, templates, sound and track names)
// records what is wrong in a ContentCheck instead of failing on the first problem, each error
// naming the content file and the field inside it. A scene builder collects the errors of
// everything it loads and, when there are any, reports them and does not start the scene:
//
//     ContentCheck check;
//     Repositories::Load(..., check);                 // records "catalogues/cars.json: ..."
//     check.Expect(track.has_value(), "levels/level3.json", "music", "no track named Level99");
//     if (!check.Report("Level3")) return;           // logged, scene left empty
//
// ContentReader reads one JSON file under Files::ContentDir() and hands out typed fields; a
// missing or mistyped field becomes an error such as
//     catalogues/cars.json: cars[2].price: missing (a whole number is expected)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct ContentError {
    std::string file;   // relative to the content folder, e.g. "catalogues/cars.json"
    std::string field;  // path inside the file, e.g. "decals[1].sprites[0].car"
    std::string message;

    // "file: field: message"
    std::string Text() const;
};

class ContentCheck {
public:
    void Fail(std::string file, std::string field, std::string message);
    // Records an error unless `ok`; returns `ok`.
    bool Expect(bool ok, std::string_view file, std::string_view field, std::string_view message);

    bool Ok() const { return errors_.empty(); }
    const std::vector<ContentError>& Errors() const { return errors_; }
    // True when some error names this file and field.
    bool Has(std::string_view file, std::string_view field) const;
    void Append(const ContentCheck& other);

    // Logs each error, then "<scene> not started: N content error(s)"; returns Ok(). Nothing is
    // logged when there are no errors.
    bool Report(std::string_view scene) const;

private:
    std::vector<ContentError> errors_;
};

class ContentReader {
public:
    using Json = nlohmann::json;

    // Reads and parses `file` (relative to Files::ContentDir()). A file that cannot be read or
    // parsed is recorded in `check` and leaves Loaded() false with a null root.
    ContentReader(std::string file, ContentCheck& check);
    // Parses `text` as the contents `file` would have, to check a file before it is written.
    ContentReader(std::string file, std::string_view text, ContentCheck& check);

    bool Loaded() const { return loaded_; }
    const Json& Root() const { return root_; }
    const std::string& File() const { return file_; }
    ContentCheck& Check() const { return check_; }

    // Field `key` of the object `object`, which sits at `path` in the file ("" for the root).
    // Absent (and recorded) when the field is missing or has the wrong type.
    std::optional<int32_t> Int(const Json& object, std::string_view path,
                               std::string_view key) const;
    std::optional<float> Number(const Json& object, std::string_view path,
                                std::string_view key) const;
    std::optional<bool> Bool(const Json& object, std::string_view path, std::string_view key) const;
    std::optional<std::string> String(const Json& object, std::string_view path,
                                      std::string_view key) const;
    // An array or object field; null (and recorded) when missing or of another type.
    const Json* Array(const Json& object, std::string_view path, std::string_view key) const;
    const Json* Object(const Json& object, std::string_view path, std::string_view key) const;
    // Records an error at a field of this file.
    void Fail(std::string_view field, std::string message) const;

    // Field paths: Field("cars[2]", "price") is "cars[2].price"; Item("cars", 2) is "cars[2]".
    static std::string Field(std::string_view path, std::string_view key);
    static std::string Item(std::string_view path, size_t index);

private:
    void Parse(std::string_view text);
    const Json* Member(const Json& object, std::string_view path, std::string_view key,
                       const char* expected) const;

    std::string file_;
    ContentCheck& check_;
    Json root_;
    bool loaded_ = false;
};

}  // namespace engine
