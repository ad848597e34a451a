// "Brevon.Tamblo.Testing.PyConsumers": managed code that reads and changes Python objects lent to
// it as themselves, through the module's protocol tables only, the way the real managed side does:
// a failed callback becomes a managed exception whose message is the Python error's text.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "builders.hpp"
#include "echo.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "protocol_tables.hpp"
#include "python_tables.hpp"
#include "standin/text.hpp"
#include "stream_lab.hpp"
#include "stream_lab_entries.hpp"
#include "trace.hpp"

namespace probe {
namespace {

using brevon_abi::PyObj;
using si::interop::call_fails;

// Failed stream callbacks surface as the IO exception, failed collection callbacks as the
// invalid-operation one.
constexpr const char* kInvalidOperation = "System.InvalidOperationException";
constexpr const char* kIOException = "System.IO.IOException";

// The enum value indexes kMethodNames, so both must keep the same order; the static_assert beside
// them compares only their sizes. On true, an entry returns its failure value before it looks at
// its arguments.
bool entry_fails(py_consumers::Entry entry) {
    return call_fails(py_consumers::kType, py_consumers::kMethodNames[entry]);
}

// The Python object a record lends as itself (kind 2, or 3 for another sequence); null after
// raising.
PyObj* lent(const VariantArg* record) {
    // The pointer handed back is borrowed: no reference is taken here, so callers must not release
    // it.
    if (record == nullptr || (record->kind != 2 && record->kind != 3) || record->value == nullptr) {
        si::interop::raise("System.ArgumentException", "expected a Python object lent as itself");
        return nullptr;
    }
    return static_cast<PyObj*>(record->value);
}

// The value a record describes, rebuilt as a new Python object.
PyObj* copy_of(const VariantArg& record) {
    // echo_object gets the address of a local record, so the caller's const record is not altered
    // through it. The copy is shallow: pointers inside it still refer to the caller's data, which
    // must stay alive during the call.
    VariantArg copy = record;
    return echo_object(&copy);
}

// Clearing the vector afterwards keeps a second call from releasing the same references again.
// Null elements are allowed, because release skips them.
void release_all(std::vector<PyObj*>& objects) {
    for (PyObj* object : objects) release(object);
    objects.clear();
}

// A new list holding the objects (their references taken over in every outcome), made as a fast
// list; null with the error pending.
PyObj* new_list(std::vector<PyObj*>& objects) {
    const PyUcolCallbacks* ucol = ucol_callbacks();
    const PyOlistCallbacks* olist = olist_callbacks();
    if (ucol == nullptr || olist == nullptr) {
        release_all(objects);
        return nullptr;
    }
    int32_t count = 0;
    // create_fast_list takes an Int32 count, so the size is converted before any list is made.
    if (!si::interop::int32_length(objects.size(), &count)) {
        release_all(objects);
        return nullptr;
    }
    PyObj* list = nullptr;
    PyObj** items = ucol->create_fast_list(count, &list);
    // Success is judged by the list and not by the items pointer, which serves only to fill the
    // slots.
    if (list == nullptr) {
        release_all(objects);
        raise_python_failure(kInvalidOperation, "create_fast_list");
        return nullptr;
    }
    // Each slot takes over the reference it is given. The clear() after the loop therefore drops
    // the pointers without releasing them; calling release_all there would give up references that
    // the list now owns.
    for (int32_t i = 0; i < count; ++i) olist->set_fast_item(items, i, objects[static_cast<std::size_t>(i)]);
    objects.clear();
    return list;
}

// ---- Streams -----------------------------------------------------------------------------------

PyObj* read_stream(const VariantArg* stream, int32_t chunk) {
    if (entry_fails(py_consumers::kReadStream)) return nullptr;
    PyObj* object = lent(stream);
    const PyRawIoCallbacks* rawio = object != nullptr ? rawio_callbacks() : nullptr;
    if (rawio == nullptr) return nullptr;
    // At least one byte is allocated, so that data() points at real storage even for a chunk of 0
    // or less. The callback still receives the chunk as the caller gave it.
    std::vector<uint8_t> buffer(static_cast<std::size_t>(std::max(chunk, 1)));
    std::vector<uint8_t> data;
    for (;;) {
        // A short read is no end: only the bytes delivered are appended and the loop goes on until
        // a read answers 0. Ten bytes with a chunk of 4 can arrive as 4, 4 and 2, followed by the
        // 0 that ends the loop.
        const int32_t read = rawio->read(object, buffer.data(), chunk);
        if (read < 0) {
            raise_python_failure(kIOException, "read");
            return nullptr;
        }
        if (read == 0) break;
        data.insert(data.end(), buffer.begin(), buffer.begin() + read);
    }
    int32_t length = 0;
    return si::interop::int32_length(data.size(), &length) ? py_bytes(data.data(), length) : nullptr;
}

int64_t write_stream(const VariantArg* stream, const PyBytesArg* data, int32_t chunk) {
    if (entry_fails(py_consumers::kWriteStream)) return -1;
    PyObj* object = lent(stream);
    const PyRawIoCallbacks* rawio = object != nullptr ? rawio_callbacks() : nullptr;
    if (rawio == nullptr) return -1;
    const auto* bytes = data != nullptr ? static_cast<const uint8_t*>(data->data) : nullptr;
    // Null data or a length of 0 or less counts as nothing to write: the loop is skipped, the
    // stream is still flushed and the answer is 0.
    const int64_t length = data != nullptr && data->length > 0 ? data->length : 0;
    int64_t written = 0;
    while (written < length) {
        // The minimum is taken in 64 bits and never exceeds chunk, so narrowing it to Int32 loses
        // nothing. With 10 bytes and a chunk of 4, fully accepted writes carry 4, 4 and 2 bytes.
        const auto count = static_cast<int32_t>(std::min<int64_t>(chunk, length - written));
        const int32_t accepted = rawio->write(object, bytes + written, count);
        if (accepted < 0) {
            raise_python_failure(kIOException, "write");
            return -1;
        }
        // Without this check a stream that accepts nothing would keep the loop running forever,
        // since written would not advance.
        if (accepted == 0) {
            si::interop::raise(kIOException, "the Python stream accepted no bytes");
            return -1;
        }
        // A partial write is allowed: the next round starts at the first byte not yet accepted. If
        // 3 of 4 bytes are taken, it continues at offset 3.
        written += accepted;
    }
    // A failed flush makes the whole call fail with -1, although the stream has accepted every
    // byte by then.
    if (rawio->flush(object) < 0) {
        raise_python_failure(kIOException, "flush");
        return -1;
    }
    return written;
}

// ---- Collections -------------------------------------------------------------------------------

// The items of a list (read by index through the list table) or of another sequence (through the
// sequence table), copied.
PyObj* collect_indexed(const VariantArg* source, bool sequence) {
    PyObj* object = lent(source);
    if (object == nullptr) return nullptr;
    const PyUcolCallbacks* ucol = ucol_callbacks();
    const PyOlistCallbacks* olist = olist_callbacks();
    const PyOseqCallbacks* oseq = oseq_callbacks();
    // All three tables must be present, even though a single run reads through only one of olist
    // and oseq; new_list needs ucol and olist in either case.
    if (ucol == nullptr || olist == nullptr || oseq == nullptr) return nullptr;
    const int32_t count = sequence ? ucol->sequence_length(object) : ucol->list_length(object);
    if (count < 0) {
        raise_python_failure(kInvalidOperation, "length");
        return nullptr;
    }
    std::vector<PyObj*> copies;
    copies.reserve(static_cast<std::size_t>(count));
    // The count is read once before the loop, so items appended to the source while it is being
    // copied are not visited.
    for (int32_t i = 0; i < count; ++i) {
        VariantArg value{};
        const int32_t code =
            sequence ? oseq->get_item(object, i, &value) : olist->get_item(object, i, &value);
        // There are two ways to end up without a copy. A non-zero code means get_item failed, and
        // its Python error is converted below; code 0 with a null copy means the rebuilding
        // failed, and null is returned without raising a second time here.
        PyObj* copy = code == 0 ? copy_of(value) : nullptr;
        if (copy == nullptr) {
            release_all(copies);
            if (code != 0) raise_python_failure(kInvalidOperation, "get_item");
            return nullptr;
        }
        copies.push_back(copy);
    }
    return new_list(copies);
}

PyObj* copy_list(const VariantArg* list) {
    if (entry_fails(py_consumers::kCopyList)) return nullptr;
    return collect_indexed(list, false);
}

PyObj* copy_sequence(const VariantArg* sequence) {
    if (entry_fails(py_consumers::kCopySequence)) return nullptr;
    return collect_indexed(sequence, true);
}

// Steps the iterator to its end; every item is released through the object API once copied.
PyObj* drain_iterator(PyObj* iterator) {
    const PyIterCallbacks* iter = iter_callbacks();
    if (iter == nullptr) return nullptr;
    std::vector<PyObj*> copies;
    for (;;) {
        PyObj* item = nullptr;
        VariantArg value{};
        // The code has three meanings: 0 delivers an item, 1 is the normal end, and any other
        // value is a failure. The loop has no limit of its own, so an endless iterator is never
        // fully drained.
        const int32_t code = iter->next(iterator, &item, &value);
        if (code == 1) break;
        PyObj* copy = code == 0 ? copy_of(value) : nullptr;
        // The copy has to come first, because the record may describe the item itself. This line
        // also runs after a failed step, where item may still be null.
        release(item);
        if (copy == nullptr) {
            release_all(copies);
            if (code != 0) raise_python_failure(kInvalidOperation, "next");
            return nullptr;
        }
        copies.push_back(copy);
    }
    return new_list(copies);
}

PyObj* drain(const VariantArg* iterator) {
    if (entry_fails(py_consumers::kDrain)) return nullptr;
    // The iterator is only lent, so it is not released here, unlike the one that enumerate obtains
    // itself.
    PyObj* object = lent(iterator);
    return object != nullptr ? drain_iterator(object) : nullptr;
}

PyObj* enumerate(const VariantArg* iterable) {
    if (entry_fails(py_consumers::kEnumerate)) return nullptr;
    PyObj* object = lent(iterable);
    const PyUcolCallbacks* ucol = object != nullptr ? ucol_callbacks() : nullptr;
    if (ucol == nullptr) return nullptr;
    PyObj* iterator = ucol->get_enumerator(object);
    if (iterator == nullptr) {
        raise_python_failure(kInvalidOperation, "get_enumerator");
        return nullptr;
    }
    // The result is held in a local so that the iterator, a reference owned here, is released
    // whether draining succeeded or failed.
    PyObj* items = drain_iterator(iterator);
    release(iterator);
    return items;
}

// ---- One entry at a time -----------------------------------------------------------------------

// What one table entry answered: its result and what it produced (a new reference, or null).
struct Outcome {
    // The defaults matter: an entry that returns nothing, such as the raw stream's close, reports
    // 0, and a null detail becomes None in the answer.
    int64_t code = 0;
    PyObj* detail = nullptr;
};

// The bytes a raw write sends: a repeating pattern of letters.
std::vector<uint8_t> pattern(int64_t count) {
    std::vector<uint8_t> bytes(static_cast<std::size_t>(std::max<int64_t>(count, 0)));
    // Index 0 gives 'a', 25 gives 'z' and 26 starts again at 'a', so 28 bytes end in "zab". A
    // negative count was raised to 0 above and gives an empty buffer.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>('a' + i % 26);
    return bytes;
}

// [count, the units as a str] of a UTF-16 loan; the owner is released once copied.
PyObj* loan_detail(int32_t count, const char16_t* units, PyObj* owner) {
    // The units belong to the owner, so the str must be built before the owner is released. The
    // owner is released on every path; when the write table is missing, parts stays empty and the
    // size test below answers null.
    const PyWriteCallbacks* write = write_callbacks();
    std::vector<PyObj*> parts;
    if (write != nullptr) {
        parts.push_back(write->write_long(count));
        parts.push_back(si::interop::new_py_str(std::u16string_view(units, count)));
    }
    release(owner);
    if (parts.size() != 2 || parts[0] == nullptr || parts[1] == nullptr) {
        release_all(parts);
        return nullptr;
    }
    return new_list(parts);
}

// As in the other run functions, true says only that the entry was run; whether it succeeded is
// shown by out.code. The end of the iteration, code 1, leaves detail null.
bool run_iter(std::string_view entry, PyObj* target, Outcome& out) {
    const PyIterCallbacks* iter = iter_callbacks();
    if (iter == nullptr || entry != "next") return false;
    PyObj* item = nullptr;
    VariantArg value{};
    out.code = iter->next(target, &item, &value);
    if (out.code == 0) out.detail = copy_of(value);
    release(item);
    return true;
}

bool run_ucol(std::string_view entry, PyObj* target, int64_t a, Outcome& out) {
    const PyUcolCallbacks* ucol = ucol_callbacks();
    const PyOlistCallbacks* olist = olist_callbacks();
    const PyWriteCallbacks* write = write_callbacks();
    if (ucol == nullptr || olist == nullptr || write == nullptr) return false;
    if (entry == "list_length") {
        out.code = ucol->list_length(target);
    } else if (entry == "list_longlength") {
        out.code = ucol->list_longlength(target);
    } else if (entry == "remove_at") {
        out.code = ucol->remove_at(target, static_cast<int32_t>(a));
    } else if (entry == "clear") {
        out.code = ucol->clear(target);
    } else if (entry == "sequence_length") {
        out.code = ucol->sequence_length(target);
    } else if (entry == "sequence_longlength") {
        out.code = ucol->sequence_longlength(target);
    } else if (entry == "object_length") {
        out.code = ucol->object_length(target);
    } else if (entry == "get_enumerator") {
        // This entry answers a pointer instead of a code, so a code is derived from it: 0 for an
        // object, -1 for null. The new reference moves into detail.
        out.detail = ucol->get_enumerator(target);
        out.code = out.detail != nullptr ? 0 : -1;
    } else if (entry == "create_fast_list" || entry == "create_fast_longlist") {
        // Filled with 0, 1, ... as managed code fills it before handing it on.
        PyObj* list = nullptr;
        PyObj** items = entry == "create_fast_list"
                            ? ucol->create_fast_list(static_cast<int32_t>(a), &list)
                            : ucol->create_fast_longlist(a, &list);
        // An a of 3 gives [0, 1, 2]; a failed creation or a negative a skips the loop. The Int32
        // counter cannot overflow, because call has already checked that a fits an Int32.
        for (int32_t i = 0; list != nullptr && i < a; ++i) olist->set_fast_item(items, i, write->write_longlong(i));
        out.code = list != nullptr ? 0 : -1;
        out.detail = list;
    } else if (entry == "get_unicode_bytes") {
        PyObj* owner = nullptr;
        int32_t count = 0;
        const char16_t* units = nullptr;
        out.code = ucol->get_unicode_bytes(target, &owner, &count, &units);
        // Only code 1 comes with units on loan; for other codes the three out variables are not
        // used.
        if (out.code == 1) out.detail = loan_detail(count, units, owner);
    } else {
        return false;
    }
    return true;
}

bool run_olist(std::string_view entry, PyObj* target, int64_t a, const VariantArg* item,
               Outcome& out) {
    const PyOlistCallbacks* olist = olist_callbacks();
    if (olist == nullptr) return false;
    const auto index = static_cast<int32_t>(a);
    // The entries that take an item take over a new reference, as managed code makes it.
    auto new_item = [item] { return item != nullptr ? copy_of(*item) : py_none(); };
    if (entry == "get_item") {
        VariantArg value{};
        out.code = olist->get_item(target, index, &value);
        if (out.code == 0) out.detail = copy_of(value);
    } else if (entry == "set_item") {
        out.code = olist->set_item(target, index, new_item());
    } else if (entry == "add") {
        out.code = olist->add(target, new_item());
    } else if (entry == "insert") {
        out.code = olist->insert(target, index, new_item());
    } else if (entry == "remove") {
        out.code = olist->remove(target, new_item());
    } else if (entry == "contains") {
        out.code = olist->contains(target, new_item());
    } else if (entry == "index_of") {
        out.code = olist->index_of(target, new_item());
    } else if (entry == "write_clr_ilist" || entry == "write_clr_arrlist" ||
               entry == "write_clr_array") {
        // These three entries ignore the target and get a handle to a fresh plain object, as the
        // table is asked to wrap a managed object rather than to read a Python one.
        void* handle = si::interop::new_handle(si::make_object<si::Object>("System.Object"));
        out.detail = entry == "write_clr_ilist"     ? olist->write_clr_ilist(handle)
                     : entry == "write_clr_arrlist" ? olist->write_clr_arrlist(handle)
                                                    : olist->write_clr_array(handle);
        out.code = out.detail != nullptr ? 0 : -1;
    } else {
        return false;
    }
    return true;
}

bool run_oseq(std::string_view entry, PyObj* target, int64_t a, const VariantArg* item,
              Outcome& out) {
    const PyOseqCallbacks* oseq = oseq_callbacks();
    if (oseq == nullptr) return false;
    // The reference made here is handed to contains or index_of, which take it over, so it is not
    // released afterwards.
    auto new_item = [item] { return item != nullptr ? copy_of(*item) : py_none(); };
    if (entry == "get_item") {
        VariantArg value{};
        out.code = oseq->get_item(target, static_cast<int32_t>(a), &value);
        if (out.code == 0) out.detail = copy_of(value);
    } else if (entry == "contains") {
        out.code = oseq->contains(target, new_item());
    } else if (entry == "index_of") {
        out.code = oseq->index_of(target, new_item());
    } else {
        return false;
    }
    return true;
}

bool run_rawio(std::string_view entry, PyObj* target, int64_t a, int64_t b, Outcome& out) {
    const PyRawIoCallbacks* rawio = rawio_callbacks();
    if (rawio == nullptr) return false;
    // For seek, a may exceed the Int32 range and count would then lose its upper bits; the seek
    // branch passes a itself and must not use count.
    const auto count = static_cast<int32_t>(a);
    if (entry == "write") {
        const std::vector<uint8_t> bytes = pattern(a);
        out.code = rawio->write(target, bytes.data(), count);
    } else if (entry == "write_byte") {
        out.code = rawio->write_byte(target, count);
    } else if (entry == "read") {
        // The extra byte keeps data() pointing at real storage when a is 0 or negative, while the
        // callback still gets the requested count.
        std::vector<uint8_t> buffer(static_cast<std::size_t>(std::max<int64_t>(a, 0)) + 1);
        out.code = rawio->read(target, buffer.data(), count);
        // A non-negative code is the number of bytes read, so just that part of the buffer becomes
        // the detail; a failed read leaves it null.
        if (out.code >= 0) out.detail = py_bytes(buffer.data(), static_cast<int32_t>(out.code));
    } else if (entry == "readbyte") {
        out.code = rawio->read_byte(target);
    } else if (entry == "seek") {
        out.code = rawio->seek(target, a, static_cast<int32_t>(b));
    } else if (entry == "flush") {
        out.code = rawio->flush(target);
    } else if (entry == "close") {
        // close answers nothing, so the code stays 0 and a failure can show only through the error
        // text that call collects.
        rawio->close(target);
    } else if (entry == "readable") {
        out.code = rawio->readable(target);
    } else if (entry == "writable") {
        out.code = rawio->writable(target);
    } else if (entry == "seekable") {
        out.code = rawio->seekable(target);
    } else if (entry == "tell") {
        out.code = rawio->tell(target);
    } else if (entry == "length") {
        out.code = rawio->length(target);
    } else {
        return false;
    }
    return true;
}

// Whether an Int64 argument converts to the Int32 that the callbacks take; false after raising
// OverflowException, as the managed conversion does, rather than passing on its low 32 bits.
bool converts_to_int32(int64_t value) {
    // Both ends of the range are accepted. 2147483648 is refused; its low 32 bits would read as
    // -2147483648 and turn a large count into a negative one.
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) return true;
    si::interop::raise("System.OverflowException", "Value was either too large or too small for an Int32.");
    return false;
}

PyObj* call(const VariantArg* target, const PyStringArg* entry, int64_t a, int64_t b,
            const VariantArg* item) {
    if (entry_fails(py_consumers::kCall)) return nullptr;
    PyObj* object = lent(target);
    // The write table is needed for the final answer, so it is fetched before the entry runs; if
    // it is missing, the target has not been touched.
    const PyWriteCallbacks* write = object != nullptr ? write_callbacks() : nullptr;
    if (write == nullptr) return nullptr;
    std::string name;
    if (entry != nullptr) {
        for (char16_t unit : si::utf16_from_units(entry->data, entry->unit_size, entry->length)) {
            name.push_back(static_cast<char>(unit));
        }
    }
    // "olist.add" splits into "olist" and "add". Without a dot the whole name is the table and the
    // entry is empty, which no run function accepts. Both views point into name, which must not
    // change while they are in use.
    const std::size_t dot = name.find('.');
    const std::string_view table = std::string_view(name).substr(0, dot);
    const std::string_view which =
        dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot + 1);

