// The generic adapters over the element forms that no module reaches yet (numbers, records, Guid,
// byte[], wrapped classes and structs, arrays as elements, Object), and the reading of Python
// lists and sequences through per-element callbacks, against a faked module and runtime.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "fake_module.hpp"
#include "generic.hpp"
#include "generic_arrays.hpp"
#include "generic_forms.hpp"
#include "generic_items.hpp"
#include "generic_slots.hpp"

namespace si::generic_adapters {
namespace {

using fake_module::Items;
using fake_module::take_exception;

// Stamps out one form: the base brings the behaviour, the struct adds only its id and managed
// element name. The id ties a form to its callbacks, as the same string must stand in kSlots.
// "FCB07591" appears there, so Single can be read from Python; the id of Double does not, which
// the last test relies on.
#define TEST_FORM(NAME, BASE, ID, ELEMENT)                   \
    struct NAME : BASE {                                     \
        static constexpr const char* kId = ID;               \
        static constexpr const char* kElementType = ELEMENT; \
    };
// Shape, Circle and Box name types that the fixture registers in SetUp, so these names and the
// ones registered there must stay equal. SingleArray takes another form as its element, so Single
// has to be defined before it.
TEST_FORM(Double, ScalarForm<double>, "1BA766B5", "System.Double")
TEST_FORM(Single, ScalarForm<float>, "FCB07591", "System.Single")
TEST_FORM(Int32, ScalarForm<int32_t>, "A4A29720", "System.Int32")
TEST_FORM(PointF, RecordForm<ShlPointFObject>, "2A1D6ECF", "System.Drawing.PointF")
TEST_FORM(Uuid, GuidForm, "59F49626", "System.Guid")
TEST_FORM(Bytes, BytesForm, "8A028265", "System.Byte[]")
TEST_FORM(Shape, HandleForm, "5A0E0001", "Tests.Shape")
TEST_FORM(Circle, HandleForm, "5A0E0002", "Tests.Circle")
TEST_FORM(TypeElement, InterimForm, "C6480AB9", "System.Type")
TEST_FORM(Box, VariantForm, "5A0E0003", "Tests.Box")
TEST_FORM(SingleArray, ArrayElementForm<Single>, "F25B175D", "System.Single[]")
TEST_FORM(AnyObject, ObjectForm, "F372CE9B", "System.Object")
#undef TEST_FORM

// ---- Fake per-element readers ----

template <class Record>
Items<Record>& items_of(PyObj* object) {
    // Undoes Items::object() step by step: back to the Sequence base first, then down to the
    // derived type, so that the pointer is adjusted if the base does not sit at the start. Nothing
    // checks Record; it must be the type the list was built with.
    return *static_cast<Items<Record>*>(reinterpret_cast<fake_module::Sequence*>(object));
}

// Answers 0 with the record copied to out, -1 for the failure a test asked for, or -2 for an index
// outside the list. After -1 or -2 out is left as it was.
template <class Record>
int32_t list_get(PyObj* list, int32_t index, Record* out) {
    Items<Record>& items = items_of<Record>(list);
    // Tested ahead of the range, so a test can make an index that exists fail. With fail_at = 1
    // over three records, index 0 gives 0 and index 1 gives -1.
    if (index == items.fail_at) return -1;
    // A list of three answers -2 for index 3, which lets the reader tell a list that ended early
    // from an item that failed.
    if (index < 0 || index >= items.length) return -2;
    *out = items.records[static_cast<std::size_t>(index)];
    return 0;
}

// Adds a keep reference to list_get: the address of the byte at this index in keeps. Since each
// index has its own address, released() can count per item. A failing item sets no keep, so the
// caller has nothing to release for it.
template <class Record>
int32_t sequence_get(PyObj* sequence, int32_t index, PyObj** keep, Record* out) {
    const int32_t status = list_get(sequence, index, out);
    if (status == 0) {
        *keep = reinterpret_cast<PyObj*>(&items_of<Record>(sequence).keeps[static_cast<std::size_t>(index)]);
    }
    return status;
}

// For bytes that are not null, held follows from the first byte of the caller's view, so the
// caller must pass one that is already filled in. A null item (length -1) skips this and keeps the
// held value of its record.
int32_t bytes_list_get(PyObj* list, int32_t index, void* view, PyBytesArg* out) {
    const int32_t status = list_get(list, index, out);
    if (status == 0 && out->length >= 0) out->held = static_cast<char*>(view)[0] == 'c' ? 1 : 0;
    return status;
}

// Works like bytes_list_get with a keep reference on top. The keep is handed out for a null item
// too, because the status is 0 there, while held stays as recorded.
int32_t bytes_sequence_get(PyObj* sequence, int32_t index, PyObj** keep, void* view,
                           PyBytesArg* out) {
    const int32_t status = sequence_get(sequence, index, keep, out);
    if (status == 0 && out->length >= 0) out->held = static_cast<char*>(view)[0] == 'c' ? 1 : 0;
    return status;
}

const generic_callbacks::ListTable<float> kSingleList = {list_get<float>};
// Only the item reader is filled in; the tests read full sequences through it alone.
const generic_callbacks::FullSequenceTable<float, float> kSingleSequence = {sequence_get<float>,
                                                                            nullptr, nullptr};
const generic_callbacks::ListTable<InterimRecord> kTypeList = {list_get<InterimRecord>};
const generic_callbacks::SequenceTable<InterimRecord> kTypeSequence = {sequence_get<InterimRecord>};
const generic_callbacks::BytesListTable kBytesList = {bytes_list_get};
const generic_callbacks::BytesSequenceTable kBytesSequence = {bytes_sequence_get};
// Int32 has a table for lists but none for sequences, so a test that reads Int32 from Python has
// to pass kind 2.
const generic_callbacks::FullListTable<int32_t, int32_t> kInt32List = {list_get<int32_t>};

// Runs parallel to kTables: slot i tells the form and family of table i, for example the last
// slot, A4A29720 as list_full, belongs to kInt32List. The tables are passed as untyped pointers,
// so changing the order of one array alone would have a callback called through the wrong
// signature.
const CallbackSlot kSlots[] = {
    {"FCB07591", Family::list}, {"FCB07591", Family::sequence_full},
    {"C6480AB9", Family::list}, {"C6480AB9", Family::sequence},
    {"8A028265", Family::list}, {"8A028265", Family::sequence},
    {"A4A29720", Family::list_full},
};
const void* const kTables[] = {&kSingleList, &kSingleSequence, &kTypeList, &kTypeSequence,
                               &kBytesList,  &kBytesSequence,  &kInt32List};
// Registers during static initialisation, before any test runs, and keeps the result for SetUp to
// check. It has to stay below kSlots, since variables of one file are initialised in the order of
// their definition.
const bool kSlotsRegistered = register_callback_slots(kSlots, std::size(kSlots));

// Gives each test a cleared fake runtime and checks that it leaves as many live handles as it
// found. A test must therefore release each handle it receives, including those that an adapter
// hands out for an item or an enumerator.
class GenericAdapters : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test reads through
        // callbacks that were not registered.
        ASSERT_TRUE(kSlotsRegistered);
        fake_module::reset();
        fake_module::install_generic_tables(kTables);
        interop::services().register_type("Tests.Shape", "", "");
        // Naming Tests.Shape as the base is what lets a Circle[] stand for a Shape[] in the store
        // test.
        interop::services().register_type("Tests.Circle", "Tests.Shape", "");
        interop::services().register_type("Tests.Box", "", "");
        // Taken last, so that handles made by the set-up itself do not count as leaks of the test.
        live_ = interop::services().live_handles();
    }
    void TearDown() override {
        EXPECT_EQ(interop::services().live_handles(), live_) << "a handle leaked";
    }

