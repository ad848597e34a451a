/*
 * Runs list operations on managed collections for callers that hold only opaque handles. An
 * operation first lets call_fails end the call, then resolves its handle through collection, or
 * through growable when the size may change, and reads its value arguments after that. Checks and
 * fallible work come before the stored values are changed, so a refused call leaves the collection
 * as it was. Results travel as small status codes or null pointers, with a raised exception behind
 * most failures. The Ref declared in each operation keeps the object alive while the bare pointer
 * to it is in use.
 */
#include "collection_operations.hpp"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "growth.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "managed_sort.hpp"
#include "managed_values.hpp"
#include "protocol_builtins.hpp"
#include "trace.hpp"

namespace si::interop::collection_ops {
namespace {

using brevon_abi::PyObj;

// The numbers overlap: 1 is both kEmpty and kTakenOver, and 0 is both kDone and kDeclined. A code
// therefore has a meaning only together with the operation that returned it.
constexpr int32_t kDone = 0;
constexpr int32_t kEmpty = 1;
constexpr int32_t kOutOfRange = 2;
constexpr int32_t kFailed = -1;
constexpr int32_t kTakenOver = 1;
constexpr int32_t kDeclined = 0;

// Kept as 64 bits so that counts can be compared with it before they are narrowed.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

void journal_args(const CollectionAdapter& a, const char* method,
                  std::initializer_list<int64_t> values) {
    // Leaves before the line is built, so a silent journal costs no string work.
    if (!journal_on()) return;
    std::string line = "args ";
    line.append(a.type).append("::").append(method);
    // A pop with has_index 1 and index -1 ends its line in "::Pop 1 -1".
    for (const int64_t value : values) line.append(" ").append(std::to_string(value));
    journal(line);
}

// The collection behind the handle as the adapter's interface, held by `holder`; null after
// raising (a bad handle, or an object that is no such collection).
EnumerableObject* collection(const CollectionAdapter& a, void* handle, Ref<>& holder) {
    // The pointer returned below is bare. The caller's holder must stay in scope for as long as
    // that pointer is used.
    holder = resolve(handle);
    if (!holder) return nullptr;
    auto* list = facet_cast<EnumerableObject>(holder.get());
    // A non-collection and a collection of the wrong kind both fall through to the same cast
    // exception.
    if (list != nullptr && a.accepts(*list)) return list;
    raise("System.InvalidCastException", "Unable to cast object of type '" + holder->type_name() +
                                             "' to type '" + a.interface + "'.");
    return nullptr;
}

// The collection when items may be added and removed; null after raising.
EnumerableObject* growable(const CollectionAdapter& a, void* handle, Ref<>& holder) {
    EnumerableObject* list = collection(a, handle, holder);
    // A null list is passed on as it is, because collection has already raised and a second
    // exception must not replace the first.
    if (list == nullptr || !list->is_fixed_size()) return list;
    raise("System.NotSupportedException", "Collection was of a fixed size.");
    return nullptr;
}

// Whether the collection takes the value: a List<Int32> takes integers in the Int32 range only.
bool admits(const EnumerableObject& list, const ManagedValue& value) {
    // Other kinds take whatever read_managed_value could produce.
    if (list.kind() != CollectionKind::int32_list) return true;
    const auto* integer = std::get_if<int64_t>(&value);
    // Integers are held as 64 bits, so the range has to be tested here: 2147483647 is accepted and
    // 2147483648 is refused.
    if (integer != nullptr && *integer >= std::numeric_limits<int32_t>::min() &&
        *integer <= kInt32Max) {
        return true;
    }
    raise("System.ArgumentException",
          "The value is not of type 'System.Int32' and cannot be used in this generic collection. "
          "(Parameter 'value')");
    return false;
}

// The value a record describes, when the collection takes it; false after raising (or with the
// read's Python error pending).
bool element_of(const EnumerableObject& list, const VariantArg* record, ManagedValue* value) {
    // The order matters: admits may look at the value only after the read has filled it.
    return read_managed_value(record, value) && admits(list, *value);
}

bool in_range(const EnumerableObject& list, int64_t index) {
    // The size is cast to a signed type so that a negative index is not turned into a huge
    // unsigned one. Negative positions are not wrapped here; callers that allow them convert them
    // first.
    return index >= 0 && index < static_cast<int64_t>(list.values().size());
}

int64_t size_of(const EnumerableObject& list) { return static_cast<int64_t>(list.values().size()); }

// Python's reading of a position against a size: negative ones counted from the end, then clamped
// to 0 .. size.
int64_t clamped_position(int64_t position, int64_t size) {
    // With a size of 5, -2 becomes 3, -9 becomes -4 and is clamped to 0, and 8 is clamped to 5.
    // The sum is made in 64 bits, so an extreme Int32 cannot overflow.
    if (position < 0) position += size;
    return std::clamp<int64_t>(position, 0, size);
}

// A whole-collection source of the target's element type, or null to decline it (without
// raising); a bad handle raises.
const EnumerableObject* same_element_source(const EnumerableObject& target,
                                            const VariantArg* source, Ref<>& holder, bool* failed) {
    *failed = false;
    // Only these two record kinds with a non-null value are tried as handles; the value is not
    // resolved otherwise.
    if (source == nullptr || (source->kind != 0 && source->kind != 1) || source->value == nullptr) {
        return nullptr;
    }
    holder = resolve(source->value);
    if (!holder) {
        *failed = true;
        return nullptr;
    }
    const auto* list = facet_cast<EnumerableObject>(holder.get());
    if (list == nullptr) return nullptr;
    // Kinds are reduced to Int32 or not Int32, so two different kinds that both hold objects count
    // as a match.
    const bool target_int32 = target.kind() == CollectionKind::int32_list;
    const bool source_int32 = list->kind() == CollectionKind::int32_list;
    return target_int32 == source_int32 ? list : nullptr;
}

int64_t position_of(const EnumerableObject& list, const ManagedValue& value, int64_t from,
                    int64_t to) {
    // Nothing is clamped here: callers must pass bounds within 0 .. size. An empty or reversed
    // range finds nothing and gives -1.
    for (int64_t i = from; i < to; ++i) {
        if (managed_equals(list.values()[static_cast<std::size_t>(i)], value)) return i;
    }
    return -1;
}

}  // namespace

int32_t length(const CollectionAdapter& a, void* handle) {
    // Tested before the handle is resolved, so a call ended here has touched no collection. The
    // other operations start the same way.
    if (call_fails(a.type, "SqLength")) return kFailed;
    Ref<> holder;
    const EnumerableObject* list = collection(a, handle, holder);
    if (list == nullptr) return kFailed;
    // The count the object reports is used, not the number of stored values, and it stays in 64
    // bits until the range check below has passed.
    const int64_t count = list->reported_count();
    if (count > kInt32Max) {
        raise("System.OverflowException", "The collection holds more than Int32.MaxValue items.");
        return kFailed;
    }
    return static_cast<int32_t>(count);
}

int32_t contains(const CollectionAdapter& a, void* handle, const VariantArg* value) {
    if (call_fails(a.type, "SqContains")) return kFailed;
    Ref<> holder;
    const EnumerableObject* list = collection(a, handle, holder);
    ManagedValue wanted;
    // The short circuit keeps the first error: once the collection has failed, the value is not
    // read.
    if (list == nullptr || !read_managed_value(value, &wanted)) return kFailed;
    return position_of(*list, wanted, 0, size_of(*list)) >= 0 ? 1 : 0;
}

int32_t count_of(const CollectionAdapter& a, void* handle, const VariantArg* value) {
    if (call_fails(a.type, "CountOf")) return kFailed;
    Ref<> holder;
    const EnumerableObject* list = collection(a, handle, holder);
    ManagedValue wanted;
    if (list == nullptr || !read_managed_value(value, &wanted)) return kFailed;
    // Bounded: at most the size, which length() refuses past Int32 (collections grow through
    // fits_collection_length).
    return static_cast<int32_t>(
        std::count_if(list->values().begin(), list->values().end(),
                      [&](const ManagedValue& item) { return managed_equals(item, wanted); }));
}

int32_t get_item(const CollectionAdapter& a, void* handle, int32_t index, PyObj** item) {
    // The slot is checked before anything is written through it, then cleared, so an early return
    // leaves null in it and not an old pointer.
    if (call_fails(a.type, "SqGetItem") || !out_slot(item)) return kFailed;
    journal_args(a, "SqGetItem", {index});
    *item = nullptr;
    Ref<> holder;
    const EnumerableObject* list = collection(a, handle, holder);
    if (list == nullptr) return kFailed;
    // Raises nothing; the caller learns of the bad index from the code alone. An index of -1 is
    // out of range too, since it is not wrapped.
    if (!in_range(*list, index)) return kOutOfRange;
    *item = new_py_value(list->values()[static_cast<std::size_t>(index)]);
    // A null from new_py_value is a failure of the conversion and must not be reported as done.
    return *item != nullptr ? kDone : kFailed;
}

PyObj* get_item_nocheck(const CollectionAdapter& a, void* handle, int32_t index) {
    if (call_fails(a.type, "SqGetItemNoCheck")) return nullptr;
    journal_args(a, "SqGetItemNoCheck", {index});
    Ref<> holder;
    const EnumerableObject* list = collection(a, handle, holder);
    if (list == nullptr) return nullptr;
    // The module passes positions it computed from a length read before; the collection may have
    // changed since.
    if (!in_range(*list, index)) {
        // The result is a pointer and has no room for an out-of-range code, so the bad index is
        // raised instead.
        raise_argument_out_of_range("index");
        return nullptr;
    }
    return new_py_value(list->values()[static_cast<std::size_t>(index)]);
}

int32_t set_item(const CollectionAdapter& a, void* handle, int32_t index, const VariantArg* value) {
    if (call_fails(a.type, "SqSetItem")) return kFailed;
    journal_args(a, "SqSetItem", {index});
    Ref<> holder;
    EnumerableObject* list = collection(a, handle, holder);
    ManagedValue item;
    // The value is judged before the index, so a call with both wrong reports the value's error
    // and not kOutOfRange.
    if (list == nullptr || !element_of(*list, value, &item)) return kFailed;
    if (!in_range(*list, index)) return kOutOfRange;
    // The editable values are asked for only after the last check has passed.
    list->edit()[static_cast<std::size_t>(index)] = std::move(item);
    return kDone;
}

// Two entry names lead here, so the caller passes its own for call_fails and the journal to use.
int32_t set_item_nocheck(const CollectionAdapter& a, const char* method, void* handle,
                         int32_t index, const VariantArg* value) {
    if (call_fails(a.type, method)) return kFailed;
    journal_args(a, method, {index});
    Ref<> holder;
    EnumerableObject* list = collection(a, handle, holder);
    ManagedValue item;
    if (list == nullptr || !element_of(*list, value, &item)) return kFailed;
    // Unlike set_item, a bad index is raised here and comes back as kFailed.
    if (!in_range(*list, index)) {
        raise_argument_out_of_range("index");
        return kFailed;
    }
    list->edit()[static_cast<std::size_t>(index)] = std::move(item);
    return kDone;
}

int32_t add(const CollectionAdapter& a, void* handle, const VariantArg* value) {
    if (call_fails(a.type, "Add")) return kFailed;
    Ref<> holder;
    // Adding changes the size, hence growable: a fixed-size collection is refused before the value
    // is read.
    EnumerableObject* list = growable(a, handle, holder);
    ManagedValue item;
    if (list == nullptr || !element_of(*list, value, &item)) return kFailed;
    // The arguments are the present size, the items per round and the number of rounds. It has to
    // pass before the values are touched.
    if (!fits_collection_length(size_of(*list), 1, 1)) return kFailed;
    list->edit().push_back(std::move(item));
    return kDone;
}

int32_t insert(const CollectionAdapter& a, void* handle, int32_t index, const VariantArg* value) {
    if (call_fails(a.type, "Insert")) return kFailed;
    journal_args(a, "Insert", {index});
    Ref<> holder;
    EnumerableObject* list = growable(a, handle, holder);
    ManagedValue item;
    if (list == nullptr || !element_of(*list, value, &item)) return kFailed;
    // Clamping means that no index is out of range: in a list of 3, -1 inserts before the last
    // item, 10 appends and -10 inserts at the front.
    const int64_t position = clamped_position(index, size_of(*list));
    std::vector<ManagedValue>& values = list->edit();
    values.insert(values.begin() + position, std::move(item));
    return kDone;
}

int32_t remove(const CollectionAdapter& a, void* handle, const VariantArg* value) {
    if (call_fails(a.type, "Remove")) return kFailed;
    Ref<> holder;
    EnumerableObject* list = growable(a, handle, holder);
    ManagedValue wanted;
    // The value is only read, not put through admits: one that a List<Int32> could not hold is
    // simply not found.
    if (list == nullptr || !read_managed_value(value, &wanted)) return kFailed;
    const int64_t position = position_of(*list, wanted, 0, size_of(*list));
    // Absence is no error here. The result is 0 for nothing removed, 1 for the first equal item
    // removed and kFailed for a failure.
    if (position < 0) return 0;
    std::vector<ManagedValue>& values = list->edit();
    values.erase(values.begin() + position);
    return 1;
}

int32_t remove_at(const CollectionAdapter& a, void* handle, int32_t index) {
    if (call_fails(a.type, "RemoveAt")) return kFailed;
    journal_args(a, "RemoveAt", {index});
    Ref<> holder;
    EnumerableObject* list = growable(a, handle, holder);
    if (list == nullptr) return kFailed;
    // A negative index is refused and not counted from the end, which differs from pop.
    if (!in_range(*list, index)) return kOutOfRange;
    std::vector<ManagedValue>& values = list->edit();
    values.erase(values.begin() + index);
    return kDone;
}

int32_t pop(const CollectionAdapter& a, void* handle, int32_t has_index, int32_t index,
            PyObj** item) {
    if (call_fails(a.type, "Pop") || !out_slot(item)) return kFailed;
    journal_args(a, "Pop", {has_index, index});
    *item = nullptr;
    Ref<> holder;
    EnumerableObject* list = growable(a, handle, holder);
    if (list == nullptr) return kFailed;
    const int64_t size = size_of(*list);
    // Tested before a position is worked out, so that an empty collection gets its own code
    // instead of kOutOfRange.
    if (size == 0) return kEmpty;
    // With 4 items, no index gives 3, -1 gives 3 and -4 gives 0, while -5 gives -1 and is refused
    // by the range check. The index is ignored when has_index is 0.
    int64_t position = has_index != 0 ? index : size - 1;
    if (position < 0) position += size;
    if (!in_range(*list, position)) return kOutOfRange;
    *item = new_py_value(list->values()[static_cast<std::size_t>(position)]);
    // The Python value is made before the item is erased, so a failed conversion loses nothing.
    if (*item == nullptr) return kFailed;
    std::vector<ManagedValue>& values = list->edit();
    values.erase(values.begin() + position);
    return kDone;
}

int32_t clear(const CollectionAdapter& a, void* handle) {
    if (call_fails(a.type, "Clear")) return kFailed;
    Ref<> holder;
    // A fixed-size collection is refused even when it is already empty.
    EnumerableObject* list = growable(a, handle, holder);
    if (list == nullptr) return kFailed;
    list->edit().clear();
    return kDone;
}

int32_t inplace_concat(const CollectionAdapter& a, void* handle, const VariantArg* source) {
    if (call_fails(a.type, "SqInplaceConcat")) return kFailed;
    Ref<> holder;
    EnumerableObject* list = growable(a, handle, holder);
    if (list == nullptr) return kFailed;
    Ref<> source_holder;
    bool failed = false;
    const EnumerableObject* other = same_element_source(*list, source, source_holder, &failed);
    if (failed) return kFailed;
    // A declined source raises nothing and leaves the target as it was.
    if (other == nullptr) return kDeclined;
    // Checked before the copy, so a result that would be too long costs no memory.
    if (!fits_collection_length(size_of(*list), size_of(*other), 1)) return kFailed;
    std::vector<ManagedValue> copy = other->values();  // the source may be the target
    // Room first, so that the moves below cannot fail; geometric, so that a collection extended by a
    // few values at a time is not copied at every call.
    if (!room_for(*list, list->values().size() + copy.size(), sizeof(ManagedValue))) return kFailed;
    std::vector<ManagedValue>& values = list->edit();
    // Moves out of the private copy, not out of the source, whose own values stay intact.
    values.insert(values.end(), std::make_move_iterator(copy.begin()),
                  std::make_move_iterator(copy.end()));
    return kTakenOver;
}

int32_t inplace_repeat(const CollectionAdapter& a, void* handle, int32_t count) {
    if (call_fails(a.type, "SqInplaceRepeat")) return kFailed;
    journal_args(a, "SqInplaceRepeat", {count});
    Ref<> holder;
    EnumerableObject* list = growable(a, handle, holder);
    if (list == nullptr) return kFailed;
    // Zero and negative counts empty the collection, as a Python list does when it is repeated in
    // place.
    if (count <= 0) {
        list->edit().clear();
        return kDone;
    }
    const int64_t size = size_of(*list);
    // Counts from 0 because the result replaces the old items: 2 items repeated 3 times must fit
    // as 6. This also bounds the product passed to reserve below.
    if (!fits_collection_length(0, size, count)) return kFailed;
    // Made beside the collection and put in its place only when whole: a repetition that runs out
    // of memory leaves the collection as it was.
    const std::vector<ManagedValue>& once = list->values();
    std::vector<ManagedValue> repeated;
    repeated.reserve(static_cast<std::size_t>(size * count));
    for (int32_t i = 0; i < count; ++i) repeated.insert(repeated.end(), once.begin(), once.end());
    // After the swap the old values belong to the local vector and go with it on return; the
    // reference `once` must not be read past this point.
    list->edit().swap(repeated);
    return kDone;
}

int32_t set_items(const CollectionAdapter& a, void* handle, const VariantArg* source, int32_t start,
                  int32_t count, int32_t step) {
    if (call_fails(a.type, "MpSetItems")) return kFailed;
    journal_args(a, "MpSetItems", {start, count, step});
    Ref<> holder;
    // The size stays the same, so collection is enough and fixed-size collections are accepted.
    EnumerableObject* list = collection(a, handle, holder);
    if (list == nullptr) return kFailed;
    Ref<> source_holder;
    bool failed = false;
    const EnumerableObject* other = same_element_source(*list, source, source_holder, &failed);
    if (failed) return kFailed;
    // A negative count is declined here as well, because no size equals it.
    if (other == nullptr || size_of(*other) != count) return kDeclined;
    // All target positions are tested before one is written. A start of 4, a count of 3 and a step
    // of -2 visit 4, 2 and 0; k is 64 bits wide, so the product cannot overflow Int32.
    for (int64_t k = 0; k < count; ++k) {
        if (!in_range(*list, start + k * step)) {
            raise_argument_out_of_range("start");
            return kFailed;
        }
    }
    // Copied first (the source may be the target), then moved in: nothing can fail once the first
    // value is stored.
    std::vector<ManagedValue> copy = other->values();
    std::vector<ManagedValue>& values = list->edit();
    for (int64_t k = 0; k < count; ++k) {
        values[static_cast<std::size_t>(start + k * step)] = std::move(copy[static_cast<std::size_t>(k)]);
    }
    return kTakenOver;
}

int32_t remove_items(const CollectionAdapter& a, void* handle, int32_t start, int32_t count,
                     int32_t step) {
    if (call_fails(a.type, "MpRemoveItems")) return kFailed;
    journal_args(a, "MpRemoveItems", {start, count, step});
    Ref<> holder;
    EnumerableObject* list = growable(a, handle, holder);
    if (list == nullptr) return kFailed;
    if (count < 0) {
        raise_argument_out_of_range("count");
        return kFailed;
    }
    // The run from `start`: upwards for a step of -1 when start is its lowest index, else along the
    // step.
    const int64_t stride = step == -1 && a.unit_step_from_lowest ? 1 : step;
    // Positions are marked first and removed later, so the walk may run in either direction and no
    // erase shifts the positions still to come. A bad position ends the call with only the marks
    // changed.
    std::vector<bool> doomed(list->values().size(), false);
    for (int64_t k = 0; k < count; ++k) {
        const int64_t position = start + k * stride;
        if (!in_range(*list, position)) {
            raise_argument_out_of_range("start");
            return kFailed;
        }
        doomed[static_cast<std::size_t>(position)] = true;
    }
    std::vector<ManagedValue>& values = list->edit();
    // Closes the gaps in one pass and keeps the order: with a b c d e and positions 1 and 3
    // marked, c moves to 1, e moves to 2 and the size becomes 3.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (doomed[i]) continue;
        // Items before the first gap are already in place; the test spares them a move onto
        // themselves.
        if (kept != i) values[kept] = std::move(values[i]);
        ++kept;
    }
    values.resize(kept);
    return kDone;
}

