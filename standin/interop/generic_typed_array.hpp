// The managed arrays and lists of the generic adapters: a single-dimension array, or a growable
// generic List, of one element type that keeps its items typed (a TypedArray<Item> of the element
// form's Item), and the enumerator over either. They cross between assemblies as handles like every
// object, so they are recognised by facet and by their element type's name and item kind, never by
// C++ type identity: two forms with the same Item and element type (a hand-written one and a
// generated one, say) share them. A list counts its changes; an enumerator made before a change
// fails at its next step, as the managed List's does.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "brevon_abi.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "standin/object.hpp"

namespace si::generic_adapters {

// How objects join a list: added last as new items, inserted as new items at a position, or
// stored over items it has.
enum class JoinBy { adding, inserting, storing };

class TypedArrayBase : public Object {
public:
    static constexpr Facet kFacet = Facet::typed_array;

    // `type_name` names a collection class of its own that keeps its items so; by default the
    // array's or List's name.
    TypedArrayBase(std::string element_type, const char* item_kind, bool growable,
                   std::string type_name = {})
        : Object(!type_name.empty() ? std::move(type_name)
                 : growable         ? "System.Collections.Generic.List`1[" + element_type + "]"
                                    : element_type + "[]"),
          element_type_(std::move(element_type)),
          item_kind_(item_kind),
          growable_(growable) {}

    // The managed element type's full name, e.g. "System.Int32".
    const std::string& element_type() const { return element_type_; }
    // Whether the items are of the C++ type whose type name is `item_kind`.
    bool holds(const char* item_kind) const {
        // The same name is usually the same pointer (one library names the type once).
        return item_kind_ == item_kind || std::strcmp(item_kind_, item_kind) == 0;
    }
    virtual std::size_t size() const = 0;
    // The items the storage holds room for (for the tests' count of reallocations).
    virtual std::size_t capacity() const = 0;
    // A generic List (items added and removed) rather than an array.
    bool growable() const { return growable_; }
    // The number of changes made to a list, which its enumerators compare.
    uint64_t version() const { return version_; }
    void changed() { ++version_; }

    // Dispose() calls on the enumerators made from this array (for the tests).
    int64_t disposals() const { return disposals_.load(std::memory_order_relaxed); }
    void count_disposal() { disposals_.fetch_add(1, std::memory_order_relaxed); }

    const void* facet(Facet facet) const override { return facet == kFacet ? this : nullptr; }

    // A list of objects that belong to an owner (a node's children) is asked before objects join
    // it, by adding them or by storing them over items: false, after raising a managed exception,
    // refuses them and the change is not made. `joined` follows every change that was admitted,
    // once it is done.
    virtual bool admit(const Ref<>* joining, std::size_t count, JoinBy how) {
        (void)joining, (void)count, (void)how;
        return true;
    }
    virtual void joined() {}
    // Stores an admitted object at `index` of such a list: true when the list made the store
    // itself (one that it holds already changes places with the item there, so a store never
    // changes its length); false for any other list, where the caller assigns the item.
    virtual bool store(std::size_t index, Ref<>& object) {
        (void)index, (void)object;
        return false;
    }
    // An object was taken out of the list at `position`, once that change was counted.
    virtual void left(const Object* object, std::size_t position) { (void)object, (void)position; }

private:
    std::string element_type_;
    const char* item_kind_;
    bool growable_;
    uint64_t version_ = 0;
    std::atomic<int64_t> disposals_{0};
};

template <class Item>
const char* item_kind() {
    return typeid(Item).name();
}

template <class Item>
class TypedArray : public TypedArrayBase {
public:
    TypedArray(std::string element_type, std::vector<Item> items, bool growable = false,
               std::string type_name = {})
        : TypedArrayBase(std::move(element_type), item_kind<Item>(), growable, std::move(type_name)),
          items(std::move(items)) {}
    std::size_t size() const override { return items.size(); }
    std::size_t capacity() const override { return items.capacity(); }

    std::vector<Item> items;  // an array's length never changes
};

// "System.SZGenericArrayEnumerator`1[<element type>]" (an array's) or
// "System.Collections.Generic.List`1+Enumerator[<element type>]" (a list's): walks its source by
// position; past the end (and once disposed) it stays there.
class TypedEnumerator final : public Object {
public:
    static constexpr Facet kFacet = Facet::typed_enumerator;

    explicit TypedEnumerator(Ref<TypedArrayBase> source);

    TypedArrayBase& source() const { return *source_; }
    // 1 with the position of the next item, 0 past the end, -1 after raising
    // InvalidOperationException when its list changed since the enumerator was made.
    int advance(std::size_t* position);
    void dispose() override;

