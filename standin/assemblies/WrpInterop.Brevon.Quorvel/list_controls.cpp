// Test controls, reached by the tests through the assembly's own binding export (si_assembly_bind)
// as the class "Brevon.Tamblo.Generic.StandinControls"; no module binds them: new lists, readers of
// Python lists, the counts that show how lists grow (a capacity, the owned lists' steps), the size
// of the call log that a memory stream keeps, and the allocation-failure control.
#include "list_controls.hpp"

#include "allocation_failures.hpp"

#include <cstdint>
#include <cstring>

#include "generic_items.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "memory_stream.hpp"
#include "owned_lists.hpp"
#include "quorvel_generic_forms.hpp"
#include "scene_graph.hpp"

namespace {

using namespace si::generic_adapters;

template <class Form>
void* empty_list() {
    return new_list<Form>({});
}

// A new List<T> of the first `count` items of a Python list (kind 2) or sequence (kind 3), read
// through the module's callback table; null when a read failed (the callback's answer in *status,
// its error pending).
template <class Form>
void* read_items(PyObj* source, int32_t kind, int32_t count, int32_t* status) {
    std::vector<typename Form::Item> items;
    if (!read_python_items<Form>(source, kind == 3, count, &items, status)) return nullptr;
    return new_list<Form>(std::move(items));
}

// A new List<T> of the items of a Python iterable, read through the module's iterator callbacks;
// null when a read failed (its error pending).
template <class Form>
void* read_iterable(PyObj* iterable) {
    std::vector<typename Form::Item> items;
    if (!read_python_iterable<Form>(iterable, &items)) return nullptr;
    return new_list<Form>(std::move(items));
}

using ReadItemsFn = void* (*)(PyObj* source, int32_t kind, int32_t count, int32_t* status);
using ReadIterableFn = void* (*)(PyObj* iterable);

struct ListMaker {
    const char* id;
    void* (*make)();
    ReadItemsFn read = nullptr;        // where the module lends list and sequence readers
    ReadIterableFn iterate = nullptr;  // where it lends an iterator reader
};

// The element types whose lists the module wraps.
const ListMaker kListMakers[] = {
    {"A4A29720", empty_list<brevon_forms::Form_A4A29720>, read_items<brevon_forms::Form_A4A29720>},
    {"CBE911FC", empty_list<brevon_forms::Form_CBE911FC>, read_items<brevon_forms::Form_CBE911FC>},
    {"DAF680C1", empty_list<brevon_forms::Form_DAF680C1>, read_items<brevon_forms::Form_DAF680C1>,
     read_iterable<brevon_forms::Form_DAF680C1>},
    {"1BA766B5", empty_list<brevon_forms::Form_1BA766B5>, read_items<brevon_forms::Form_1BA766B5>},
    {"8A028265", empty_list<brevon_forms::Form_8A028265>},
    {"F372CE9B", empty_list<brevon_forms::Form_F372CE9B>},
    {"37375028", empty_list<brevon_forms::Form_37375028>},
    {"4F4F4155", empty_list<brevon_forms::Form_4F4F4155>},
    {"8A107839", empty_list<brevon_forms::Form_8A107839>},
    {"8927AD99", empty_list<brevon_forms::Form_8927AD99>},
};

const ListMaker* maker_of(const char* element_id) {
    for (const ListMaker& maker : kListMakers) {
        if (element_id != nullptr && std::strcmp(maker.id, element_id) == 0) return &maker;
    }
    return nullptr;
}

// A new empty managed List<T> of the element with that id, as a new handle; null for another id.
void* new_list_of(const char* element_id) {
    const ListMaker* maker = maker_of(element_id);
    return maker != nullptr ? maker->make() : nullptr;
}

void* read_items_of(const char* element_id, PyObj* source, int32_t kind, int32_t count,
                    int32_t* status) {
    const ListMaker* maker = maker_of(element_id);
    return maker != nullptr && maker->read != nullptr ? maker->read(source, kind, count, status)
                                                      : nullptr;
}

void* read_iterable_of(const char* element_id, PyObj* iterable) {
    const ListMaker* maker = maker_of(element_id);
    return maker != nullptr && maker->iterate != nullptr ? maker->iterate(iterable) : nullptr;
}

// The capacity of a typed array or list behind the handle, or of the one that the object keeps
// in its store under `property` (when not null); -1 for neither. Tests count its changes to count
// the reallocations of a buffer grown one call at a time.
int64_t capacity_of(void* handle, const char* property) {
    si::Ref<> object = si::interop::resolve(handle);
    if (property != nullptr) object = quorvel_standin::object_of(object, property);
    const auto* array = si::facet_cast<TypedArrayBase>(object.get());
    return array != nullptr ? static_cast<int64_t>(array->capacity()) : -1;
}

int64_t owned_list_steps() { return quorvel_standin::owned_list_steps(); }

// The bytes of the call log that the memory stream behind the handle kept since the last take
// (taking it); -1 for another object. A stream that no test asked to log keeps none.
int64_t stream_log_size(void* handle) {
    const si::Ref<> object = si::interop::resolve(handle);
    auto* stream = si::facet_cast<si::interop::MemoryStream>(object.get());
    return stream != nullptr ? static_cast<int64_t>(stream->take_log().size()) : -1;
}

using NewListFn = void* (*)(const char* element_id);
using ReadItemsOfFn = void* (*)(const char* element_id, PyObj* source, int32_t kind, int32_t count,
                                int32_t* status);
using ReadIterableOfFn = void* (*)(const char* element_id, PyObj* iterable);
const si::interop::Entry kControlEntries[] = {
    si::interop::entry<NewListFn, new_list_of>("NewList"),
    si::interop::entry<ReadItemsOfFn, read_items_of>("ReadItems"),
    si::interop::entry<ReadIterableOfFn, read_iterable_of>("ReadIterable"),
    si::interop::entry<int64_t (*)(void*, const char*), capacity_of>("Capacity"),
    si::interop::entry<int64_t (*)(), owned_list_steps>("OwnedListSteps"),
    si::interop::entry<int64_t (*)(void*), stream_log_size>("StreamLogSize"),
};

const si::interop::Class kControls = {"Brevon.Tamblo.Generic.StandinControls", kControlEntries};

}  // namespace

extern const si::interop::Class* const kListControlClasses[] = {&kControls,
                                                                 &si::interop::allocation_failures_class};
extern const std::size_t kListControlClassCount = 2;