int32_t reverse(const CollectionAdapter& a, void* handle) {
    if (call_fails(a.type, "Reverse")) return kFailed;
    Ref<> holder;
    // Reordering keeps the size, so a fixed-size collection is accepted; sort does the same.
    EnumerableObject* list = collection(a, handle, holder);
    if (list == nullptr) return kFailed;
    std::vector<ManagedValue>& values = list->edit();
    std::reverse(values.begin(), values.end());
    return kDone;
}

// A stable sort by the values' default comparison (managed_sort.hpp), made on a copy that takes
// the values' place only when whole: a sort that fails changes nothing.
int32_t sort(const CollectionAdapter& a, void* handle, int32_t reverse) {
    if (call_fails(a.type, "Sort")) return kFailed;
    journal_args(a, "Sort", {reverse});
    Ref<> holder;
    EnumerableObject* list = collection(a, handle, holder);
    if (list == nullptr) return kFailed;
    std::vector<ManagedValue> sorted = list->values();
    // Folds two results into one number: the order when the comparison works, or kIncomparable
    // when managed_compare reports failure.
    const auto compare = [](const ManagedValue& x, const ManagedValue& y) {
        int order = 0;
        return managed_compare(x, y, &order) ? order : kIncomparable;
    };
    if (!sort_in_default_order(sorted, reverse != 0, compare)) return kFailed;
    // Reached only when the whole sort succeeded; until then the collection still holds its old
    // order.
    list->edit() = std::move(sorted);
    return kDone;
}

