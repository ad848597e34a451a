// A module and a runtime, faked for testing the interop library without Python: a services table
// over a real handle table and type table, managed exceptions recorded instead of raised, Python
// objects as plain C++ objects, and per-element callback tables over C++ vectors.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brevon_abi.hpp"

namespace fake_module {

using PyObj = brevon_abi::PyObj;

// Attaches the interop library to the fake runtime and module once; clears the recorded
// exception and released references.
void reset();

// The type of the last managed exception raised (empty when none), and clears it.
std::string take_exception();

// How often a Python object was released through the object API.
int released(const PyObj* object);

// How many buffer views the readers' caller released.
int views_released();

// A str or bytearray the fake builders made; its text or bytes.
std::u16string text_of(PyObj* object);
// The bytes of an object the bytes builder made, which is freed.
std::vector<uint8_t> take_bytes(PyObj* object);
PyObj* none();

// A Python list or sequence of records as the fake callbacks read it: its items, and an index at
// which the reader fails (-1 with no error).
struct Sequence {
    int32_t length = 0;
    int32_t fail_at = -1;
    std::vector<char> keeps;  // the keep references handed out, one per index
};

template <class Record>
struct Items : Sequence {
    explicit Items(std::vector<Record> records) : records(std::move(records)) {
        length = static_cast<int32_t>(this->records.size());
        keeps.resize(this->records.size());
    }
    PyObj* object() { return reinterpret_cast<PyObj*>(static_cast<Sequence*>(this)); }
    std::vector<Record> records;
};

// Installs the module's generic table (positional, as the registered callback slots say).
void install_generic_tables(const void* const* tables);

}  // namespace fake_module
