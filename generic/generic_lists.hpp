// The collection kinds ICol, IList and List over the list-algorithm core (generic_kinds.hpp tells
// the element contract):
//
//     generic_kinds::GenericICol<Element>   _IColWrapper_<E>: a collection (no item access), its
//                                           own items read through its enumeration
//     generic_kinds::GenericIList<Element>  _IListWrapper_<E>: a list interface; its lengths,
//                                           append, remove, clear and membership come from the
//                                           element's collection host
//     generic_kinds::GenericList<Element>   _ListWrapper_<E>: a list class, every operation through
//                                           its own host
//
// with their hosts PyHost_gn_ICol<Element, Full> ("...SiApiCntCollection_<E>": 8 entries as the
// collection part of a list type, 13 as a collection type of its own), PyHost_gn_IList<Element>
// ("...SiApiCntList_<E>") and PyHost_gn_List<Element> ("...SiApiList_<E>"). The kinds differ from
// the interop wrappers only where their policies say (kind_policies.hpp), and share one core per
// kind (generic_cores.cpp) that reaches the element's hosts through its tables; the validity, creation,
// comparison, cast built-ins and converters are the protocol machinery's.
#pragma once

#include <array>
#include <string>

#include "class_collection_type.hpp"
#include "collection_wrappers.hpp"
#include "generic_cores.hpp"
#include "generic_hosts.hpp"
#include "generic_iteration.hpp"
#include "list_core/kind_policies.hpp"
#include "protocol_types.hpp"
#include "protocol_wrapper.hpp"

namespace generic_kinds {

// ---- Hosts ------------------------------------------------------------------------------------

// One accessor per entry of the collection kinds' adapters, each handing its arguments on.
template <class Derived, class Element>
struct CollectionEntries {
    using Pass = typename Element::Pass;
    using Out = typename Element::Out;
    using Sig = ge::CollectionSignatures<Pass, Out>;

    template <class F>
    F fn(int entry) const {
        return static_cast<const Derived*>(this)->template at<F>(entry);
    }
};

// Entries of an ICol host: the complete collection type's, or the collection part's of a list type.
template <bool Full>
inline constexpr std::size_t kIColEntryCount =
    Full ? std::size_t{ge::icol::kEntryCount} : std::size_t{ge::icol::kPartEntryCount};

template <class Element, bool Full>
class PyHost_gn_ICol final
    : public PyShProtocolHostOf<PyHost_gn_ICol<Element, Full>,
                                kIColEntryCount<Full>>,
      public CollectionEntries<PyHost_gn_ICol<Element, Full>, Element> {
    using Base = PyShProtocolHostOf<PyHost_gn_ICol<Element, Full>,
                                    kIColEntryCount<Full>>;
    using E = CollectionEntries<PyHost_gn_ICol<Element, Full>, Element>;
    using Sig = typename E::Sig;
    using Pass = typename E::Pass;
    friend E;

public:
    int32_t sq_length(void* h) const { return this->template fn<typename Sig::Length>(ge::icol::kSqLength)(h); }
    int32_t add(void* h, Pass v) const { return this->template fn<typename Sig::WithValue>(ge::icol::kAdd)(h, v); }
    int32_t remove(void* h, Pass v) const {
        return this->template fn<typename Sig::WithValue>(ge::icol::kRemove)(h, v);
    }
    int32_t clear(void* h) const { return this->template fn<typename Sig::Action>(ge::icol::kClear)(h); }
    int32_t sq_inplace_concat(void* h, const VariantArg* source) const {
        return this->template fn<typename Sig::WholeSource>(ge::icol::kSqInplaceConcat)(h, source);
    }
    int32_t sq_inplace_repeat(void* h, int32_t count) const {
        return this->template fn<typename Sig::WithCount>(ge::icol::kSqInplaceRepeat)(h, count);
    }
    int32_t sq_contains(void* h, Pass v) const {
        return this->template fn<typename Sig::WithValue>(ge::icol::kSqContains)(h, v);
    }
    int32_t count_of(void* h, Pass v) const {
        return this->template fn<typename Sig::WithValue>(ge::icol::kCountOf)(h, v);
    }

private:
    friend Base;
    PyHost_gn_ICol() : Base(adapter_class<Element, ge::icol::kAdapter>(), ge::icol::kMethodNames) {}
};

// The item, slice and list-method entries of the IList and List adapters (their positions differ).
template <class Derived, class Element, class Positions>
struct ListEntries : CollectionEntries<Derived, Element> {
    using Sig = typename CollectionEntries<Derived, Element>::Sig;
    using Pass = typename Element::Pass;
    using Out = typename Element::Out;
    using P = Positions;

