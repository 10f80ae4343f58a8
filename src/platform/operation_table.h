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
//
// The table also knows its operations without an argument by their member (nameOf), so that
// code scheduling its own operations names them by member pointer and a typo cannot compile
// (Component::invoke).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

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
  private:
    // A member without an argument, compared with another member pointer of its type.
    struct Member {
        std::string name;
        std::type_index type;
        std::function<bool(const void*)> same;
    };

  public:
    using Fn = std::function<void(Component&, const Arg&)>;

    template <class T>
    class Builder {
      public:
        Builder& add(std::string name, void (T::*m)()) {
            fns_[name] = [m](Component& c, const Arg&) { (static_cast<T&>(c).*m)(); };
            members_.push_back({std::move(name), std::type_index(typeid(m)), [m](const void* other) {
                                    return *static_cast<void (T::*const*)()>(other) == m;
                                }});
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
            if (base) {
                for (auto& [k, v] : base->fns_) fns_.emplace(k, v);
                members_.insert(members_.end(), base->members_.begin(), base->members_.end());
            }
            return *this;
        }
        OperationTable build() { return OperationTable(std::move(fns_), std::move(members_)); }

      private:
        std::map<std::string, Fn, std::less<>> fns_;
        std::vector<Member> members_;
    };

    OperationTable() = default;
    const Fn* find(std::string_view name) const {
        auto it = fns_.find(name);
        return it == fns_.end() ? nullptr : &it->second;
    }
    bool has(std::string_view name) const { return fns_.count(name) > 0; }

    // The name an operation without an argument is listed under, or nullptr when the table
    // does not list that member.
    template <class T>
    const std::string* nameOf(void (T::*m)()) const {
        const std::type_index type(typeid(m));
        for (const Member& e : members_)
            if (e.type == type && e.same(&m)) return &e.name;
        return nullptr;
    }

  private:
    OperationTable(std::map<std::string, Fn, std::less<>> fns, std::vector<Member> members)
        : fns_(std::move(fns)), members_(std::move(members)) {}
    std::map<std::string, Fn, std::less<>> fns_;
    std::vector<Member> members_;
};

}  // namespace platform
