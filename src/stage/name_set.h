#pragma once
// The twelve display names of one language, in cast order. Every lookup by name compares
// upper-cased names in this order.

#include <array>
#include <string>

namespace stage {

struct NameSet {
    std::string Duza;
    std::string Chloe;
    std::string David;
    std::string Emily;
    std::string Hannah;
    std::string Madison;
    std::string Matthew;
    std::string Monica;
    std::string Peter;
    std::string Sarah;
    std::string Sister;
    std::string Tyler;

    static constexpr int kCount = 12;
    // The names in cast order (Duza first, Tyler last).
    std::array<const std::string*, kCount> inOrder() const {
        return {&Duza,    &Chloe,  &David, &Emily, &Hannah, &Madison,
                &Matthew, &Monica, &Peter, &Sarah, &Sister, &Tyler};
    }
    std::array<std::string*, kCount> inOrder() {
        return {&Duza,    &Chloe,  &David, &Emily, &Hannah, &Madison,
                &Matthew, &Monica, &Peter, &Sarah, &Sister, &Tyler};
    }
    void clear() {
        for (std::string* s : inOrder()) s->clear();
    }
};

}  // namespace stage
