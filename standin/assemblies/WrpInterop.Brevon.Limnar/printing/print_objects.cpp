// Margins start at 100 on each side or at the sides they are made with; a copy (Clone) of margins,
// page settings or printer settings is a new object of the class with the same property values. A
// preview controller is a preview and keeps a page for every page it ends, which
// GetPreviewPageInfo hands out as a new array. The event arguments keep the page settings (and
// graphics) they are made with. Each definition replaces the generated entry of the same name.
#include <cstdint>
#include <vector>

#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_values.hpp"
#include "printing_entries.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;

namespace {

constexpr const char* kPageInfoType = "System.Drawing.Printing.PreviewPageInfo";

using PageForm = brevon_forms::Form_B0C6ACAA;

void* margins(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    si::interop::OwnedHandle handle(si::generic::construct("System.Drawing.Printing.Margins"));
    si::generic::set_scalar<int32_t>(handle.get(), "Left", left);
    si::generic::set_scalar<int32_t>(handle.get(), "Right", right);
    si::generic::set_scalar<int32_t>(handle.get(), "Top", top);
    si::generic::set_scalar<int32_t>(handle.get(), "Bottom", bottom);
    return handle.release();
}

// A new object of the same class with the same property values, as the Python object the module
// makes of it; null after raising.
PyObject* clone(void* handle) {
    const Ref<> object = si::interop::resolve(handle);
    const auto* generic = si::facet_cast<si::generic::GenericObject>(object.get());
    if (generic == nullptr) return nullptr;
    void* copy_handle = si::generic::construct(object->type_name().c_str());
    const Ref<> copy = si::interop::resolve(copy_handle);
    si::interop::free_handle(copy_handle);
    si::facet_cast<si::generic::GenericObject>(copy.get())->store = generic->store;
    return si::interop::new_py_value(si::ManagedValue(copy));
}

// The pages a preview controller kept (made on first use), or null after raising.
si::generic_adapters::ArrayOf<PageForm>* pages_of(void* controller, Ref<>* keep) {
    if (!si::generic::check_instance(controller)) return nullptr;
    if (!si::generic::has_value(controller, "PreviewPages")) {
        const si::interop::OwnedHandle made(si::generic_adapters::new_list<PageForm>({}));
        si::generic::set_object(controller, "PreviewPages", made.get());
    }
    const si::interop::OwnedHandle pages(si::generic::get_object(controller, "PreviewPages"));
    return si::generic_adapters::array_of<PageForm, si::generic_adapters::Sequence::list>(pages.get(), keep);
}

}  // namespace

void* si_entry_52C8E7D5_ctor_000_Margins() {
    return call_fails(limnar_adapters::kMargins, "ctor_000_Margins") ? nullptr : margins(100, 100, 100, 100);
}
void* si_entry_52C8E7D5_ctor_001_Margins(int32_t left, int32_t right, int32_t top, int32_t bottom) {
    return call_fails(limnar_adapters::kMargins, "ctor_001_Margins") ? nullptr : margins(left, right, top, bottom);
}
PyObject* si_entry_52C8E7D5_call_000_Clone(void* a0) {
    return call_fails(limnar_adapters::kMargins, "call_000_Clone") ? nullptr : clone(a0);
}
PyObject* si_entry_A9316D9D_call_000_Clone(void* a0) {
    return call_fails(limnar_adapters::kPageSettings, "call_000_Clone") ? nullptr : clone(a0);
}
PyObject* si_entry_5C215277_call_000_Clone(void* a0) {
    return call_fails(limnar_adapters::kPrinterSettings, "call_000_Clone") ? nullptr : clone(a0);
}

bool si_entry_585F5C14_get_IsPreview(void* a0) {
    return !call_fails(limnar_adapters::kPreviewPrintController, "get_IsPreview") && si::generic::check_instance(a0);
}

void si_entry_585F5C14_call_000_OnEndPage(void* a0, void*, void*) {
    Ref<> keep;
    if (call_fails(limnar_adapters::kPreviewPrintController, "call_000_OnEndPage")) return;
    if (auto* pages = pages_of(a0, &keep)) {
        const si::interop::OwnedHandle page(si::generic::construct(kPageInfoType));
        pages->items.push_back(si::interop::resolve(page.get()));
        pages->changed();
    }
}

void* si_entry_585F5C14_call_000_GetPreviewPageInfo(void* a0) {
    Ref<> keep;
    if (call_fails(limnar_adapters::kPreviewPrintController, "call_000_GetPreviewPageInfo")) return nullptr;
    auto* pages = pages_of(a0, &keep);
    return pages != nullptr ? si::generic_adapters::new_array<PageForm>(pages->items) : nullptr;
}

void* si_entry_D89D8BFA_ctor_000_QueryPageSettingsEventArgs(void* page_settings) {
    if (call_fails(limnar_adapters::kQueryPageSettingsEventArgs, "ctor_000_QueryPageSettingsEventArgs")) return nullptr;
    si::interop::OwnedHandle handle(si::generic::construct("System.Drawing.Printing.QueryPageSettingsEventArgs"));
    si::generic::set_object(handle.get(), "PageSettings", page_settings);
    return handle.release();
}

void* si_entry_D619E7E3_ctor_000_PrintPageEventArgs(void* graphics, const ShlRectangleObject*,
                                                    const ShlRectangleObject*, void* page_settings) {
    if (call_fails(limnar_adapters::kPrintPageEventArgs, "ctor_000_PrintPageEventArgs")) return nullptr;
    si::interop::OwnedHandle handle(si::generic::construct("System.Drawing.Printing.PrintPageEventArgs"));
    si::generic::set_object(handle.get(), "Graphics", graphics);
    si::generic::set_object(handle.get(), "PageSettings", page_settings);
    return handle.release();
}
