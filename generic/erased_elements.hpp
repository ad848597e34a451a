// The list-algorithm core once for every element of a kind: the core (list_core/list_core.hpp) is
// instantiated with ErasedElement and ErasedHost, which find what differs per element - how a
// value crosses and the entries of the element's hosts - in tables that the generic type object
// carries after its PyTypeObject. The generic types cannot be subclassed, so an object the core's
// slots and methods receive is always exactly of such a type.
//
// Per element remain the tables and their small stubs (make_element_table, make_host_table), each
// a cast and one call; the core's algorithms are compiled once per kind (generic_cores.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "brevon_abi.hpp"
#include "python.hpp"

namespace generic_kinds {

// Room for one element's In or Out, the largest of the element forms (a byte[] In holds a
// buffer view).
inline constexpr std::size_t kErasedValueSize = 128;

// How one element crosses (generic_elements.hpp), over untyped storage.
struct ElementTable {
    void (*make_in)(void* in);  // a fresh In
    void (*drop_in)(void* in);  // its destructor: releases what it holds
    bool (*convert)(PyObject* value, void* in);
    void (*make_out)(void* out);  // a value-initialised Out
    PyObject* (*to_python)(void* out);
    void (*discard)(void* out);
};

// The entries of the element's hosts that the core calls (list_core.hpp names them), on the
// wrapper and an element's In or Out storage. A kind leaves null what its core never calls.
struct HostTable {
    int32_t (*length)(PyObject* self);
    int32_t (*get_item)(PyObject* self, int32_t index, void* out);
    void (*get_item_nocheck)(PyObject* self, int32_t index, void* out);
    int32_t (*set_item)(PyObject* self, int32_t index, void* in);
    void (*set_item_nocheck)(PyObject* self, int32_t index, void* in);
    void (*add)(PyObject* self, void* in);
    void (*insert)(PyObject* self, int32_t index, void* in);
    int32_t (*remove)(PyObject* self, void* in);
    int32_t (*remove_at)(PyObject* self, int32_t index);
    int32_t (*pop)(PyObject* self, int32_t has_index, int32_t index, void* out);
    void (*clear)(PyObject* self);
    int32_t (*inplace_concat)(PyObject* self, const VariantArg* source);
    void (*inplace_repeat)(PyObject* self, int32_t count);
    int32_t (*set_items)(PyObject* self, const VariantArg* source, int32_t start, int32_t count,
                         int32_t step);
    void (*remove_items)(PyObject* self, int32_t start, int32_t count, int32_t step);
    void (*reverse)(PyObject* self);
    void (*sort)(PyObject* self, int32_t reverse);
    int32_t (*index_by)(PyObject* self, int32_t has_start, int32_t start, int32_t has_stop,
                        int32_t stop, void* in);
    int32_t (*count_of)(PyObject* self, void* in);
    int32_t (*contains)(PyObject* self, void* in);
    void (*ensure_capacity)(PyObject* self, int32_t count);
};

// A generic collection type: the type object, then the tables of its element.
struct GenericTypeObject {
    PyTypeObject type;
    const ElementTable* element;
    const HostTable* host;
};

// The tables of the type of `self`.
inline const GenericTypeObject& generic_type_of(PyObject* self) {
    return *reinterpret_cast<const GenericTypeObject*>(Py_TYPE(self));
}

// ---- The core's element and host ----------------------------------------------------------------

// Room for one value of an element, which keeps the element's table.
class ErasedStorage {
public:
    ErasedStorage(const ErasedStorage&) = delete;
    ErasedStorage& operator=(const ErasedStorage&) = delete;
    void* get() { return storage_; }
    const ElementTable& table() const { return table_; }

protected:
    explicit ErasedStorage(const ElementTable& table) : table_(table) {}
    ~ErasedStorage() = default;

private:
    const ElementTable& table_;
    alignas(std::max_align_t) unsigned char storage_[kErasedValueSize];
};

// An In, made and released through the table.
class ErasedIn : public ErasedStorage {
public:
    explicit ErasedIn(const ElementTable& table) : ErasedStorage(table) { table.make_in(get()); }
    ~ErasedIn() { table().drop_in(get()); }
};

// An Out, value-initialised; an unconverted one is discarded by whoever reads it (the core).
class ErasedOut : public ErasedStorage {
public:
    explicit ErasedOut(const ElementTable& table) : ErasedStorage(table) { table.make_out(get()); }
};

struct ErasedElement {
    using In = ErasedIn;
    using Out = ErasedOut;
    static In in_for(PyObject* self) { return In(*generic_type_of(self).element); }
    static Out out_for(PyObject* self) { return Out(*generic_type_of(self).element); }
    static bool convert(PyObject* value, In& in) { return in.table().convert(value, in.get()); }
    static PyObject* to_python(Out& out) { return out.table().to_python(out.get()); }
    static void discard(Out& out) { out.table().discard(out.get()); }
};

struct ErasedHost {
    using In = ErasedIn;
    using Out = ErasedOut;
    static const HostTable& of(PyObject* self) { return *generic_type_of(self).host; }

