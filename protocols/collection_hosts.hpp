// The hosts of the collection protocol wrappers: PyHost_ph_ICol ("...SiApiCntCollection"),
// PyHost_ph_IList ("...SiApiCntList"), PyHost_ph_Array ("...SiApiArray"), PyHost_ph_ArrList
// ("...SiApiArrayList"), PyHost_ph_ColBase ("...SiApiCollectionBase") and PyHost_ph_RoColBase
// ("...SiApiReadOnlyCollectionBase"), each binding its adapter's entries in the order of
// collection_entries.hpp, with one accessor per entry that a wrapper calls. The shared protocol
// code calls the built-ins by position.
#pragma once

#include "collection_entries.hpp"
#include "protocol_wrapper.hpp"

// Typed accessors over a table of adapter entries: each names a position in collection_host and
// the signature to call it with. The two must describe the same entry, since the call relies on
// the signature written here.
class PyHost_ph_ICol final
    : public PyShProtocolHostOf<PyHost_ph_ICol, collection_host::kEntryCount> {
public:
    int32_t sq_length(void* handle) const {
        return at<Collection_Length>(collection_host::kSqLength)(handle);
    }
    // The adapter's result is returned as it comes, with no check for a pending Python error, so
    // interpreting it is left to the caller.
    int32_t sq_contains(void* handle, const VariantArg* value) const {
        return at<Collection_WithValue>(collection_host::kSqContains)(handle, value);
    }
    int32_t count_of(void* handle, const VariantArg* value) const {
        return at<Collection_WithValue>(collection_host::kCountOf)(handle, value);
    }

private:
    // The constructor is private, so the base needs friendship to build the host.
    friend PyShProtocolHostOf;
    PyHost_ph_ICol() : PyShProtocolHostOf(collection_host::kType, collection_host::kMethodNames) {}
};

