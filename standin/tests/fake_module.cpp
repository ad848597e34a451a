/*
 * Plays both the runtime and the module around si::interop for tests. Handles and types go through
 * a real HandleTable and TypeTable, while Python objects are plain FakeObject records behind PyObj
 * pointers. The callbacks note exceptions, releases and released views in globals, which the
 * functions at the end read back. Call reset before using interop: it attaches once and clears
 * those notes, but leaves handles and registered types in place. The notes have no lock.
 */
#include "fake_module.hpp"

#include <map>
#include <mutex>
#include <utility>

#include "assembly.hpp"
#include "callback_tables.hpp"
#include "callbacks.hpp"
#include "handle_table.hpp"
#include "protocol_callback_tables.hpp"
#include "type_table.hpp"

namespace fake_module {
namespace {

// Python objects made by the fake builders.
struct FakeObject {
    // A builder fills one of the two fields and leaves the other empty, so the reader has to know
    // which kind was built.
    std::u16string text;
    std::vector<uint8_t> bytes;
};

si::runtime::HandleTable g_handles;
si::runtime::TypeTable g_types;
std::string g_exception;
// Keyed by address alone; the pointer is not followed, so an entry may outlast its object.
std::map<const PyObj*, int> g_released;
FakeObject g_none;
int g_views_released = 0;

PyObj* as_py(FakeObject* object) { return reinterpret_cast<PyObj*>(object); }

// ---- Runtime services ----
void* handle_new(si::Object* object) { return g_handles.add(object); }
int32_t handle_get(void* handle, si::Object** out) { return g_handles.get(handle, out); }
int32_t handle_free(void* handle) { return g_handles.free(handle); }
int64_t live_handles() { return g_handles.live(); }
int32_t off() { return 0; }
int32_t on() { return 1; }
void journal(const char*) {}
int32_t find_throw(const char*, const char*, const char*, const char**, const char**) { return 0; }
void count_gc_tick() {}
void register_type(const char* name, const char* base, const char* interfaces) {
    g_types.add(name, base, interfaces);
}
int32_t is_assignable(const char* object, const char* target) {
    return g_types.is_assignable(object, target) ? 1 : 0;
}
// Answers "not found" even for types held in g_types; only is_assignable consults that table.
int32_t find_type(const char*, const char**) { return 0; }
void register_enum_names(const char*, const char*) {}
int32_t enum_names(const char*, const char**) { return 0; }

// Filled by field position: the first off answers journal_enabled, the second
// throw_controls_enabled, and on answers domain_alive.
const SiRuntimeServices kServices = {
    sizeof(SiRuntimeServices), SI_SERVICES_VERSION, handle_new, handle_get, handle_free,
    live_handles, off, journal, off, find_throw, on, count_gc_tick, register_type,
    is_assignable, find_type, register_enum_names, enum_names,
};

// ---- Module callbacks ----
PyObj* build_str(const char16_t* data, int32_t count) {
    // The count sets the length, so the data needs no terminator. The new object belongs to the
    // receiver; text_of does not free it.
    return as_py(new FakeObject{std::u16string(data, static_cast<std::size_t>(count)), {}});
}
PyObj* build_bytes(const uint8_t* data, int32_t count) {
    return as_py(new FakeObject{{}, std::vector<uint8_t>(data, data + count)});
}
// Takes over and deletes both objects, so neither may be used afterwards or be the static none
// object. Only the type's text is kept, cut to one char per unit, which is exact for ASCII names;
// the message is dropped.
void exception(PyObj* type, PyObj* message) {
    const std::u16string name = text_of(type);
    g_exception.assign(name.begin(), name.end());
    delete reinterpret_cast<FakeObject*>(type);
    delete reinterpret_cast<FakeObject*>(message);
}
PyObj* get_none() { return as_py(&g_none); }
void xinc_ref(PyObj*) {}
// Counts the call and frees nothing, so a test can still read the object. As xinc_ref counts
// nothing, released() gives the number of releases, not a balance.
void xdec_ref(PyObj* object) {
    if (object != nullptr) ++g_released[object];
}
const PyObjApiCallbacks kObjectApi = {get_none, xinc_ref, xdec_ref};

// Takes its argument for a Sequence; an object from build_str or build_bytes must not be passed
// here.
int32_t sequence_length(PyObj* object) { return reinterpret_cast<Sequence*>(object)->length; }
const PyUcolCallbacks kCollection = {sequence_length, nullptr, nullptr, nullptr, sequence_length};

int buffer_size() { return 24; }
// Marks only the first byte; the other 23 that buffer_size reports keep what they held.
void create_buffer(void* view) { static_cast<char*>(view)[0] = 'c'; }
void release_buffer(void*) { ++g_views_released; }
const PyBufferCallbacks kBuffers = {buffer_size, create_buffer, nullptr, release_buffer};

// Gives unused slots a non-null address. It is a single byte, so reading a table through it would
// run past its end.
const char kPlaceholder = 0;  // the tables no test reads
// Position matters: the buffer table sits at index 2 and the collection table at index 5.
const void* const kStaticTables[] = {
    &kPlaceholder, &kPlaceholder, &kBuffers, &kPlaceholder, &kPlaceholder, &kCollection, nullptr,
};

}  // namespace

void reset() {
    // The static initialiser runs once however often reset is called, because an assembly is
    // attached once per process.
    static const bool attached = [] {
        si::interop::attach("Test.Assembly", &kServices, {});
        auto& callbacks = si::interop::callbacks();
        callbacks.exception = exception;
        callbacks.str_builder = build_str;
        callbacks.bytes_builder = build_bytes;
        callbacks.static_tables = kStaticTables;
        si::interop::set_object_api(&kObjectApi);
        return true;
    }();
    (void)attached;
    g_exception.clear();
    g_released.clear();
    g_views_released = 0;
}

// Reading also clears, so a second call returns an empty string unless another exception came in
// between.
std::string take_exception() { return std::exchange(g_exception, std::string()); }

int released(const PyObj* object) {
    const auto found = g_released.find(object);
    return found == g_released.end() ? 0 : found->second;
}

int views_released() { return g_views_released; }

std::u16string text_of(PyObj* object) { return reinterpret_cast<FakeObject*>(object)->text; }
// Frees the object after moving its bytes out, so call it once per object and never with none(),
// which is static.
std::vector<uint8_t> take_bytes(PyObj* object) {
    auto* built = reinterpret_cast<FakeObject*>(object);
    std::vector<uint8_t> bytes = std::move(built->bytes);
    delete built;
    return bytes;
}
PyObj* none() { return as_py(&g_none); }

// reset does not undo this: the tables stay installed for later tests until others replace them.
void install_generic_tables(const void* const* tables) {
    si::interop::callbacks().generic_tables = tables;
}

}  // namespace fake_module
