// The managed object model shared by the runtime and every interop assembly.
//
// An object is a C++ object with a virtual destructor, its full managed type name and a reference
// count. Handles (see services.hpp) each hold one reference. Objects made by one assembly are used
// by others (one handle space per process), so this header is all inline and nothing here relies on
// RTTI across libraries: a caller reaches a specialised object through `facet_cast`, which asks the
// object's own vtable, never through dynamic_cast. Assemblies are never unloaded, so the vtables of
// their objects stay valid for the life of the process.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "standin/text.hpp"

namespace si {

// The specialised views an object can offer. Add a value for each new kind of object that other
// code must recognise (collections, streams, ...), with `static constexpr Facet kFacet` in its class.
enum class Facet : uint32_t {
    type_object = 1,
    generic_object = 2,
    memory_stream = 3,
    enumerable = 4,
    enumerator = 5,
    typed_array = 6,       // an array of one element type (interop/generic_typed_array.hpp)
    typed_enumerator = 7,  // an enumerator over such an array
    raster = 8,            // a bitmap's pixels (the drawing assembly's images)
    path = 9,              // a graphics path's points and point types (the drawing assembly's)
    bytes = 10,            // bytes kept in a generic object's store (interop/generic_blobs.cpp)
    file_store = 11,       // the files of a 3D file system (the 3D assembly's)
    item_source = 12,      // an object that enumerates a sequence it keeps (a 3D material's slots)
    texture = 13,          // a render texture's pixels (the 3D assembly's render namespace)
    render_target = 14,    // a render texture or window with its viewports (the same)
    region = 15,           // a drawing region's extent (the drawing assembly's regions)
};

class Object {
public:
    explicit Object(std::string type_name) : type_name_(std::move(type_name)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The full managed type name, e.g. "System.Object".
    const std::string& type_name() const { return type_name_; }

    // The managed ToString(): the full type name unless a class says otherwise.
    virtual std::u16string to_string() const { return utf16_from_utf8(type_name_); }
    // The managed GetHashCode(): object identity unless a class says otherwise.
    virtual int32_t hash() const { return identity_hash(this); }
    // The managed Equals(): identity unless a class says otherwise.
    virtual bool equals(const Object& other) const { return this == &other; }
    // The managed default comparison (IComparable.CompareTo), which sorts follow: -1, 0 or 1 in
    // *order. False when the class has none, or none with `other`'s class: such objects cannot be
    // sorted (the sort raises), as with every class that implements no comparison.
    virtual bool compare_to(const Object& other, int* order) const {
        (void)other;
        (void)order;
        return false;
    }
    // The managed Dispose(); most objects hold nothing to release.
    virtual void dispose() {}
    // This object seen as the class of `facet`, or null when it is not one.
    virtual const void* facet(Facet) const { return nullptr; }

    // Reference counting: a new object starts with one reference, owned by whoever made it. The
    // last release deletes the object, and with it every object that only it kept, before it
    // returns (see `destroy`).
    void add_ref() const noexcept { refs_.fetch_add(1, std::memory_order_relaxed); }
    void release() const noexcept {
        if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) destroy(this);
    }

    static int32_t identity_hash(const void* address) {
        auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(address));
        v ^= v >> 33;
        v *= 0xff51afd7ed558ccdULL;
        v ^= v >> 33;
        return static_cast<int32_t>(static_cast<uint32_t>(v));
    }

private:
    // The objects of this thread whose last reference went while another object was being
    // deleted, each waiting for its own deletion (linked through `next_pending_`).
    struct PendingDeletes {
        const Object* first = nullptr;
        bool draining = false;  // a `destroy` further up this thread's stack deletes them
    };

    // Trivially destructible and constant-initialised: no thread-exit destructor, no allocation.
    static PendingDeletes& pending_deletes() noexcept {
        static constinit thread_local PendingDeletes pending;
        return pending;
    }

    // Deletes an object whose last reference went. A destructor releases what the object held,
    // which may delete the next object of a chain, whose destructor releases the next, and so on:
    // a chain that Python code made as long as it likes would overflow the stack. So, as CPython's
    // own deallocator does for deep containers, a release that reaches zero while this thread is
    // already deleting only queues the object; the outermost one deletes the queue in a loop
    // before it returns, so whoever released the last outside reference still finds the whole
    // graph gone when the call comes back (live-handle counts included). Only a destructor sees a
    // difference: what it releases goes after it returns, not during it, so no destructor may
    // count on the objects it lets go being deleted by then. None here does: each object that a
    // record of live objects lists takes itself out in its own destructor, and what one object
    // clears when another goes (a deformer list's geometry) is read by no destructor.
    //
    // This header is inline and each library is built with hidden symbols, so each library has
    // its own copy of the queue; a release compiled into one library does not see another's
    // `draining`. The depth stays bounded all the same: a nested loop starts only when a
    // destructor of an object being deleted by one library's loop releases through code of a
    // library whose loop is not yet on the stack, so there is at most one loop per library on a
    // thread's stack, each with one destructor in progress.
    static void destroy(const Object* object) noexcept {
        PendingDeletes& pending = pending_deletes();
        object->next_pending_ = pending.first;
        pending.first = object;
        if (pending.draining) return;
        pending.draining = true;
        while (const Object* next = pending.first) {
            pending.first = next->next_pending_;
            delete next;
        }
        pending.draining = false;
    }

    mutable std::atomic<int32_t> refs_{1};
    mutable const Object* next_pending_ = nullptr;  // while queued in `pending_deletes`
    std::string type_name_;
};

template <class T>
const T* facet_cast(const Object* object) {
    return object != nullptr ? static_cast<const T*>(object->facet(T::kFacet)) : nullptr;
}

template <class T>
T* facet_cast(Object* object) {
    return const_cast<T*>(facet_cast<T>(static_cast<const Object*>(object)));
}

// An owning reference to an object (one count).
template <class T = Object>
class Ref {
public:
    Ref() noexcept = default;
    // Takes over a reference the caller owns.
    static Ref adopt(T* object) noexcept {
        Ref ref;
        ref.object_ = object;
        return ref;
    }
    // Adds a reference of its own.
    static Ref share(T* object) noexcept {
        if (object != nullptr) object->add_ref();
        return adopt(object);
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(Ref<U> other) noexcept : object_(other.detach()) {}
    Ref(const Ref& other) noexcept : object_(other.object_) {
        if (object_ != nullptr) object_->add_ref();
    }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref() {
        if (object_ != nullptr) object_->release();
    }

    T* get() const noexcept { return object_; }
    T* operator->() const noexcept { return object_; }
    T& operator*() const noexcept { return *object_; }
    explicit operator bool() const noexcept { return object_ != nullptr; }
    // Gives up the reference without releasing it.
    T* detach() noexcept { return std::exchange(object_, nullptr); }

private:
    T* object_ = nullptr;
};

template <class T, class... Args>
Ref<T> make_object(Args&&... args) {
    return Ref<T>::adopt(new T(std::forward<Args>(args)...));
}

}  // namespace si
