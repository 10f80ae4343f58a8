#pragma once
// Reading a decimal number written by a person ("0.5", "-2", "1e3") the way std::from_chars
// does: the whole text, no sign "+", no blanks, no hexadecimal, never the locale's comma.
// Only finite numbers are numbers here.
//
// The web build's standard library (libc++ 14) has from_chars for integers only; there the
// same grammar is checked by hand (detail::parseDecimalClassic).

#include <cctype>
#include <charconv>
#include <cmath>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace platform {

namespace detail {
// The grammar checked by hand, the digits converted in the classic locale: the web build's
// way, also compiled on the desktop so that tests hold it to from_chars.
inline std::optional<double> parseDecimalClassic(std::string_view s) {
    // [-] digits [. digits] [e [+|-] digits], with digits on at least one side of the point.
    std::size_t i = 0, n = s.size();
    auto digits = [&] {
        std::size_t from = i;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i - from;
    };
    if (i < n && s[i] == '-') ++i;
    std::size_t whole = digits(), fraction = 0;
    if (i < n && s[i] == '.') {
        ++i;
        fraction = digits();
    }
    if (whole + fraction == 0) return std::nullopt;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    double v = 0;
    std::istringstream in{std::string(s)};
    in.imbue(std::locale::classic());
    in >> v;
    if (in.fail() || !std::isfinite(v)) return std::nullopt;
    return v;
}
}  // namespace detail

inline std::optional<double> parseDecimal(std::string_view s) {
#if defined(__cpp_lib_to_chars)
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
#else
    return detail::parseDecimalClassic(s);
#endif
}

}  // namespace platform