    static int32_t length(PyObject* self) { return of(self).length(self); }
    static int32_t get_item(PyObject* self, int32_t index, Out* out) {
        return of(self).get_item(self, index, out->get());
    }
    static void get_item_nocheck(PyObject* self, int32_t index, Out* out) {
        of(self).get_item_nocheck(self, index, out->get());
    }
    static int32_t set_item(PyObject* self, int32_t index, In& in) {
        return of(self).set_item(self, index, in.get());
    }
    static void set_item_nocheck(PyObject* self, int32_t index, In& in) {
        of(self).set_item_nocheck(self, index, in.get());
    }
    static void add(PyObject* self, In& in) { of(self).add(self, in.get()); }
    static void insert(PyObject* self, int32_t index, In& in) { of(self).insert(self, index, in.get()); }
    static int32_t remove(PyObject* self, In& in) { return of(self).remove(self, in.get()); }
    static int32_t remove_at(PyObject* self, int32_t index) { return of(self).remove_at(self, index); }
    static int32_t pop(PyObject* self, int32_t has_index, int32_t index, Out* out) {
        return of(self).pop(self, has_index, index, out->get());
    }
    static void clear(PyObject* self) { of(self).clear(self); }
    static int32_t inplace_concat(PyObject* self, const VariantArg* source) {
        return of(self).inplace_concat(self, source);
    }
    static void inplace_repeat(PyObject* self, int32_t count) { of(self).inplace_repeat(self, count); }
    static int32_t set_items(PyObject* self, const VariantArg* source, int32_t start, int32_t count,
                             int32_t step) {
        return of(self).set_items(self, source, start, count, step);
    }
    static void remove_items(PyObject* self, int32_t start, int32_t count, int32_t step) {
        of(self).remove_items(self, start, count, step);
    }
    static void reverse(PyObject* self) { of(self).reverse(self); }
    static void sort(PyObject* self, int32_t reverse) { of(self).sort(self, reverse); }
    static int32_t index_by(PyObject* self, int32_t has_start, int32_t start, int32_t has_stop,
                            int32_t stop, In& in) {
        return of(self).index_by(self, has_start, start, has_stop, stop, in.get());
    }
    static int32_t count_of(PyObject* self, In& in) { return of(self).count_of(self, in.get()); }
    static int32_t contains(PyObject* self, In& in) { return of(self).contains(self, in.get()); }
    static void ensure_capacity(PyObject* self, int32_t count) { of(self).ensure_capacity(self, count); }
};

// ---- An element's tables ------------------------------------------------------------------------

template <class Element>
inline constexpr ElementTable kElementTable = [] {
    using In = typename Element::In;
    using Out = typename Element::Out;
    static_assert(sizeof(In) <= kErasedValueSize && alignof(In) <= alignof(std::max_align_t));
    static_assert(sizeof(Out) <= kErasedValueSize && alignof(Out) <= alignof(std::max_align_t));
    static_assert(std::is_trivially_destructible_v<Out>, "an Out is released by discard alone");
    return ElementTable{
        [](void* in) { ::new (in) In{}; },
        [](void* in) { static_cast<In*>(in)->~In(); },
        [](PyObject* value, void* in) { return Element::convert(value, *static_cast<In*>(in)); },
        [](void* out) { ::new (out) Out{}; },
        [](void* out) { return Element::to_python(*static_cast<Out*>(out)); },
        [](void* out) { Element::discard(*static_cast<Out*>(out)); },
    };
}();

// The host table of a kind's host adapter `Ops` (generic_lists.hpp, list_core/array_host_ops.hpp)
// for the element: each entry the adapter offers and the kind's core (its Policy) calls, over the
// element's In and Out storage.
template <class Ops, class Element, class Policy>
inline constexpr HostTable kHostTable = [] {
    using In = typename Element::In;
    using Out = typename Element::Out;
    HostTable t{};
    t.length = Ops::length;
    if constexpr (requires { &Ops::get_item; }) {
        t.get_item = [](PyObject* s, int32_t i, void* out) { return Ops::get_item(s, i, static_cast<Out*>(out)); };
        t.get_item_nocheck = [](PyObject* s, int32_t i, void* out) {
            Ops::get_item_nocheck(s, i, static_cast<Out*>(out));
        };
        t.set_item = [](PyObject* s, int32_t i, void* in) { return Ops::set_item(s, i, *static_cast<In*>(in)); };
        t.set_item_nocheck = [](PyObject* s, int32_t i, void* in) {
            Ops::set_item_nocheck(s, i, *static_cast<In*>(in));
        };
        t.set_items = Ops::set_items;
        t.reverse = Ops::reverse;
        t.sort = Ops::sort;
        t.index_by = [](PyObject* s, int32_t hs, int32_t st, int32_t he, int32_t e, void* in) {
            return Ops::index_by(s, hs, st, he, e, *static_cast<In*>(in));
        };
    }
    if constexpr (requires { &Ops::add; }) {
        t.add = [](PyObject* s, void* in) { Ops::add(s, *static_cast<In*>(in)); };
        t.remove = [](PyObject* s, void* in) { return Ops::remove(s, *static_cast<In*>(in)); };
        t.clear = Ops::clear;
        t.inplace_concat = Ops::inplace_concat;
        t.inplace_repeat = Ops::inplace_repeat;
    }
    if constexpr (Policy::removable && requires { &Ops::insert; }) {
        t.insert = [](PyObject* s, int32_t i, void* in) { Ops::insert(s, i, *static_cast<In*>(in)); };
        t.remove_at = Ops::remove_at;
        t.pop = [](PyObject* s, int32_t h, int32_t i, void* out) {
            return Ops::pop(s, h, i, static_cast<Out*>(out));
        };
        t.remove_items = Ops::remove_items;
    }
    if constexpr (Policy::ensure_capacity) t.ensure_capacity = Ops::ensure_capacity;
    t.count_of = [](PyObject* s, void* in) { return Ops::count_of(s, *static_cast<In*>(in)); };
    t.contains = [](PyObject* s, void* in) { return Ops::contains(s, *static_cast<In*>(in)); };
    return t;
}();

}  // namespace generic_kinds