    // Copies the items out while keep is still in scope. A handle that is no array of this form
    // gives an empty vector, the same as an empty array, so check the size before indexing where
    // that matters.
    template <class Form>
    std::vector<typename Form::Item> items(void* handle) {
        Ref<> keep;
        const ArrayOf<Form>* array = array_of<Form>(handle, &keep);
        return array != nullptr ? array->items : std::vector<typename Form::Item>{};
    }
    // The caller owns the returned handle and passes it to release().
    static void* object(const char* type) {
        return interop::new_handle(make_object<generic::GenericObject>(type));
    }
    static void release(void* handle) { interop::free_handle(handle); }

private:
    int64_t live_ = 0;
};

// ---- Numbers ----

TEST_F(GenericAdapters, ScalarArraysReadWriteSearchAndSortWithNaN) {
    using A = ArrayAdapter<Double>;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    void* array = new_array<Double>({2.5, nan, -1.0, 2.5});
    EXPECT_EQ(A::sq_length(array), 4);
    double out = 0;
    EXPECT_EQ(A::sq_get_item(array, 3, &out), 0);
    EXPECT_EQ(out, 2.5);
    // Status 2 marks an index outside the array, on either side: 4 is one past the end, and -1 is
    // not counted from the end here.
    EXPECT_EQ(A::sq_get_item(array, 4, &out), 2);
    EXPECT_EQ(A::sq_get_item(array, -1, &out), 2);
    EXPECT_EQ(A::count_of(array, 2.5), 2);
    EXPECT_EQ(A::sq_contains(array, nan), 1);  // NaN equals NaN, as Equals says
    // Starting at 2 skips the match at index 0, so the answer is 3. In the next call the start of
    // -1 counts from the end and becomes 3, which leaves only the last 2.5 in range; the -1.0 at
    // index 2 lies before it.
    EXPECT_EQ(A::index_by(array, 1, 2, 0, 0, 2.5), 3);
    EXPECT_EQ(A::index_by(array, 1, -1, 1, 4, -1.0), -1);

    A::sort(array, 0);
    const std::vector<double> sorted = items<Double>(array);
    ASSERT_EQ(sorted.size(), 4u);
    // NaN sorts below all numbers. It is checked on its own because NaN != NaN would make a
    // comparison of the whole vectors fail.
    EXPECT_TRUE(std::isnan(sorted[0]));
    EXPECT_EQ(std::vector<double>(sorted.begin() + 1, sorted.end()),
              (std::vector<double>{-1.0, 2.5, 2.5}));

    EXPECT_EQ(A::sq_set_item(array, 0, 7.0), 0);
    EXPECT_EQ(A::sq_set_item(array, 4, 7.0), 2);
    EXPECT_EQ(A::sq_get_item_nocheck(array, 0), 7.0);
    // This getter returns the item itself and has no status to give, so a bad index shows only as
    // a managed exception.
    A::sq_get_item_nocheck(array, 9);
    EXPECT_EQ(take_exception(), "System.IndexOutOfRangeException");
    release(array);
}

