#include "static_callbacks.hpp"

#include "value_callbacks.hpp"

namespace {

const void* const g_static_callbacks[] = {
    &m_py_read_callbacks,
    &m_py_write_callbacks,
    &m_py_buffer_callbacks,
    &m_py_tpo_api_callbacks,
    nullptr,
};

}  // namespace

const void* const* get_all_py_wrapper_callbacks() { return g_static_callbacks; }
