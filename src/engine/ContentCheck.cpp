/*
 * Gathers mistakes in authored content and reads JSON files into typed values. ContentReader loads
 * a file, or takes its text, and parses it once; its typed getters all go through Member, which
 * finds the field, and then check type and range themselves. A failing getter records the file and
 * field path in the shared ContentCheck and returns an empty result, so a loader can carry on and
 * collect further errors. Report comes last, logs the collection and tells the caller whether to
 * go on.
 */
#include "engine/ContentCheck.h"

#include <cmath>
#include <limits>

#include "engine/Files.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"

namespace engine {
namespace {

// A wrong value as a message shows it: scalars as written (long texts cut), lists and objects by
// their kind only, since printing them whole would be unbounded in length and nesting.
std::string Shown(const nlohmann::json& v) {
    // The kind is enough here, and returning early keeps dump() away from nested values.
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    std::string text = v.dump();
    constexpr size_t kMax = 60;
    // dump() puts quotes around a text, so a cut one shows its opening quote but not the closing
    // one.
    if (text.size() > kMax) text = text.substr(0, kMax) + "...";
    return text;
}

}  // namespace

std::string ContentError::Text() const {
    return file + ": " + field + ": " + message;
}

void ContentCheck::Fail(std::string file, std::string field, std::string message) {
    errors_.push_back({std::move(file), std::move(field), std::move(message)});
}

// The views are copied into strings only on failure, so a passing check allocates nothing here.
bool ContentCheck::Expect(bool ok, std::string_view file, std::string_view field,
                          std::string_view message) {
    if (!ok) Fail(std::string(file), std::string(field), std::string(message));
    return ok;
}

// Both names must match exactly: an error at "cars[2].price" is not found by asking for "cars[2]".
bool ContentCheck::Has(std::string_view file, std::string_view field) const {
    for (const ContentError& e : errors_)
        if (e.file == file && e.field == field) return true;
    return false;
}

// Copies the errors behind the existing ones and leaves `other` as it was. `other` must be a
// different object, since a vector cannot insert a range of its own elements.
void ContentCheck::Append(const ContentCheck& other) {
    errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
}

// Does not clear the errors, so calling it twice logs them twice.
bool ContentCheck::Report(std::string_view scene) const {
    if (Ok()) return true;
    for (const ContentError& e : errors_) engine::Log::Error(e.Text());
    engine::Log::Error(std::string(scene) + " not started: " + std::to_string(errors_.size()) +
                       (errors_.size() == 1 ? " content error" : " content errors"));
    return false;
}

// Keeps a reference to `check`, which must outlive the reader. After a failed load the root is
// null, and asking it for fields would add a "(root): must be an object" error each time, so test
// Loaded() first.
ContentReader::ContentReader(std::string file, ContentCheck& check)
    : file_(std::move(file)), check_(check) {
    const std::string path = engine::Files::Join(engine::Files::ContentDir(), file_);
    std::string error;
    const auto bytes = engine::Files::Read(path, &error);
    if (!bytes) {
        // Falls back to the full path when the read gave no reason.
        check_.Fail(file_, "(file)", "cannot be read: " + (error.empty() ? path : error));
        return;
    }
    Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Touches no file; the name serves only to label errors.
ContentReader::ContentReader(std::string file, std::string_view text, ContentCheck& check)
    : file_(std::move(file)), check_(check) {
    Parse(text);
}

// The root and the loaded flag are set together and only after a successful parse, so Loaded()
// vouches for Root().
void ContentReader::Parse(std::string_view text) {
    std::string why;
    auto parsed = engine::ParseJson(text, &why);
    if (!parsed) {
        check_.Fail(file_, "(file)", "is not valid JSON: " + why);
        return;
    }
    root_ = std::move(*parsed);
    loaded_ = true;
}

// Can be const because it changes the referenced check, not the reader. An empty path means the
// top of the file and is shown as "(root)".
void ContentReader::Fail(std::string_view field, std::string message) const {
    check_.Fail(file_, std::string(field.empty() ? "(root)" : field), std::move(message));
}

std::string ContentReader::Field(std::string_view path, std::string_view key) {
    // Avoids a leading dot for fields of the root: "price", not ".price".
    if (path.empty()) return std::string(key);
    return std::string(path) + "." + std::string(key);
}

std::string ContentReader::Item(std::string_view path, size_t index) {
    return std::string(path) + "[" + std::to_string(index) + "]";
}

// Finds a field without judging its type; `expected` only words the "missing" message. The pointer
// leads into `object` and lasts as long as that value stays unchanged. A field holding JSON null
// counts as present and is refused by the caller's type check.
const ContentReader::Json* ContentReader::Member(const Json& object, std::string_view path,
                                                 std::string_view key, const char* expected) const {
    if (!object.is_object()) {
        Fail(path, "must be an object");
        return nullptr;
    }
    const auto it = object.find(key);
    if (it == object.end()) {
        Fail(Field(path, key), std::string("missing (") + expected + " is expected)");
        return nullptr;
    }
    return &*it;
}

// The check goes by how the number is written: 3 passes, while 3.0 is stored as a float and is
// refused. 3000000000 is stored unsigned and fails against 2147483647; -5 is stored signed and
// takes the other branch.
std::optional<int32_t> ContentReader::Int(const Json& object, std::string_view path,
                                          std::string_view key) const {
    const Json* v = Member(object, path, key, "a whole number");
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) {
        Fail(Field(path, key), "must be a whole number, not " + Shown(*v));
        return std::nullopt;
    }
    // Above the signed range the value is only readable unsigned; read signed it would wrap.
    const bool fits = v->is_number_unsigned()
                          ? v->get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                          : v->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                v->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        Fail(Field(path, key), "is out of range: " + Shown(*v));
        return std::nullopt;
    }
    const int64_t n = v->get<int64_t>();
    return static_cast<int32_t>(n);
}