    const void* facet(Facet facet) const override { return facet == kFacet ? this : nullptr; }

private:
    Ref<TypedArrayBase> source_;
    uint64_t version_;
    std::size_t position_ = 0;
    bool disposed_ = false;
};

// ---- Typed arrays of an element ----------------------------------------------------------------

// What the typed storage and the item readers know of an instantiation's element, at run time: its
// id (which names the module's callbacks of the element), its managed type's full name and whether
// its arrays are covariant. The operations on typed arrays are compiled once per item type and
// take the element so.
struct Element {
    const char* id;    // eight upper-case hex digits
    const char* type;  // e.g. "System.Int32"
    bool covariant;    // stores into arrays of derived element types are checked by the type table
};

// Whether an array of the array's element type may stand where an array of `wanted` is expected:
// the same element type or, when covariant, one the type table makes assignable to it.
bool element_type_fits(const TypedArrayBase& array, const char* wanted, bool covariant);

// What a typed sequence of a form must be: an array, a list, or either.
enum class Sequence { array, list, any };

// The object as a sequence of that shape of the element, holding items of the C++ type named
// `kind` (item_kind), or null. Inline: an enumerator checks its source at every step.
inline TypedArrayBase* find_sequence(Object* object, const char* kind, Sequence shape,
                                     const Element& element) {
    auto* array = facet_cast<TypedArrayBase>(object);
    if (array == nullptr || !array->holds(kind) ||
        (shape != Sequence::any && array->growable() != (shape == Sequence::list)) ||
        !element_type_fits(*array, element.type, element.covariant)) {
        return nullptr;
    }
    return array;
}

// The sequence of that shape behind a handle (kept alive by *keep), or null after raising
// InvalidCastException. With `sources`, an item source (below) stands for the sequence it keeps.
TypedArrayBase* sequence_behind(void* handle, Ref<>* keep, const char* kind, Sequence shape,
                                const Element& element, bool sources);

template <class Item, Sequence Shape = Sequence::array>
TypedArray<Item>* sequence_of(Object* object, const Element& element) {
    return static_cast<TypedArray<Item>*>(find_sequence(object, item_kind<Item>(), Shape, element));
}

template <class Item, Sequence Shape = Sequence::array, bool sources = false>
TypedArray<Item>* sequence_at(void* handle, Ref<>* keep, const Element& element) {
    return static_cast<TypedArray<Item>*>(
        sequence_behind(handle, keep, item_kind<Item>(), Shape, element, sources));
}

// A new array (or growable List) of the element holding the items, as a new handle.
template <class Item>
void* new_sequence(const Element& element, std::vector<Item> items, bool growable = false) {
    return interop::new_handle(make_object<TypedArray<Item>>(element.type, std::move(items), growable));
}

// ---- Typed arrays of a form ------------------------------------------------------------------
// Form: an element form (generic_forms.hpp) with the instantiation's kId and kElementType.

template <class Form>
using ArrayOf = TypedArray<typename Form::Item>;

// Whether a form's values may be stored into arrays of element types derived from its own (the
// array covariance of reference elements).
template <class Form>
constexpr bool is_covariant() {
    if constexpr (requires { Form::kCovariant; }) {
        return Form::kCovariant;
    } else {
        return false;
    }
}

template <class Form>
inline constexpr Element kElementOf = {Form::kId, Form::kElementType, is_covariant<Form>()};

// The object as a sequence of the form's elements of that shape, or null.
template <class Form, Sequence Shape = Sequence::array>
ArrayOf<Form>* typed_sequence_of(Object* object) {
    return sequence_of<typename Form::Item, Shape>(object, kElementOf<Form>);
}

// The object as an array of the form's elements, or null.
template <class Form>
ArrayOf<Form>* typed_array_of(Object* object) {
    return typed_sequence_of<Form, Sequence::array>(object);
}

// InvalidCastException "Unable to cast object of type ... to type ...".
void raise_invalid_cast(const Object& object, const char* type);

// An object that is no sequence itself but enumerates one that it keeps (a material its texture
// slots): the generic enumerable of the sequence's element walks that sequence.
class ItemSource {
public:
    static constexpr Facet kFacet = Facet::item_source;
    // The kept sequence (made on first use).
    virtual Ref<> enumerated_items() = 0;

protected:
    ~ItemSource() = default;
};

// The sequence of that shape behind a handle (kept alive by *keep), or null after raising.
// With `sources`, an item source stands for the sequence it keeps.
template <class Form, Sequence Shape = Sequence::array, bool sources = false>
ArrayOf<Form>* array_of(void* handle, Ref<>* keep) {
    return sequence_at<typename Form::Item, Shape, sources>(handle, keep, kElementOf<Form>);
}

// A new array of the form's elements holding the items, as a new handle.
template <class Form>
void* new_array(std::vector<typename Form::Item> items) {
    return new_sequence(kElementOf<Form>, std::move(items));
}

// A new generic List of the form's elements holding the items, as a new handle.
template <class Form>
void* new_list(std::vector<typename Form::Item> items) {
    return new_sequence(kElementOf<Form>, std::move(items), /*growable=*/true);
}

}  // namespace si::generic_adapters
