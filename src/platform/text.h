#pragma once
// Text helpers for the game's strings (UTF-8 in memory). Where the game counts positions
// and lengths, it counts 16-bit text units, so the helpers convert to and from UTF-16.
// Invalid UTF-8 becomes U+FFFD; nothing here throws on bad input.

#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

// Upper case for the scripts the game speaks (Latin with its extensions, Greek, Cyrillic,
// Armenian), culture-independent: "i" gives "I", "ı" gives "I", "ß" stays.
std::string toUpper(std::string_view s);
std::string toLower(std::string_view s);
std::u16string toUpper(std::u16string_view s);

// Trims white space (Unicode white space, as a reader would expect) at both ends.
std::string trim(std::string_view s);
std::u16string trim(std::u16string_view s);
bool isWhiteSpace(char16_t c);

// Every occurrence of `from` replaced by `to`, left to right, ordinal and case-sensitive.
// An empty `from` changes nothing.
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);

// Splits at a separator; empty pieces are kept unless dropEmpty.
std::vector<std::string> split(std::string_view s, char separator, bool dropEmpty = false);

// Number of 16-bit units the UTF-8 text takes.
std::size_t utf16Length(std::string_view utf8);

// Strict decimal int (optional sign, digits only, no blanks) within 32 bits.
bool parseInt(std::string_view s, int& out);

}  // namespace platform::text
