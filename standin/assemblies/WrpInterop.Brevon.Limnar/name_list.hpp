// Names in the order they were added, each once, with an index by name kept in step with them, so
// that a call repeated by Python code finds a name without walking the list. The index holds the
// names' positions and hashes and compares through the list, so each name is stored once.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "growth.hpp"

namespace limnar_standin {

class NameList {
public:
    NameList() : index_(0, Hash{this}, Equal{this}) {}
    // The index refers to its own list.
    NameList(const NameList&) = delete;
    NameList& operator=(const NameList&) = delete;

    std::size_t size() const { return names_.size(); }
    const std::u16string& operator[](std::size_t position) const { return names_[position]; }
    const std::vector<std::u16string>& names() const { return names_; }

    std::optional<std::size_t> find(std::u16string_view name) const {
        const auto found = index_.find(name);
        return found != index_.end() ? std::optional<std::size_t>(*found) : std::nullopt;
    }

    // Appends a name that the list does not hold; false after raising OutOfMemoryException when
    // the list has no room. An allocation that fails (std::bad_alloc, for the entry's guard)
    // leaves the list and its index as they were.
    bool add(std::u16string name) {
        if (!si::interop::room_for(names_, names_.size() + 1)) return false;
        names_.push_back(std::move(name));
        try {
            index_.insert(names_.size() - 1);
        } catch (...) {
            names_.pop_back();
            throw;
        }
        return true;
    }

private:
    // A position stands for the name at it, so that the index is searched by a name.
    struct Hash {
        using is_transparent = void;
        const NameList* list;
        std::size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>()(name); }
        std::size_t operator()(std::size_t position) const { return (*this)(list->names_[position]); }
    };
    struct Equal {
        using is_transparent = void;
        const NameList* list;
        std::u16string_view name(std::size_t position) const { return list->names_[position]; }
        std::u16string_view name(std::u16string_view name) const { return name; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const { return name(a) == name(b); }
    };

    std::vector<std::u16string> names_;
    std::unordered_set<std::size_t, Hash, Equal> index_;
};

}  // namespace limnar_standin