    int32_t sq_item(void* h, int32_t i, Out* out) const {
        return this->template fn<typename Sig::GetItem>(P::kSqGetItem)(h, i, out);
    }
    Out sq_item_nocheck(void* h, int32_t i) const {
        return this->template fn<typename Sig::GetItemNoCheck>(P::kSqGetItemNoCheck)(h, i);
    }
    int32_t sq_ssitem(void* h, int32_t i, Pass v) const {
        return this->template fn<typename Sig::WithIndexAndValue>(P::kSqSetItem)(h, i, v);
    }
    int32_t sq_ssitem_nocheck(void* h, int32_t i, Pass v) const {
        return this->template fn<typename Sig::WithIndexAndValue>(P::kSqSetItemNoCheck)(h, i, v);
    }
    int32_t insert(void* h, int32_t i, Pass v) const {
        return this->template fn<typename Sig::WithIndexAndValue>(P::kInsert)(h, i, v);
    }
    int32_t remove_at(void* h, int32_t i) const {
        return this->template fn<typename Sig::WithIndex>(P::kRemoveAt)(h, i);
    }
    int32_t pop(void* h, int32_t has_index, int32_t i, Out* out) const {
        return this->template fn<typename Sig::Pop>(P::kPop)(h, has_index, i, out);
    }
    int32_t sq_inplace_concat(void* h, const VariantArg* source) const {
        return this->template fn<typename Sig::WholeSource>(P::kSqInplaceConcat)(h, source);
    }
    int32_t sq_inplace_repeat(void* h, int32_t count) const {
        return this->template fn<typename Sig::WithCount>(P::kSqInplaceRepeat)(h, count);
    }
    int32_t mp_subscript(void* h, const VariantArg* source, int32_t start, int32_t count,
                         int32_t step) const {
        return this->template fn<typename Sig::SetItems>(P::kMpSetItems)(h, source, start, count, step);
    }
    int32_t mp_remove(void* h, int32_t start, int32_t count, int32_t step) const {
        return this->template fn<typename Sig::RemoveItems>(P::kMpRemoveItems)(h, start, count, step);
    }
    int32_t reverse(void* h) const { return this->template fn<typename Sig::Action>(P::kReverse)(h); }
    int32_t sort(void* h, int32_t reverse) const {
        return this->template fn<typename Sig::WithCount>(P::kSort)(h, reverse);
    }
    int32_t index_by(void* h, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                     Pass v) const {
        return this->template fn<typename Sig::IndexBy>(P::kIndexBy)(h, has_start, start, has_stop,
                                                                     stop, v);
    }
    int32_t count_of(void* h, Pass v) const {
        return this->template fn<typename Sig::WithValue>(P::kCountOf)(h, v);
    }
};

// The positions of those entries in the IList and List adapters, from their entry lists.
#define BREVON_GN_ILIST_POSITION(slot, name) static constexpr int slot = ge::ilist::slot;
#define BREVON_GN_LIST_POSITION(slot, name) static constexpr int slot = ge::list::slot;
struct IListPositions {
    BREVON_LIST_PART_ENTRIES(BREVON_GN_ILIST_POSITION)
};
struct ListPositions {
    BREVON_LIST_PART_ENTRIES(BREVON_GN_LIST_POSITION)
};
#undef BREVON_GN_ILIST_POSITION
#undef BREVON_GN_LIST_POSITION

template <class Element>
class PyHost_gn_IList final
    : public PyShProtocolHostOf<PyHost_gn_IList<Element>, ge::ilist::kEntryCount>,
      public ListEntries<PyHost_gn_IList<Element>, Element, IListPositions> {
    using Base = PyShProtocolHostOf<PyHost_gn_IList<Element>, ge::ilist::kEntryCount>;
    friend CollectionEntries<PyHost_gn_IList<Element>, Element>;
    friend Base;
    PyHost_gn_IList() : Base(adapter_class<Element, ge::ilist::kAdapter>(), ge::ilist::kMethodNames) {}
};

template <class Element>
class PyHost_gn_List final
    : public PyShProtocolHostOf<PyHost_gn_List<Element>, ge::list::kEntryCount>,
      public ListEntries<PyHost_gn_List<Element>, Element, ListPositions> {
    using Base = PyShProtocolHostOf<PyHost_gn_List<Element>, ge::list::kEntryCount>;
    using Sig = typename ListEntries<PyHost_gn_List<Element>, Element, ListPositions>::Sig;
    using Pass = typename Element::Pass;
    friend CollectionEntries<PyHost_gn_List<Element>, Element>;
    friend Base;
    PyHost_gn_List() : Base(adapter_class<Element, ge::list::kAdapter>(), ge::list::kMethodNames) {}

public:
    int32_t sq_length(void* h) const { return this->template fn<typename Sig::Length>(ge::list::kSqLength)(h); }
    int32_t add(void* h, Pass v) const { return this->template fn<typename Sig::WithValue>(ge::list::kAdd)(h, v); }
    int32_t remove(void* h, Pass v) const {
        return this->template fn<typename Sig::WithValue>(ge::list::kRemove)(h, v);
    }
    int32_t clear(void* h) const { return this->template fn<typename Sig::Action>(ge::list::kClear)(h); }
    int32_t sq_contains(void* h, Pass v) const {
        return this->template fn<typename Sig::WithValue>(ge::list::kSqContains)(h, v);
    }
    int32_t ensure_capacity(void* h, int32_t count) const {
        return this->template fn<typename Sig::WithCount>(ge::list::kEnsureCapacity)(h, count);
    }
};

// ---- Host adapters of the list-algorithm core ---------------------------------------------------

// The collection half: length, add, remove, clear and membership from `Host` (the collection host
// of an ICol or IList type, the list host of a List type).
template <class Host, class Element>
struct CollectionHostOps {
    using In = typename Element::In;
    static const Host& host() { return Host::get_instance(); }
    static int32_t length(PyObject* self) { return host().sq_length(clr_handle(self)); }
    static void add(PyObject* self, In& in) { host().add(clr_handle(self), Element::pass(in)); }
    static int32_t remove(PyObject* self, In& in) {
        return host().remove(clr_handle(self), Element::pass(in));
    }
    static void clear(PyObject* self) { host().clear(clr_handle(self)); }
    static int32_t contains(PyObject* self, In& in) {
        return host().sq_contains(clr_handle(self), Element::pass(in));
    }
};

// An ICol type: everything from its collection host.
template <class Host, class Element>
struct CollectionOnlyOps : CollectionHostOps<Host, Element> {
    using In = typename Element::In;
    using CollectionHostOps<Host, Element>::host;
    static int32_t inplace_concat(PyObject* self, const VariantArg* source) {
        return host().sq_inplace_concat(clr_handle(self), source);
    }
    static void inplace_repeat(PyObject* self, int32_t count) {
        host().sq_inplace_repeat(clr_handle(self), count);
    }
    static int32_t count_of(PyObject* self, In& in) {
        return host().count_of(clr_handle(self), Element::pass(in));
    }
};

// An IList or List type: the collection half from `CollectionHost`, the rest from `ListHost`.
template <class CollectionHost, class ListHost, class Element>
struct ListHostOps : CollectionHostOps<CollectionHost, Element> {
    using In = typename Element::In;
    using Out = typename Element::Out;
    static const ListHost& list() { return ListHost::get_instance(); }