// The list entries that the list and array-list hosts share, by the position each has in its host
// (Entry: the host's enumeration of positions).
template <class Host, class Entry, std::size_t N>
class PyShListHostOf : public PyShProtocolHostOf<Host, N> {
public:
    // The base depends on the template parameters, so its at needs this-> to be found and the
    // template keyword to keep the angle bracket from being read as less-than.
    int32_t sq_getitem(void* handle, int32_t index, PyObject** item) const {
        return this->template at<List_GetItem>(Entry::kSqGetItem)(handle, index, item);
    }
    // Gives the item pointer as the result itself, with neither the status code nor the out slot
    // of sq_getitem.
    PyObject* sq_getitem_nocheck(void* handle, int32_t index) const {
        return this->template at<List_GetItemNoCheck>(Entry::kSqGetItemNoCheck)(handle, index);
    }
    int32_t sq_setitem(void* handle, int32_t index, const VariantArg* value) const {
        return this->template at<List_WithIndexAndValue>(Entry::kSqSetItem)(handle, index, value);
    }
    // Shares its signature with sq_setitem and insert, so the position alone selects the
    // operation; a swapped position would still compile.
    int32_t sq_setitem_nocheck(void* handle, int32_t index, const VariantArg* value) const {
        return this->template at<List_WithIndexAndValue>(Entry::kSqSetItemNoCheck)(handle, index,
                                                                                   value);
    }
    // add, remove, sq_contains and count_of have one signature in common, so the compiler can't
    // catch an accessor bound to the wrong one of these entries.
    int32_t add(void* handle, const VariantArg* value) const {
        return this->template at<Collection_WithValue>(Entry::kAdd)(handle, value);
    }
    int32_t insert(void* handle, int32_t index, const VariantArg* value) const {
        return this->template at<List_WithIndexAndValue>(Entry::kInsert)(handle, index, value);
    }
    int32_t remove(void* handle, const VariantArg* value) const {
        return this->template at<Collection_WithValue>(Entry::kRemove)(handle, value);
    }
    int32_t remove_at(void* handle, int32_t index) const {
        return this->template at<List_WithIndex>(Entry::kRemoveAt)(handle, index);
    }
    // has_index travels beside index, so no index value, 0 and -1 included, has to stand for a
    // missing argument.
    int32_t pop(void* handle, int32_t has_index, int32_t index, PyObject** item) const {
        return this->template at<List_Pop>(Entry::kPop)(handle, has_index, index, item);
    }
    int32_t clear(void* handle) const {
        return this->template at<List_Action>(Entry::kClear)(handle);
    }
    int32_t sq_inplaceconcat(void* handle, const VariantArg* source) const {
        return this->template at<List_InplaceConcat>(Entry::kSqInplaceConcat)(handle, source);
    }
    int32_t sq_inplacerepeat(void* handle, int32_t count) const {
        return this->template at<List_WithCount>(Entry::kSqInplaceRepeat)(handle, count);
    }
    // The range is given as start, count and step, where a Python slice has a stop; a caller
    // starting from a slice has to work out the count first.
    int32_t mp_set_items(void* handle, const VariantArg* source, int32_t start, int32_t count,
                         int32_t step) const {
        return this->template at<List_SetItems>(Entry::kMpSetItems)(handle, source, start, count,
                                                                    step);
    }
    int32_t mp_remove_items(void* handle, int32_t start, int32_t count, int32_t step) const {
        return this->template at<List_RemoveItems>(Entry::kMpRemoveItems)(handle, start, count,
                                                                          step);
    }
    int32_t reverse(void* handle) const {
        return this->template at<List_Action>(Entry::kReverse)(handle);
    }
    // Reuses the List_WithCount signature, a handle and one int32_t, but the number here is the
    // reverse flag and not a count.
    int32_t sort(void* handle, int32_t reverse) const {
        return this->template at<List_WithCount>(Entry::kSort)(handle, reverse);
    }
    // Each bound has its own presence flag, so a missing start or stop is distinct from a bound of
    // 0.
    int32_t index_by(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                     const VariantArg* value) const {
        return this->template at<List_IndexBy>(Entry::kIndexBy)(handle, has_start, start, has_stop,
                                                                stop, value);
    }
    int32_t sq_contains(void* handle, const VariantArg* value) const {
        return this->template at<Collection_WithValue>(Entry::kSqContains)(handle, value);
    }
    int32_t count_of(void* handle, const VariantArg* value) const {
        return this->template at<Collection_WithValue>(Entry::kCountOf)(handle, value);
    }

protected:
    // Protected, so that a concrete host supplies its adapter class and entry names; the names
    // must follow the order of the host's Entry enumeration and number N.
    PyShListHostOf(const char* adapter_class, const char* const* entry_names)
        : PyShProtocolHostOf<Host, N>(adapter_class, entry_names) {}
};

// The list host has no length entry: a list's lengths come from the collection host.
class PyHost_ph_IList final
    : public PyShListHostOf<PyHost_ph_IList, list_host::Entry, list_host::kEntryCount> {
private:
    // Friendship goes to the base two levels up, not to PyShListHostOf. Its arguments must repeat
    // those that PyShListHostOf passes on, or a different class would be befriended and the
    // private constructor would be out of reach.
    friend PyShProtocolHostOf<PyHost_ph_IList, list_host::kEntryCount>;
    PyHost_ph_IList() : PyShListHostOf(list_host::kType, list_host::kMethodNames) {}
};

// Reuses the shared accessors with array_list_host::Entry, so the same method may read another
// position here than in the list host. It adds a length and a capacity entry of its own.
class PyHost_ph_ArrList final : public PyShListHostOf<PyHost_ph_ArrList, array_list_host::Entry,
                                                      array_list_host::kEntryCount> {
public:
    int32_t sq_length(void* handle) const {
        return at<Collection_Length>(array_list_host::kSqLength)(handle);
    }
    int32_t ensure_capacity(void* handle, int32_t count) const {
        return at<List_WithCount>(array_list_host::kEnsureCapacity)(handle, count);
    }

private:
    friend PyShProtocolHostOf<PyHost_ph_ArrList, array_list_host::kEntryCount>;
    PyHost_ph_ArrList() : PyShListHostOf(array_list_host::kType, array_list_host::kMethodNames) {}
};

