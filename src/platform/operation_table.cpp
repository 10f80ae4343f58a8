/*
 * Turns the single loosely typed argument of a named operation into the type its member function
 * takes. Each converter tries the variant's alternatives in turn and falls through to a zero value
 * for monostate, so none of them reports a failed conversion.
 */
#include "platform/operation_table.h"

#include <charconv>
#include <cstdlib>

namespace platform {

int argToInt(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    // Parses leading digits only: "12px" gives 12. Text that starts otherwise, even with a space,
    // or a number too large for int leaves v at 0.
    if (auto* s = std::get_if<std::string>(&a)) {
        int v = 0;
        std::from_chars(s->data(), s->data() + s->size(), v);
        return v;
    }
    return 0;
}

float argToFloat(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1.f : 0.f;
    if (auto* s = std::get_if<std::string>(&a)) return std::strtof(s->c_str(), nullptr);
    return 0;
}

bool argToBool(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    if (auto* f = std::get_if<float>(&a)) return *f != 0;
    if (auto* b = std::get_if<bool>(&a)) return *b;
    // Only these spellings are true, so the string "2" is false although the int 2 is true.
    if (auto* s = std::get_if<std::string>(&a)) return *s == "true" || *s == "True" || *s == "1";
    return false;
}

std::string argToString(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? "True" : "False";
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}

}  // namespace platform