    // Every entry takes its first argument as an Int32 (an index, a count or a byte) but the seek's
    // offset; a long list is still filled through set_fast_item, whose index is an Int32.
    const bool wide = name == "rawio.seek";
    // The check comes before the dispatch, so a refused argument leaves the target unchanged. The
    // second argument, b, is checked for seek as well, since its callback takes that one as an
    // Int32.
    if ((!wide && !converts_to_int32(a)) || !converts_to_int32(b)) return nullptr;
    Outcome out;
    const bool known = table == "iter"    ? run_iter(which, object, out)
                       : table == "ucol"  ? run_ucol(which, object, a, out)
                       : table == "olist" ? run_olist(which, object, a, item, out)
                       : table == "oseq"  ? run_oseq(which, object, a, item, out)
                       : table == "rawio" ? run_rawio(which, object, a, b, out)
                                          : false;
    if (!known) {
        si::interop::raise("System.ArgumentException", "unknown table entry '" + name + "'");
        return nullptr;
    }
    // The error the entry left pending (or the copy of its product failed with), as text.
    PyObj* error = take_python_error();
    // The answer has three items in a fixed order. A get_enumerator that fails with a Python error
    // pending gives [-1, None, the error's text].
    std::vector<PyObj*> answer = {write->write_longlong(out.code),
                                  out.detail != nullptr ? out.detail : py_none(),
                                  error != nullptr ? error : py_none()};
    // Building any of the three parts can fail. The others, including the entry's product and the
    // error text, are then released, and release_all skips the null ones.
    if (std::find(answer.begin(), answer.end(), nullptr) != answer.end()) {
        release_all(answer);
        return nullptr;
    }
    return new_list(answer);
}

// The template ties each function to the native signature that the other side calls it by, and the
// four collection entries share one. The names must match kMethodNames, by which entry_fails
// identifies them.
const si::interop::Entry kEntries[] = {
    si::interop::entry<PyConsumers_ReadStream, read_stream>("ReadStream"),
    si::interop::entry<PyConsumers_WriteStream, write_stream>("WriteStream"),
    si::interop::entry<PyConsumers_Collect, copy_list>("CopyList"),
    si::interop::entry<PyConsumers_Collect, copy_sequence>("CopySequence"),
    si::interop::entry<PyConsumers_Collect, drain>("Drain"),
    si::interop::entry<PyConsumers_Collect, enumerate>("Enumerate"),
    si::interop::entry<PyConsumers_Call, call>("Call"),
};
// This compares the number of entries only; a misspelt or swapped name would still compile.
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == py_consumers::kEntryCount);

}  // namespace

// A const at namespace scope has internal linkage by default; extern makes it visible to the users
// of stream_lab.hpp.
extern const si::interop::Class py_consumers_class = {py_consumers::kType, kEntries};

}  // namespace probe