// Derives straight from the protocol host, not from PyShListHostOf, so it has no accessor for
// adding, inserting, removing or clearing; the entries it does have are bound again here by their
// array_host positions.
class PyHost_ph_Array final : public PyShProtocolHostOf<PyHost_ph_Array, array_host::kEntryCount> {
public:
    int32_t sq_length(void* handle) const {
        return at<Collection_Length>(array_host::kSqLength)(handle);
    }
    int32_t sq_contains(void* handle, const VariantArg* value) const {
        return at<Collection_WithValue>(array_host::kSqContains)(handle, value);
    }
    int32_t sq_item(void* handle, int32_t index, PyObject** item) const {
        return at<List_GetItem>(array_host::kSqGetItem)(handle, index, item);
    }
    // Unlike the list hosts' form, this stores the entry's pointer through item, which must not be
    // null; with no status returned, the caller has just the stored pointer to go by.
    void sq_item_nocheck(void* handle, int32_t index, PyObject** item) const {
        *item = at<List_GetItemNoCheck>(array_host::kSqGetItemNoCheck)(handle, index);
    }
    int32_t sq_ssitem(void* handle, int32_t index, const VariantArg* value) const {
        return at<List_WithIndexAndValue>(array_host::kSqSetItem)(handle, index, value);
    }
    int32_t sq_ssitem_nocheck(void* handle, int32_t index, const VariantArg* value) const {
        return at<List_WithIndexAndValue>(array_host::kSqSetItemNoCheck)(handle, index, value);
    }
    // MpSetItems.
    int32_t mp_subscript(void* handle, const VariantArg* source, int32_t start, int32_t count,
                         int32_t step) const {
        // The method's name suggests reading, but this calls the kMpSetItems entry with a source,
        // the counterpart of mp_set_items in the list hosts.
        return at<List_SetItems>(array_host::kMpSetItems)(handle, source, start, count, step);
    }
    int32_t reverse(void* handle) const { return at<List_Action>(array_host::kReverse)(handle); }
    int32_t sort(void* handle, int32_t reverse) const {
        return at<List_WithCount>(array_host::kSort)(handle, reverse);
    }
    int32_t index_by(void* handle, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                     const VariantArg* value) const {
        return at<List_IndexBy>(array_host::kIndexBy)(handle, has_start, start, has_stop, stop,
                                                      value);
    }
    int32_t count_of(void* handle, const VariantArg* value) const {
        return at<Collection_WithValue>(array_host::kCountOf)(handle, value);
    }

private:
    friend PyShProtocolHostOf;
    PyHost_ph_Array() : PyShProtocolHostOf(array_host::kType, array_host::kMethodNames) {}
};

// The two collection-base hosts bind the same entries from different adapters; their wrappers
// reach only the built-ins, through the shared protocol code.
class PyHost_ph_ColBase final
    : public PyShProtocolHostOf<PyHost_ph_ColBase, collection_base_host::kEntryCount> {
    // With no access label these members are private by default, and no accessor is declared.
    friend PyShProtocolHostOf;
    PyHost_ph_ColBase()
        : PyShProtocolHostOf(collection_base_host::kType, collection_base_host::kMethodNames) {}
};

// Differs from PyHost_ph_ColBase in the adapter type alone: the names and the count are shared, so
// a change to collection_base_host's entries applies to both.
class PyHost_ph_RoColBase final
    : public PyShProtocolHostOf<PyHost_ph_RoColBase, collection_base_host::kEntryCount> {
    friend PyShProtocolHostOf;
    PyHost_ph_RoColBase()
        : PyShProtocolHostOf(collection_base_host::kReadOnlyType,
                             collection_base_host::kMethodNames) {}
};