TEST_F(GenericAdapters, AnArrayOfAnotherElementIsNoArrayOfTheForm) {
    void* singles = new_array<Single>({1.5f});
    // The count itself cannot be negative, so -1 tells the caller that an exception was raised.
    EXPECT_EQ(ArrayAdapter<Double>::sq_length(singles), -1);
    EXPECT_EQ(take_exception(), "System.InvalidCastException");
    EXPECT_FALSE(ArrayAdapter<Double>::is_assignable(singles));
    EXPECT_TRUE(ArrayAdapter<Single>::is_assignable(singles));
    EXPECT_TRUE(ArgumentArrayAdapter<Single>::is_assignable(singles));
    release(singles);
}

TEST_F(GenericAdapters, EnumeratorsWalkTheArrayAndStopOnceDisposed) {
    void* array = new_array<Int32>({4, 5});
    PyObjectOutArg out{nullptr, 0};
    ASSERT_EQ(EnumerableAdapter<Int32>::get_enumerator(array, &out), 0);
    int32_t item = 0;
    EXPECT_EQ(EnumeratorAdapter<Int32>::move_next(out.handle, &item), 0);
    EXPECT_EQ(item, 4);
    EXPECT_TRUE(EnumeratorAdapter<Int32>::kProtocol.implements(*interop::resolve(out.handle)));
    EXPECT_FALSE(EnumeratorAdapter<Double>::kProtocol.implements(*interop::resolve(out.handle)));
    // Only the 4 has been handed out by now. The next move answers 1, the end, although the 5 is
    // still to come, so disposing ends the walk early.
    interop::resolve(out.handle)->dispose();
    EXPECT_EQ(EnumeratorAdapter<Int32>::move_next(out.handle, &item), 1);
    // The enumerator is also of the wrong element here, yet the exception is the one for a null
    // argument: the out pointer is checked before the cast.
    EXPECT_EQ(EnumeratorAdapter<Double>::move_next(out.handle, nullptr), -1);
    EXPECT_EQ(take_exception(), "System.ArgumentNullException");
    release(out.handle);
    release(array);
}

