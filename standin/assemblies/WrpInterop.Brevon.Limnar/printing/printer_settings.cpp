// Printer settings describe one stand-in printer: what it offers (two paper sizes, two paper
// sources, two resolutions) are collections made on first use and kept in the settings' store, as
// is its default page settings; the installed printers are a new collection of two names at every
// read. Paper sizes made with a name and dimensions keep them. The other properties of settings
// and page settings keep their values in the generic store. Each definition replaces the generated
// entry of the same name.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "generic.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "printer_collections.hpp"
#include "printing_entries.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

using si::ManagedValue;
using si::Ref;
using si::generic::Value;
using si::interop::call_fails;

namespace {

// PaperKind, PaperSourceKind and PrinterResolutionKind values of the stand-in's enumerations.
constexpr int32_t kPaperCustom = 0, kPaperLetter = 1, kPaperA4 = 3;
constexpr int32_t kSourceManualFeed = 6, kSourceAutomaticFeed = 7;
constexpr int32_t kResolutionHigh = -4, kResolutionDraft = -1;

using Fields = std::initializer_list<std::pair<const char*, Value>>;

// A new object of a generated class with these property values.
Ref<> make_generic(const char* type_name, Fields fields) {
    void* handle = si::generic::construct(type_name);
    Ref<> object = si::interop::resolve(handle);
    si::interop::free_handle(handle);
    auto* generic = si::facet_cast<si::generic::GenericObject>(object.get());
    for (const auto& [name, value] : fields) generic->store[name] = value;
    return object;
}

Ref<> paper_size(const char* name, int32_t kind, int32_t width, int32_t height) {
    return make_generic("System.Drawing.Printing.PaperSize",
                        {{"PaperName", si::utf16_from_utf8(name)}, {"Kind", int64_t{kind}},
                         {"RawKind", int64_t{kind}}, {"Width", int64_t{width}},
                         {"Height", int64_t{height}}});
}

Ref<> paper_source(const char* name, int32_t kind) {
    return make_generic("System.Drawing.Printing.PaperSource",
                        {{"SourceName", si::utf16_from_utf8(name)}, {"Kind", int64_t{kind}},
                         {"RawKind", int64_t{kind}}});
}

Ref<> resolution(int32_t kind, int32_t dpi) {
    return make_generic("System.Drawing.Printing.PrinterResolution",
                        {{"Kind", int64_t{kind}}, {"X", int64_t{dpi}}, {"Y", int64_t{dpi}}});
}

// The settings' object kept under `property`, made by `make` on first use; a new handle, or null
// after raising.
template <class Make>
void* kept(void* settings, const char* property, Make make) {
    if (!si::generic::check_instance(settings)) return nullptr;
    if (!si::generic::has_value(settings, property)) {
        const si::interop::OwnedHandle made(make());
        if (made.get() == nullptr) return nullptr;
        si::generic::set_object(settings, property, made.get());
    }
    return si::generic::get_object(settings, property);
}

std::vector<ManagedValue> values(std::initializer_list<Ref<>> objects) {
    return std::vector<ManagedValue>(objects.begin(), objects.end());
}

}  // namespace

void* si_entry_5C215277_get_PaperSizes(void* a0) {
    if (call_fails(limnar_adapters::kPrinterSettings, "get_PaperSizes")) return nullptr;
    return kept(a0, "PaperSizes", [] {
        return limnar_standin::new_class_collection(
            limnar_standin::kPaperSizeCollection,
            values({paper_size("Letter", kPaperLetter, 850, 1100), paper_size("A4", kPaperA4, 827, 1169)}));
    });
}

void* si_entry_5C215277_get_PaperSources(void* a0) {
    if (call_fails(limnar_adapters::kPrinterSettings, "get_PaperSources")) return nullptr;
    return kept(a0, "PaperSources", [] {
        return limnar_standin::new_class_collection(
            limnar_standin::kPaperSourceCollection,
            values({paper_source("Automatically Select", kSourceAutomaticFeed),
                    paper_source("Manual Feed", kSourceManualFeed)}));
    });
}

void* si_entry_5C215277_get_PrinterResolutions(void* a0) {
    if (call_fails(limnar_adapters::kPrinterSettings, "get_PrinterResolutions")) return nullptr;
    return kept(a0, "PrinterResolutions", [] {
        return limnar_standin::new_class_collection(
            limnar_standin::kResolutionCollection,
            values({resolution(kResolutionHigh, 600), resolution(kResolutionDraft, 150)}));
    });
}

void* si_entry_5C215277_get_DefaultPageSettings(void* a0) {
    if (call_fails(limnar_adapters::kPrinterSettings, "get_DefaultPageSettings")) return nullptr;
    return kept(a0, "DefaultPageSettings",
                [] { return si::generic::construct("System.Drawing.Printing.PageSettings"); });
}

void* si_entry_5C215277_getsa_InstalledPrinters() {
    if (call_fails(limnar_adapters::kPrinterSettings, "getsa_InstalledPrinters")) return nullptr;
    return limnar_standin::new_class_collection(
        limnar_standin::kStringCollection,
        {ManagedValue(u"Stand-in Printer"), ManagedValue(u"Stand-in Plotter")});
}

void* si_entry_64F1E5C1_ctor_001_PaperSize(PyStringArg* a0, int32_t a1, int32_t a2) {
    if (call_fails(limnar_adapters::kPaperSize, "ctor_001_PaperSize")) return nullptr;
    const Value name = a0 != nullptr && a0->length >= 0
                           ? Value(si::utf16_from_units(a0->data, a0->unit_size, a0->length))
                           : Value();
    return si::interop::new_handle(make_generic(
        "System.Drawing.Printing.PaperSize",
        {{"PaperName", name}, {"Kind", int64_t{kPaperCustom}}, {"Width", int64_t{a1}}, {"Height", int64_t{a2}}}));
}
