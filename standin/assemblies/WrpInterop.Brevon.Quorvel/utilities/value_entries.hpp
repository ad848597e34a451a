// What the hand-written entries of the utilities values share: the managed wrapper types, and the
// steps of an entry that reads its receiver or argument values and answers a new value or a number.
#pragma once

#include "trace.hpp"
#include "boxed_values.hpp"

namespace quorvel_standin {

// A new value of `shape` made by `f` from nothing; null when the call is made to fail.
template <class F>
void* made(const char* wrapper, const char* entry, const Shape& shape, F f) {
    return si::interop::call_fails(wrapper, entry) ? nullptr : make(shape, f());
}

// A new value of `result` made by `f` from the values of a receiver or argument of `from`.
template <class Source, class F>
void* derived(const char* wrapper, const char* entry, Source source, const Shape& from,
              const Shape& result, F f) {
    Values v{};
    if (si::interop::call_fails(wrapper, entry) || !read(source, from, &v)) return nullptr;
    return make(result, f(v));
}

// A new value made by `f` from the values of two sources (receiver or arguments).
template <class A, class B, class F>
void* combined(const char* wrapper, const char* entry, A a, const Shape& a_shape, B b,
               const Shape& b_shape, const Shape& result, F f) {
    Values x{}, y{};
    if (si::interop::call_fails(wrapper, entry) || !read(a, a_shape, &x) || !read(b, b_shape, &y)) {
        return nullptr;
    }
    return make(result, f(x, y));
}

// A number computed by `f` from the values of one or two sources; 0 after raising.
template <class Source, class F>
auto measured(const char* wrapper, const char* entry, Source source, const Shape& shape, F f)
    -> decltype(f(Values{})) {
    Values v{};
    if (si::interop::call_fails(wrapper, entry) || !read(source, shape, &v)) return {};
    return f(v);
}

template <class A, class B, class F>
auto compared(const char* wrapper, const char* entry, A a, B b, const Shape& shape, F f)
    -> decltype(f(Values{}, Values{})) {
    Values x{}, y{};
    if (si::interop::call_fails(wrapper, entry) || !read(a, shape, &x) || !read(b, shape, &y)) return {};
    return f(x, y);
}

// Replaces the first `count` components of a receiver; other components keep their values.
template <std::size_t N>
void assign(const char* wrapper, const char* entry, void* handle, const Shape& shape,
            const std::array<double, N>& values) {
    Values v{};
    if (si::interop::call_fails(wrapper, entry) || !read(handle, shape, &v)) return;
    for (std::size_t i = 0; i < N; ++i) v[i] = values[i];
    write(handle, shape, v);
}

}  // namespace quorvel_standin
