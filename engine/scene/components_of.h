#pragma once
#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

class Component;

// The components of one type that a scene keeps listed (Scene::componentsOf),
// seen as that type.
template <class T>
class ComponentsOf {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = T*;

    iterator() = default;
    explicit iterator(std::vector<Component*>::const_iterator at) : at_(at) {}
    // Every member was found to be a T when it was listed.
    T* operator*() const { return static_cast<T*>(*at_); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) { return iterator(at_++); }
    bool operator==(const iterator&) const = default;

   private:
    std::vector<Component*>::const_iterator at_;
  };

  explicit ComponentsOf(const std::vector<Component*>& members) : members_(&members) {}
  iterator begin() const { return iterator(members_->begin()); }
  iterator end() const { return iterator(members_->end()); }
  std::size_t size() const { return members_->size(); }
  bool empty() const { return members_->empty(); }

 private:
  const std::vector<Component*>* members_;
};

}  // namespace engine
