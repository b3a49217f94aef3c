#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Component;

// A message carries nothing, one int or one string.
using MessageArg = std::variant<std::monostate, int, std::string>;

std::string describeMessageArg(const MessageArg& arg);

template <class T>
class MessageTableBuilder;

// The named methods one component type answers to. Each type builds its table
// once; sending a message looks the name up here instead of comparing strings
// all over the app:
//
//   const MessageTable* messages() const override {
//     static const MessageTable table = MessageTable::of<Foo>().on("Bar", &Foo::Bar).build();
//     return &table;
//   }
class MessageTable {
 public:
  enum class Accepts { Nothing, Int, String };

  struct Handler {
    Accepts accepts;
    std::function<void(Component&, const MessageArg&)> call;
  };

  template <class T>
  static MessageTableBuilder<T> of();

  // Every method name in the table, for checks that a sent name has a receiver.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& entry : handlers_) out.push_back(entry.first);
    return out;
  }

  const Handler* find(std::string_view name) const {
    auto it = handlers_.find(std::string(name));
    return it == handlers_.end() ? nullptr : &it->second;
  }

  // A handler taking nothing accepts any argument and ignores it; the others
  // need an argument of their own kind.
  static bool fits(const Handler& handler, const MessageArg& arg) {
    switch (handler.accepts) {
      case Accepts::Nothing: return true;
      case Accepts::Int: return std::holds_alternative<int>(arg);
      case Accepts::String: return std::holds_alternative<std::string>(arg);
    }
    return false;
  }

 private:
  template <class T>
  friend class MessageTableBuilder;
  std::unordered_map<std::string, Handler> handlers_;
};

template <class T>
class MessageTableBuilder {
 public:
  MessageTableBuilder& on(std::string_view name, void (T::*method)()) {
    return add(std::string(name), MessageTable::Accepts::Nothing,
               [method](Component& c, const MessageArg&) { (static_cast<T&>(c).*method)(); });
  }
  MessageTableBuilder& on(std::string_view name, void (T::*method)(int)) {
    return add(std::string(name), MessageTable::Accepts::Int,
               [method](Component& c, const MessageArg& a) { (static_cast<T&>(c).*method)(std::get<int>(a)); });
  }
  MessageTableBuilder& on(std::string_view name, void (T::*method)(const std::string&)) {
    return add(std::string(name), MessageTable::Accepts::String,
               [method](Component& c, const MessageArg& a) { (static_cast<T&>(c).*method)(std::get<std::string>(a)); });
  }
  MessageTable build() { return std::move(table_); }

 private:
  MessageTableBuilder& add(std::string name, MessageTable::Accepts accepts,
                           std::function<void(Component&, const MessageArg&)> call) {
    table_.handlers_[std::move(name)] = {accepts, std::move(call)};
    return *this;
  }
  MessageTable table_;
};

template <class T>
MessageTableBuilder<T> MessageTable::of() {
  return {};
}

}  // namespace engine