// ---- Records and Guid ----

TEST_F(GenericAdapters, RecordsAreCopiedOutThroughAPointerAndComparedByBytes) {
    using A = ArrayAdapter<PointF>;
    const ShlPointFObject a{1.0, 2.0}, b{-3.0, 0.5};
    void* array = new_array<PointF>({a, b});
    ShlPointFObject out{};
    A::sq_get_item_nocheck_by_out(array, 1, &out);
    EXPECT_EQ(out.x, -3.0);
    EXPECT_EQ(A::sq_contains(array, &b), 1);
    // The two compare equal as floating-point numbers but differ in the sign bit, so this pair
    // tells a comparison by bytes from one by fields.
    const ShlPointFObject zero{0.0, 0.0}, negative_zero{-0.0, 0.0};
    EXPECT_EQ(A::sq_set_item(array, 0, &zero), 0);
    EXPECT_EQ(A::count_of(array, &negative_zero), 0);  // bytes differ
    EXPECT_EQ(A::sq_set_item(array, 0, nullptr), -1);
    EXPECT_EQ(take_exception(), "System.ArgumentNullException");
    release(array);
}

TEST_F(GenericAdapters, GuidsSortAsManagedGuidsCompare) {
    // The 32-bit field is little-endian in the record: 0x01000000 comes after 2, although its
    // first byte is the smaller.
    Guid low{}, high{};
    low.bytes[0] = 2;
    high.bytes[3] = 1;
    // The greater value goes in first, so the ascending sort has to swap the pair and the
    // descending one has to swap it back.
    void* array = new_array<Uuid>({high, low});
    ArrayAdapter<Uuid>::sort(array, 0);
    EXPECT_TRUE(Uuid::equals(items<Uuid>(array)[0], low));
    ArrayAdapter<Uuid>::sort(array, 1);
    EXPECT_TRUE(Uuid::equals(items<Uuid>(array)[0], high));
    release(array);
}

// ---- byte[] ----

