// The form bases that the instantiations of every module share (generic_forms.hpp). Their adapter
// operations are compiled once, in the interop library (generic_bases_*.cpp), and declared
// `extern template` where the operations are defined, so that an assembly's generated adapters
// compile only their entry tables. The bases that one module alone knows (a drawing record, an
// array of a module's element) are compiled where they are used.
#pragma once

#define SI_SHARED_SCALAR_BASES(X)                                                         \
    X(ScalarForm<int16_t>) X(ScalarForm<int32_t>) X(ScalarForm<int64_t>) X(ScalarForm<uint16_t>) \
    X(ScalarForm<uint32_t>) X(ScalarForm<float>) X(ScalarForm<double>) X(ScalarForm<bool>)

#define SI_SHARED_VALUE_BASES(X) X(StringForm) X(BytesForm) X(GuidForm) X(ObjectForm)

#define SI_SHARED_REFERENCE_BASES(X) X(HandleForm) X(InterimForm) X(VariantForm) X(InterfaceForm)

#define SI_SHARED_FORM_BASES(X) \
    SI_SHARED_SCALAR_BASES(X) SI_SHARED_VALUE_BASES(X) SI_SHARED_REFERENCE_BASES(X)

// Of those, the bases whose lists (List<T>, IList<T>, ICollection<T>) the modules have; the list
// operations of the others are compiled where a module first asks for them.
#define SI_SHARED_LIST_BASES(X)                                                            \
    X(ScalarForm<int32_t>) X(ScalarForm<double>) X(StringForm) X(BytesForm) X(ObjectForm) \
    X(HandleForm) X(VariantForm) X(InterfaceForm)

// The item readers of one base (generic_items.hpp) that the modules' hand-written entries and
// arrays of arrays use, as explicit instantiations: `PREFIX` is `template` or `extern template`.
#define SI_SHARED_READERS(PREFIX, BASE)                                                         \
    PREFIX bool read_items<BASE>(const Element&, const VariantArg*, std::vector<BASE::Item>*);  \
    PREFIX bool read_python_items<BASE>(const Element&, PyObj*, bool, int32_t,                  \
                                        std::vector<BASE::Item>*, int32_t*);                    \
    PREFIX void* echo_array<BASE>(const Element&, const VariantArg*);

#define SI_DECLARE_SHARED_READERS(BASE) SI_SHARED_READERS(extern template, BASE)

// The explicit instantiations of one base's array and enumeration operations and its readers, and of
// a list base's list operations (generic_bases_*.cpp).
#define SI_INSTANTIATE_OPERATIONS(BASE)         \
    template struct ArrayOperations<BASE>;       \
    template struct EnumerationOperations<BASE>; \
    SI_SHARED_READERS(template, BASE)
#define SI_INSTANTIATE_LIST_OPERATIONS(BASE) template struct ListOperations<BASE>;