    static int32_t get_item(PyObject* self, int32_t index, Out* out) {
        return list().sq_item(clr_handle(self), index, out);
    }
    static void get_item_nocheck(PyObject* self, int32_t index, Out* out) {
        *out = list().sq_item_nocheck(clr_handle(self), index);
    }
    static int32_t set_item(PyObject* self, int32_t index, In& in) {
        return list().sq_ssitem(clr_handle(self), index, Element::pass(in));
    }
    static void set_item_nocheck(PyObject* self, int32_t index, In& in) {
        list().sq_ssitem_nocheck(clr_handle(self), index, Element::pass(in));
    }
    static void insert(PyObject* self, int32_t index, In& in) {
        list().insert(clr_handle(self), index, Element::pass(in));
    }
    static int32_t remove_at(PyObject* self, int32_t index) {
        return list().remove_at(clr_handle(self), index);
    }
    static int32_t pop(PyObject* self, int32_t has_index, int32_t index, Out* out) {
        return list().pop(clr_handle(self), has_index, index, out);
    }
    static int32_t inplace_concat(PyObject* self, const VariantArg* source) {
        return list().sq_inplace_concat(clr_handle(self), source);
    }
    static void inplace_repeat(PyObject* self, int32_t count) {
        list().sq_inplace_repeat(clr_handle(self), count);
    }
    static int32_t set_items(PyObject* self, const VariantArg* source, int32_t start, int32_t count,
                             int32_t step) {
        return list().mp_subscript(clr_handle(self), source, start, count, step);
    }
    static void remove_items(PyObject* self, int32_t start, int32_t count, int32_t step) {
        list().mp_remove(clr_handle(self), start, count, step);
    }
    static void reverse(PyObject* self) { list().reverse(clr_handle(self)); }
    static void sort(PyObject* self, int32_t reverse) { list().sort(clr_handle(self), reverse); }
    static int32_t index_by(PyObject* self, int32_t has_start, int32_t start, int32_t has_stop,
                            int32_t stop, In& in) {
        return list().index_by(clr_handle(self), has_start, start, has_stop, stop, Element::pass(in));
    }
    static int32_t count_of(PyObject* self, In& in) {
        return list().count_of(clr_handle(self), Element::pass(in));
    }
    static void ensure_capacity(PyObject* self, int32_t count) {
        list().ensure_capacity(clr_handle(self), count);
    }
};

// ---- ICol ---------------------------------------------------------------------------------------

// The collection part of an element's list type: the host's first eight entries, and its query.
template <class Element>
struct GenericCollectionPart {
    using Host = PyHost_gn_ICol<Element, false>;
    static bool is_not_valid(std::string* message) {
        return wrp_host_not_valid(Host::get_instance(), message);
    }
};

template <class Element>
struct GenericICol : GnKind<GenericICol<Element>, PyHost_gn_ICol<Element, true>, ge::icol::Entry,
                            GenericIterable<Element>::is_not_valid> {
    using Common = typename GenericICol::GnKind;
    static constexpr PyShProtocolFallbackFn kFallback = nullptr;
    static constexpr const char* kCannotBuild = "can't build ICollection value from '%s'";
    using Slots = PyShProtocolType<Common::kInfo>;

    // The own host alone.
    static bool is_not_valid(std::string* message) { return wrp_host_not_valid(Common::host(), message); }

    static PyTypeObject& type_object() {
        return gn_collection_type_object<Element, kIColKind, Slots>(
            icol_methods(), icol_slots(),
            kHostTable<CollectionOnlyOps<PyHost_gn_ICol<Element, true>, Element>, Element,
                       list_core::GenericCollectionPolicy>);
    }
};

// ---- IList --------------------------------------------------------------------------------------

template <class Element>
struct GenericIList
    : GnKind<GenericIList<Element>, PyHost_gn_IList<Element>, ge::ilist::Entry,
             GenericCollectionPart<Element>::is_not_valid, GenericIterable<Element>::is_not_valid> {
    using Common = typename GenericIList::GnKind;
    static constexpr PyShProtocolFallbackFn kFallback = list_core::lend_as_python_list;
    static constexpr const char* kCannotBuild = "can't build IList value from '%s'";
    using Slots = PyShProtocolType<Common::kInfo>;

    // The IList host alone.
    static bool is_not_valid(std::string* message) { return wrp_host_not_valid(Common::host(), message); }

    static PyTypeObject& type_object() {
        using Ops = ListHostOps<typename GenericCollectionPart<Element>::Host, PyHost_gn_IList<Element>,
                                Element>;
        return gn_collection_type_object<Element, kIListKind, Slots>(
            ilist_methods(), ilist_slots(), kHostTable<Ops, Element, list_core::GenericListPolicy>);
    }

    // The "O&" converter of an IList parameter: None, a list of the type or a wrapper that carries
    // it as an additional interface, an assignable wrapper, a Python list (kind 2) or another sized
    // sequence (kind 3).
    static int convert(PyObject* object, VariantArg* target) {
        return wrp_protocol_convert(Common::kInfo, object, target);
    }
};

// ---- List ---------------------------------------------------------------------------------------

template <class Element>
struct GenericList : GnKind<GenericList<Element>, PyHost_gn_List<Element>, ge::list::Entry,
                            GenericIterable<Element>::is_not_valid> {
    using Common = typename GenericList::GnKind;
    static constexpr PyShProtocolFallbackFn kFallback = nullptr;
    static constexpr const char* kCannotBuild = "can't build List value from '%s'";
    using Slots = PyShClassCollectionType<Common::kInfo, ge::list::kReInterpretObj>;

    // The whole state.
    static bool is_not_valid(std::string* message) { return copy_if_invalid(Common::state(), message); }

    static PyTypeObject& type_object() {
        using Ops = ListHostOps<PyHost_gn_List<Element>, PyHost_gn_List<Element>, Element>;
        return gn_collection_type_object<Element, kListKind, Slots>(
            list_methods(), list_slots(),
            kHostTable<Ops, Element, list_core::GenericGrowableListPolicy>);
    }

    // The "O&" converter of a list parameter: None, a list of the type, an assignable class
    // wrapper, a Python list (kind 2) or another sized sequence (kind 3).
    static int convert(PyObject* object, VariantArg* target) {
        return wrp_class_collection_convert(Common::kInfo, object, target);
    }
};

}  // namespace generic_kinds
