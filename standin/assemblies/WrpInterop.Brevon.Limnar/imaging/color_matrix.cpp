// The colour matrix keeps its 25 single-precision elements in the property store ("Matrix00" to
// "Matrix44", which the generated property entries read and write). A new matrix is the identity;
// one made from a jagged array copies the first five numbers of its first five rows, reading a
// Python list or sequence (and each of its rows) through the module's item callbacks.
// Each definition replaces the generated entry of the same name.
#include <string>
#include <vector>

#include "generic.hpp"
#include "generic_items.hpp"
#include "handles.hpp"
#include "imaging_entries.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "trace.hpp"

using si::interop::call_fails;

namespace {

constexpr const char* kColorMatrixType = "System.Drawing.Imaging.ColorMatrix";
constexpr int kOrder = 5;

using Rows = brevon_forms::Form_F25B175D;
using Numbers = brevon_forms::Form_FCB07591;

std::string element_name(int row, int column) {
    return "Matrix" + std::to_string(row) + std::to_string(column);
}

void* new_matrix(const std::vector<std::vector<float>>& elements) {
    si::interop::OwnedHandle handle(si::generic::construct(kColorMatrixType));
    if (handle.get() == nullptr) return nullptr;
    for (int row = 0; row < kOrder; ++row) {
        for (int column = 0; column < kOrder; ++column) {
            si::generic::set_scalar<float>(handle.get(), element_name(row, column).c_str(), elements[row][column]);
        }
    }
    return handle.release();
}

void raise_out_of_range() {
    si::interop::raise("System.IndexOutOfRangeException", "Index was outside the bounds of the array.");
}

}  // namespace

void* si_entry_42325840_ctor_000_ColorMatrix() {
    if (call_fails(limnar_adapters::kColorMatrix, "ctor_000_ColorMatrix")) return nullptr;
    std::vector<std::vector<float>> identity(kOrder, std::vector<float>(kOrder, 0.0f));
    for (int i = 0; i < kOrder; ++i) identity[i][i] = 1.0f;
    return new_matrix(identity);
}

void* si_entry_42325840_ctor_001_ColorMatrix(VariantArg* a0) {
    if (call_fails(limnar_adapters::kColorMatrix, "ctor_001_ColorMatrix")) return nullptr;
    if (si::generic_adapters::is_null_collection(a0)) {
        si::interop::raise("System.NullReferenceException", "Object reference not set to an instance of an object.");
        return nullptr;
    }
    std::vector<typename Rows::Item> rows;
    if (!si::generic_adapters::read_items<Rows>(a0, &rows)) return nullptr;
    if (rows.size() < kOrder) {
        raise_out_of_range();
        return nullptr;
    }
    std::vector<std::vector<float>> elements;
    for (int row = 0; row < kOrder; ++row) {
        const auto* numbers = rows[row] ? si::generic_adapters::typed_array_of<Numbers>(rows[row].get()) : nullptr;
        if (numbers == nullptr) {
            si::interop::raise("System.NullReferenceException", "Object reference not set to an instance of an object.");
            return nullptr;
        }
        if (numbers->items.size() < kOrder) {
            raise_out_of_range();
            return nullptr;
        }
        elements.emplace_back(numbers->items.begin(), numbers->items.begin() + kOrder);
    }
    return new_matrix(elements);
}
