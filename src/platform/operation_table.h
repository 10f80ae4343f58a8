#pragma once
// Operations by name.
//
// Buttons, delayed calls, animation events, event lists and host messages all call a
// component's operation by its name (and at most one argument). Each component class that
// offers operations lists them once in an OperationTable:
//
//   const OperationTable* MainMenuScript::operations() const {
//       static const OperationTable table = OperationTable::Builder<MainMenuScript>()
//           .add("ShowAd", &MainMenuScript::ShowAd)
//           .add("ShowSplash", &MainMenuScript::ShowSplash)   // void(bool)
//           .build();
//       return &table;
//   }

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class Component;

// The one argument an operation may take. monostate means "no argument".
using Arg = std::variant<std::monostate, int, float, bool, std::string>;

// Converting an argument to what the operation wants: numbers convert between each other,
// a string parses as a number where a number is wanted, a missing argument is 0/false/"".
int argToInt(const Arg& a);
float argToFloat(const Arg& a);
bool argToBool(const Arg& a);
std::string argToString(const Arg& a);

class OperationTable {
  public:
    using Fn = std::function<void(Component&, const Arg&)>;

    template <class T>
    class Builder {
      public:
        Builder& add(std::string name, void (T::*m)()) {
            fns_[std::move(name)] = [m](Component& c, const Arg&) { (static_cast<T&>(c).*m)(); };
            return *this;
        }
        Builder& add(std::string name, void (T::*m)(int)) {
            fns_[std::move(name)] = [m](Component& c, const Arg& a) { (static_cast<T&>(c).*m)(argToInt(a)); };
            return *this;
        }
        Builder& add(std::string name, void (T::*m)(float)) {
            fns_[std::move(name)] = [m](Component& c, const Arg& a) {
                (static_cast<T&>(c).*m)(argToFloat(a));
            };
            return *this;
        }
        Builder& add(std::string name, void (T::*m)(bool)) {
            fns_[std::move(name)] = [m](Component& c, const Arg& a) {
                (static_cast<T&>(c).*m)(argToBool(a));
            };
            return *this;
        }
        Builder& add(std::string name, void (T::*m)(std::string)) {
            fns_[std::move(name)] = [m](Component& c, const Arg& a) {
                (static_cast<T&>(c).*m)(argToString(a));
            };
            return *this;
        }
        Builder& add(std::string name, void (T::*m)(const std::string&)) {
            fns_[std::move(name)] = [m](Component& c, const Arg& a) {
                (static_cast<T&>(c).*m)(argToString(a));
            };
            return *this;
        }
        // Operations of a base class's table come along.
        Builder& inherit(const OperationTable* base) {
            if (base)
                for (auto& [k, v] : base->fns_) fns_.emplace(k, v);
            return *this;
        }
        OperationTable build() { return OperationTable(std::move(fns_)); }

      private:
        std::map<std::string, Fn, std::less<>> fns_;
    };

    OperationTable() = default;
    const Fn* find(std::string_view name) const {
        auto it = fns_.find(name);
        return it == fns_.end() ? nullptr : &it->second;
    }
    bool has(std::string_view name) const { return fns_.count(name) > 0; }

  private:
    explicit OperationTable(std::map<std::string, Fn, std::less<>> fns) : fns_(std::move(fns)) {}
    std::map<std::string, Fn, std::less<>> fns_;
};

}  // namespace platform