// Whole numbers are accepted as well. Reading a double first lets 1e39 be refused as too large
// before it is narrowed to float.
std::optional<float> ContentReader::Number(const Json& object, std::string_view path,
                                           std::string_view key) const {
    const Json* v = Member(object, path, key, "a number");
    if (!v) return std::nullopt;
    if (!v->is_number()) {
        Fail(Field(path, key), "must be a number, not " + Shown(*v));
        return std::nullopt;
    }
    const double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        Fail(Field(path, key), "is out of range: " + Shown(*v));
        return std::nullopt;
    }
    return static_cast<float>(d);
}

// There is no conversion: 0, 1 and "true" are all refused.
std::optional<bool> ContentReader::Bool(const Json& object, std::string_view path,
                                        std::string_view key) const {
    const Json* v = Member(object, path, key, "true or false");
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        Fail(Field(path, key), "must be true or false, not " + Shown(*v));
        return std::nullopt;
    }
    return v->get<bool>();
}

// An empty text counts as present and is returned; a loader that needs content must check for
// that.
std::optional<std::string> ContentReader::String(const Json& object, std::string_view path,
                                                 std::string_view key) const {
    const Json* v = Member(object, path, key, "a text");
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        Fail(Field(path, key), "must be a text, not " + Shown(*v));
        return std::nullopt;
    }
    return v->get<std::string>();
}

// Checks the list itself, not its elements, and lets an empty one through. For an element's own
// fields, pass Item(...) as the path so that errors name its index.
const ContentReader::Json* ContentReader::Array(const Json& object, std::string_view path,
                                                std::string_view key) const {
    const Json* v = Member(object, path, key, "a list");
    // A null here was already recorded by Member, so it passes through without a second error.
    if (v && !v->is_array()) {
        Fail(Field(path, key), "must be a list");
        return nullptr;
    }
    return v;
}

// Works like Array. To read inside the result, pass Field(path, key) as the next path, or errors
// will name the wrong place.
const ContentReader::Json* ContentReader::Object(const Json& object, std::string_view path,
                                                 std::string_view key) const {
    const Json* v = Member(object, path, key, "an object");
    if (v && !v->is_object()) {
        Fail(Field(path, key), "must be an object");
        return nullptr;
    }
    return v;
}

}  // namespace engine
