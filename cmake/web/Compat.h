// Force-included in the browser build. Emscripten's C++ library (libc++ 13) predates parts of
// C++20 that the host libraries have; what the game's code uses is supplied here.
#pragma once
#include <version>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// Shortest text that reads back as the same value (the form may differ from the standard's, the
// value never does).
namespace vornix_compat {
template <class T>
to_chars_result ShortestToChars(char* first, char* last, T value) {
    constexpr int kMaxDigits = is_same_v<T, float> ? 9 : 17;
    char buf[40];
    int n = 0;
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        n = snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (is_same_v<T, float> ? strtof(buf, nullptr) == value : strtod(buf, nullptr) == value)
            break;
    }
    if (n < 0 || n > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < n; ++i) first[i] = buf[i];
    return {first + n, errc{}};
}
}  // namespace vornix_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
    return vornix_compat::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return vornix_compat::ShortestToChars(first, last, value);
}

}  // namespace std
#endif
