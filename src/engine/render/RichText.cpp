/*
 * Turns marked-up text into byte ranges with one resolved style each, without copying characters.
 * ParseRichText looks for '<', emits the text before a candidate tag in the style in force, and
 * only then lets apply change that style. Colours and sizes sit on two bounded stacks whose tops
 * override the base style, while bold and italic are counters.
 */
#include "engine/render/RichText.h"

#include <array>
#include <optional>

namespace engine {
namespace {

// Tags nested deeper than this show as text.
constexpr size_t kMaxDepth = 16;

template <class T>
struct Stack {
    std::array<T, kMaxDepth> items;
    size_t count = 0;

    bool Push(T v) {
        if (count == kMaxDepth) return false;
        items[count++] = v;
        return true;
    }
    bool Pop() {
        if (count == 0) return false;
        --count;
        return true;
    }
};

// Strips one matching pair of quotes; a lone or mismatched quote stays, and the value then fails
// to parse as a size.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// A percentage is taken of `current`: "150%" at size 20 gives 30.
std::optional<float> ParseSize(std::string_view v, float current) {
    v = Unquote(v);
    const bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    // Digits with an optional fraction; written out because the browser's library lacks
    // floating-point from_chars.
    float value = 0, scale = 0;
    int digits = 0;
    for (const char c : v) {
        // A scale of zero means no point has been seen yet, so a second '.' falls through to the
        // error return. For "1.5" the point sets scale to 1, then the 5 lowers it to 0.1 and adds
        // 0.5.
        if (c == '.' && scale == 0) {
            scale = 1;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                scale /= 10;
                value += (c - '0') * scale;
            }
        } else {
            return std::nullopt;
        }
    }
    // The digit count rejects an empty value or a bare point, and the upper limit also catches a
    // long number that overflowed to infinity.
    if (digits == 0 || !(value > 0) || value > 4096) return std::nullopt;
    return percent ? current * value / 100 : value;
}

}  // namespace

void ParseRichText(std::string_view text, const TextRun& base, bool rich,
                   std::vector<TextRun>& runs) {
    runs.clear();
    if (!rich) {
        TextRun run = base;
        run.begin = 0, run.end = text.size();
        if (run.end > 0) runs.push_back(run);
        return;
    }
    Stack<Color> colors;
    Stack<float> sizes;
    int bold = 0, italic = 0;
    auto current = [&] {
        TextRun run = base;
        if (colors.count) run.color = colors.items[colors.count - 1];
        if (sizes.count) run.size = sizes.items[sizes.count - 1];
        run.bold = base.bold || bold > 0;
        run.italic = base.italic || italic > 0;
        return run;
    };
    // Text between tags joins the previous run when the style has not changed.
    auto emit = [&](size_t begin, size_t end) {
        if (begin == end) return;
        TextRun run = current();
        if (!runs.empty()) {
            TextRun& last = runs.back();
            // The ranges must touch as well as match in style, because a run is one unbroken byte
            // range and must not swallow an applied tag. Joining happens after a rejected tag: in
            // "a <x> b" the pieces 0-2 and 2-7 become one run.
            if (last.end == begin && last.color == run.color && last.size == run.size &&
                last.bold == run.bold && last.italic == run.italic) {
                last.end = end;
                return;
            }
        }
        run.begin = begin, run.end = end;
        runs.push_back(run);
    };
    // Applies one tag's body (between '<' and '>'); false when it is not a tag we know.
    auto apply = [&](std::string_view tag) {
        // Counting instead of setting a flag keeps y bold in "<b><b>x</b>y</b>".
        if (tag == "b") return ++bold, true;
        if (tag == "/b") return bold > 0 ? (--bold, true) : false;
        if (tag == "i") return ++italic, true;
        if (tag == "/i") return italic > 0 ? (--italic, true) : false;
        if (tag == "/color") return colors.Pop();
        if (tag == "/size") return sizes.Pop();
        const size_t eq = tag.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string_view name = tag.substr(0, eq), value = tag.substr(eq + 1);
        if (name == "color") {
            const auto c = Color::Parse(Unquote(value));
            return c && colors.Push(*c);
        }
        if (name == "size") {
            const auto s = ParseSize(value, current().size);
            return s && sizes.Push(*s);
        }
        return false;
    };

    size_t textStart = 0;
    for (size_t at = 0; at < text.size();) {
        if (text[at] != '<') {
            ++at;
            continue;
        }
        const size_t close = text.find('>', at + 1);
        // With no '>' left, no later tag can be complete either; the final emit takes the rest as
        // text.
        if (close == std::string_view::npos) break;
        const std::string_view body = text.substr(at + 1, close - at - 1);
        // A second '<' in the body means this one is plain text. Moving on by one character lets
        // the inner one be tried, so "1 < 2 <b>" still finds its tag.
        if (body.find('<') == std::string_view::npos) {
            // Flush the text before the tag in the style it was written in.
            const size_t tagStart = at;
            emit(textStart, tagStart);
            if (apply(body)) {
                textStart = close + 1;
                at = close + 1;
                continue;
            }
            // Not a tag: it stays part of the text.
            textStart = tagStart;
        }
        ++at;
    }
    emit(textStart, text.size());
}

}  // namespace engine