TEST_F(GenericAdapters, BytesGoOutAsBytearraysAndNullAsNone) {
    using A = ArrayAdapter<Bytes>;
    void* array = new_array<Bytes>({std::vector<uint8_t>{1, 2}, std::nullopt});
    PyObj* out = nullptr;
    ASSERT_EQ(A::sq_get_item(array, 0, &out), 0);
    EXPECT_EQ(fake_module::take_bytes(out), (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(A::sq_get_item_nocheck(array, 1), fake_module::none());
    // Length -1 means a null array and needs no data. A length of 3 without data, as below,
    // contradicts itself and is refused as a bad argument.
    const PyBytesArg null_value{0, -1, nullptr};
    EXPECT_EQ(A::count_of(array, &null_value), 1);
    const PyBytesArg broken{0, 3, nullptr};
    EXPECT_EQ(A::sq_set_item(array, 0, &broken), -1);
    EXPECT_EQ(take_exception(), "System.ArgumentException");
    release(array);
}

TEST_F(GenericAdapters, BytesAreReadThroughViewsThatAreReleased) {
    const uint8_t data[] = {7, 8, 9};
    Items<PyBytesArg> list({PyBytesArg{0, 3, data}, PyBytesArg{0, -1, nullptr}});
    // Kind 2 reads through the list table and kind 3 through the sequence table; both callbacks
    // accept the same fake object.
    for (const int32_t kind : {2, 3}) {
        const VariantArg source{kind, list.object()};
        std::vector<Bytes::Item> read;
        ASSERT_TRUE(read_items<Bytes>(&source, &read));
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(*read[0], (std::vector<uint8_t>{7, 8, 9}));
        EXPECT_FALSE(read[1].has_value());
    }
    EXPECT_EQ(fake_module::views_released(), 2);  // one held view per list and sequence
    // Only the sequence pass hands out keep references, so the count is 1 after two passes. The
    // item is null, which shows that its keep is released all the same.
    EXPECT_EQ(fake_module::released(reinterpret_cast<PyObj*>(&list.keeps[1])), 1);
}

// ---- Wrapped classes and structs ----

TEST_F(GenericAdapters, StoresAreCheckedAgainstTheArraysOwnElementType) {
    void* circles = new_array<Circle>({Ref<>()});
    void* circle = object("Tests.Circle");
    void* shape = object("Tests.Shape");
    // A Circle[] stands for a Shape[]; storing a plain Shape into it is refused.
    void* shapes = new_array<Shape>({});
    EXPECT_TRUE(ArrayAdapter<Shape>::is_assignable(circles));
    EXPECT_FALSE(ArrayAdapter<Circle>::is_assignable(shapes));
    EXPECT_FALSE(ArrayAdapter<Int32>::is_assignable(circles));
    // The form asked for is Shape, but the array is a Circle[]. The circle fits both types, while
    // the shape in the next call fits only the form and is refused.
    EXPECT_EQ(ArrayAdapter<Shape>::sq_set_item(circles, 0, circle), 0);
    EXPECT_EQ(ArrayAdapter<Shape>::sq_set_item(circles, 0, shape), -1);
    EXPECT_EQ(take_exception(), "System.ArrayTypeMismatchException");
    EXPECT_EQ(ArrayAdapter<Shape>::sq_contains(circles, circle), 1);
    void* out = nullptr;
    ASSERT_EQ(ArrayAdapter<Shape>::sq_get_item(circles, 0, &out), 0);
    // The item comes back as the same object under a handle of its own, which is why out and
    // circle are both released below.
    EXPECT_EQ(interop::resolve(out).get(), interop::resolve(circle).get());
    for (void* handle : {out, circle, shape, circles, shapes}) release(handle);
}

TEST_F(GenericAdapters, StructsAreStoredAndHandedOutAsCopies) {
    void* box = object("Tests.Box");
    facet_cast<generic::GenericObject>(interop::resolve(box).get())->store["x"] = int64_t{1};
    const VariantArg value{1, box};
    void* array = new_array<Box>({Ref<>()});
    EXPECT_EQ(ArrayAdapter<Box>::sq_set_item(array, 0, &value), 0);
    // Changes the original after the store. Had the array kept a reference to it, the item read
    // back would show 2 instead of 1.
    facet_cast<generic::GenericObject>(interop::resolve(box).get())->store["x"] = int64_t{2};
    void* out = ArrayAdapter<Box>::sq_get_item_nocheck(array, 0);
    const auto* copy = facet_cast<generic::GenericObject>(interop::resolve(out).get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::get<int64_t>(copy->store.at("x")), 1);
    EXPECT_NE(interop::resolve(out).get(), interop::resolve(box).get());
    const VariantArg python_value{3, nullptr};
    EXPECT_EQ(ArrayAdapter<Box>::sq_set_item(array, 0, &python_value), -1);
    EXPECT_EQ(take_exception(), "System.InvalidCastException");
    for (void* handle : {out, box, array}) release(handle);
}

TEST_F(GenericAdapters, InterimRecordsAreReadAndTheirInterimObjectsReleased) {
    void* type = interop::new_handle(make_object<TypeObject>("System.String"));
    char interim_a = 0, interim_b = 0;
    // The two characters only lend their addresses, which give the fake two distinct objects to
    // count releases for.
    auto* a = reinterpret_cast<PyObj*>(&interim_a);
    auto* b = reinterpret_cast<PyObj*>(&interim_b);
    Items<InterimRecord> list({InterimRecord{type, a}, InterimRecord{nullptr, b}});
    const VariantArg source{3, list.object()};
    std::vector<Ref<>> read;
    ASSERT_TRUE(read_items<TypeElement>(&source, &read));
    ASSERT_EQ(read.size(), 2u);
    // The types are two separate objects with the same name, so equality goes by the type they
    // stand for and not by identity.
    EXPECT_TRUE(TypeElement::equals(read[0], make_object<TypeObject>("System.String")));
    EXPECT_FALSE(read[1]);
    EXPECT_EQ(fake_module::released(a), 1);
    // The second record has no managed handle and reads as null, but its interim object still has
    // to be released.
    EXPECT_EQ(fake_module::released(b), 1);
    release(type);
}

// ---- Arrays as elements ----

TEST_F(GenericAdapters, AnInnerListBecomesANewInnerArray) {
    Items<float> inner({1.5f, 2.0f});
    void* outer = new_array<SingleArray>({Ref<>()});
    const VariantArg list{2, inner.object()};
    ASSERT_EQ(ArrayAdapter<SingleArray>::sq_set_item(outer, 0, &list), 0);
    void* stored = ArrayAdapter<SingleArray>::sq_get_item_nocheck(outer, 0);
    EXPECT_EQ(items<Single>(stored), (std::vector<float>{1.5f, 2.0f}));

    // Even an empty double[] is refused: the element type of the array decides, not its items.
    void* doubles = new_array<Double>({});
    const VariantArg wrong{0, doubles};
    EXPECT_EQ(ArrayAdapter<SingleArray>::sq_set_item(outer, 0, &wrong), -1);
    EXPECT_EQ(take_exception(), "System.ArrayTypeMismatchException");
    const VariantArg same{0, stored};
    EXPECT_EQ(ArrayAdapter<SingleArray>::count_of(outer, &same), 1);  // by identity
    for (void* handle : {stored, doubles, outer}) release(handle);
}

// ---- Object ----

TEST_F(GenericAdapters, ObjectValuesOfOneKindSortByValueAndOthersRaise) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The value 2^63 does not fit in int64_t; read as signed it would be the smallest number and
    // sort before -4. The expected order, null, -4, 3, 2^63, needs a comparison that respects both
    // signed and unsigned values.
    void* integers = new_array<AnyObject>({int64_t{3}, std::monostate{}, uint64_t{1} << 63, int64_t{-4}});
    ArrayAdapter<AnyObject>::sort(integers, 0);
    const std::vector<ManagedValue> sorted = items<AnyObject>(integers);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(sorted[0]));
    EXPECT_EQ(std::get<int64_t>(sorted[1]), -4);
    EXPECT_EQ(std::get<int64_t>(sorted[2]), 3);
    EXPECT_EQ(std::get<uint64_t>(sorted[3]), uint64_t{1} << 63);
    void* doubles = new_array<AnyObject>({2.5, nan, -1.0});
    ArrayAdapter<AnyObject>::sort(doubles, 1);
    // Sorting with 1 reverses the order, so NaN, the lowest value, moves to the end: 2.5, -1.0,
    // NaN.
    EXPECT_TRUE(std::isnan(std::get<double>(items<AnyObject>(doubles)[2])));
    EXPECT_EQ(std::get<double>(items<AnyObject>(doubles)[0]), 2.5);
    // A string and a number have no order with each other: the sort raises and moves nothing,
    // also when it had put the strings in order before it met the number.
    const std::vector<ManagedValue> mixed = {std::u16string(u"b"), std::u16string(u"a"), 2.5};
    void* array = new_array<AnyObject>(mixed);
    ArrayAdapter<AnyObject>::sort(array, 0);
    EXPECT_EQ(take_exception(), "System.InvalidOperationException");
    const std::vector<ManagedValue> kept = items<AnyObject>(array);
    EXPECT_EQ(std::get<std::u16string>(kept[0]), u"b");
    EXPECT_EQ(std::get<std::u16string>(kept[1]), u"a");
    EXPECT_EQ(std::get<double>(kept[2]), 2.5);
    for (void* handle : {integers, doubles, array}) release(handle);
}