int32_t index_by(const CollectionAdapter& a, void* handle, int32_t has_start, int32_t start,
                 int32_t has_stop, int32_t stop, const VariantArg* value) {
    if (call_fails(a.type, "IndexBy")) return kFailed;
    journal_args(a, "IndexBy", {has_start, start, has_stop, stop});
    Ref<> holder;
    const EnumerableObject* list = collection(a, handle, holder);
    ManagedValue wanted;
    if (list == nullptr || !read_managed_value(value, &wanted)) return kFailed;
    const int64_t size = size_of(*list);
    // With 5 items, a start of -2 and no stop, positions 3 and 4 are searched. A start at or past
    // the stop leaves nothing to search.
    const int64_t from = has_start != 0 ? clamped_position(start, size) : 0;
    const int64_t to = has_stop != 0 ? clamped_position(stop, size) : size;
    // The position counts from the start of the collection, not from `from`. Not found gives -1,
    // the same number as kFailed, but this path raises nothing of its own.
    return static_cast<int32_t>(position_of(*list, wanted, from, to));  // below the size, as count_of's
}

int32_t ensure_capacity(const CollectionAdapter& a, void* handle, int32_t count) {
    if (call_fails(a.type, "EnsureCapacity")) return kFailed;
    journal_args(a, "EnsureCapacity", {count});
    Ref<> holder;
    EnumerableObject* list = growable(a, handle, holder);
    if (list == nullptr) return kFailed;
    // The count is only validated: a negative one is refused, and no storage is reserved for the
    // others.
    if (count < 0) {
        raise_argument_out_of_range("count");
        return kFailed;
    }
    return kDone;
}

void* create_from_py(const CollectionAdapter& a, const char* method) {
    // The method name serves call_fails alone; each way out of this function returns null.
    if (call_fails(a.type, method)) return nullptr;
    raise("System.NotSupportedException", "Specified method is not supported.");
    return nullptr;
}

int32_t is_assignable(const CollectionAdapter& a, void* handle) {
    if (call_fails(a.type, "btp_IsAssignable")) return 0;
    // Resolved directly and not through collection, so that an object of another type is an
    // ordinary false answer and not a cast exception.
    const Ref<> object = resolve(handle);
    const auto* list = object ? facet_cast<EnumerableObject>(object.get()) : nullptr;
    return assignable_answer(list != nullptr && a.accepts(*list));
}

int32_t reinterpret(const CollectionAdapter& a, void* handle, void** out) {
    // Success is 1 and failure 0 here, unlike the operations that fail with -1.
    if (call_fails(a.type, "btp_ReInterpretObj") || !out_slot(out)) return 0;
    *out = nullptr;
    Ref<> holder;
    // Called for its checks and for filling the holder; the new handle below is made from that
    // same object.
    if (collection(a, handle, holder) == nullptr) return 0;
    *out = new_handle(holder);
    return 1;
}

}  // namespace si::interop::collection_ops
