#pragma once
// Rich-text markup for labels. Tags:
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=name> ... </color>   (quotes around the value allowed)
//   <b> ... </b>   <i> ... </i>
//   <size=N> (pixels) or <size=N%> (of the current size) ... </size>
// Tags nest. Anything else that looks like a tag (an unknown name, a bad value, a closing tag
// with nothing open, a '<' without '>') is ordinary text and shows as written.
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

struct TextRun {
    size_t begin = 0, end = 0;  // byte range of the visible text in the source string
    Color color;
    float size = 0;
    bool bold = false;
    bool italic = false;
};

// Splits `text` into runs of one style, starting from the base style. `runs` is cleared first
// and keeps its capacity. With `rich` false the whole text is one run.
void ParseRichText(std::string_view text, const TextRun& base, bool rich,
                   std::vector<TextRun>& runs);

}  // namespace engine
