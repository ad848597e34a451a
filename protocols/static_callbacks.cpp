#include "static_callbacks.hpp"

#include "protocol_callbacks.hpp"
#include "value_callbacks.hpp"

namespace {

// The order is the contract with the managed side, which calls each table by its position.
const void* const g_static_callbacks[] = {
    &m_py_read_callbacks,
    &m_py_write_callbacks,
    &m_py_buffer_callbacks,
    &m_py_tpo_api_callbacks,
    &m_py_iter_callbacks,
    &m_py_ucol_callbacks,
    &m_py_olist_callbacks,
    &m_py_oseq_callbacks,
    &m_py_rawio_callbacks,
    nullptr,
};
static_assert(sizeof(g_static_callbacks) / sizeof(g_static_callbacks[0]) == kStaticTableCount + 1,
              "nine tables and the null entry");

}  // namespace

const void* const* get_all_py_wrapper_callbacks() { return g_static_callbacks; }