TEST_F(GenericAdapters, TheObjectCollectionsOfTheStandInAreObjectArrays) {
    void* collection = interop::new_handle(
        make_object<EnumerableObject>(CollectionKind::array, std::vector<ManagedValue>{true}));
    void* list = interop::new_handle(
        make_object<EnumerableObject>(CollectionKind::object_list, std::vector<ManagedValue>{}));
    EXPECT_TRUE(ArgumentArrayAdapter<AnyObject>::is_assignable(collection));
    EXPECT_FALSE(ArgumentArrayAdapter<AnyObject>::is_assignable(list));
    const VariantArg source{0, collection};
    std::vector<ManagedValue> read;
    ASSERT_TRUE(read_items<AnyObject>(&source, &read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(std::get<bool>(read[0]), true);
    std::vector<Double::Item> numbers;
    // An object[] is refused as a source of doubles. Double has no callbacks either, but a managed
    // array does not need them, so the error is the failed cast and not the one for missing
    // callbacks.
    EXPECT_FALSE(read_items<Double>(&source, &numbers));
    EXPECT_EQ(take_exception(), "System.InvalidCastException");
    release(collection);
    release(list);
}

// ---- Reading lists and sequences ----

TEST_F(GenericAdapters, ReadingStopsAtTheFirstFailingItemAndReleasesWhatItKept) {
    Items<float> list({1.0f, 2.0f, 3.0f});
    // Item 0 is read and kept before item 1 fails, so the reader has exactly one keep reference to
    // give back.
    list.fail_at = 1;
    const VariantArg source{3, list.object()};
    std::vector<float> read;
    EXPECT_FALSE(read_items<Single>(&source, &read));
    EXPECT_EQ(take_exception(), "");  // the module's Python error stays pending
    EXPECT_EQ(fake_module::released(reinterpret_cast<PyObj*>(&list.keeps[0])), 1);
    int32_t status = 0;
    read.clear();
    list.fail_at = -1;
    // Claims four items for a list of three. Indexes 0 to 2 are read, index 3 answers -2, and that
    // status reaches the caller.
    EXPECT_FALSE(read_python_items<Single>(list.object(), false, 4, &read, &status));
    EXPECT_EQ(status, -2);  // past the end
}

TEST_F(GenericAdapters, EchoedArraysHoldTheItemsAndNoneStaysNull) {
    Items<int32_t> list({3, 1});
    const VariantArg source{2, list.object()};  // served by the full list table
    void* echoed = echo_array<Int32>(&source);
    EXPECT_EQ(items<Int32>(echoed), (std::vector<int32_t>{3, 1}));
    const VariantArg none{0, nullptr};
    // Null is the right result for None and also the result of a failure, so only the recorded
    // exception tells the two apart, as the unknown kind 9 below shows.
    EXPECT_EQ(echo_array<Int32>(&none), nullptr);
    EXPECT_EQ(take_exception(), "");
    const VariantArg strange{9, list.object()};
    EXPECT_EQ(echo_array<Int32>(&strange), nullptr);
    EXPECT_EQ(take_exception(), "System.ArgumentException");
    release(echoed);
}

TEST_F(GenericAdapters, AnElementWithoutCallbacksCannotBeReadFromPython) {
    Items<double> list({1.0});
    // The list is sound and the kind is known; the read fails because no slot in kSlots carries
    // the id of Double.
    const VariantArg source{2, list.object()};
    std::vector<double> read;
    EXPECT_FALSE(read_items<Double>(&source, &read));
    EXPECT_EQ(take_exception(), "System.InvalidOperationException");
}

}  // namespace
}  // namespace si::generic_adapters
