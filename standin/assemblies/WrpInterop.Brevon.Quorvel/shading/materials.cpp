// Materials: constructors that keep the name, textures by slot name and the enumeration of the
// slots, the names of the common slots, the metallic-roughness material made from a drawing colour
// or from another material, and a shader material's own list of techniques. Each definition
// replaces the generated entry of the same name.
#include "materials.hpp"

#include <algorithm>
#include <string>

#include "../named_lists.hpp"
#include "builders.hpp"
#include "drawing_values.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "shading_entries.hpp"
#include "standin/text.hpp"
#include "trace.hpp"
#include "utilities/boxed_values.hpp"

using si::Ref;
using si::interop::call_fails;

namespace quorvel_standin {
namespace {

constexpr const char* kSlotClass = "Brevon.Quorvel.Shading.TextureSlot";
constexpr const char* kSlots = "TextureSlots";  // the store key of a material's slots

// A slot's name, which never changes once the slot is made.
const std::u16string* slot_name_of(const Ref<>& slot, std::u16string* scratch) {
    const si::generic::GenericObject* generic = store_of(slot);
    if (generic == nullptr) return nullptr;
    const auto* text = si::generic::stored<std::u16string>(*generic, "SlotName");
    return text != nullptr ? text : scratch;  // the scratch is empty
}

// The material's texture slots, found by slot name (made on first use), or null after raising.
NamedList* slots_of(const Ref<>& material) {
    auto* slots = dynamic_cast<NamedList*>(
        kept_in(material, kSlots, [] { return si::make_object<NamedList>(kSlotClass, slot_name_of); }));
    if (slots == nullptr) si::interop::raise("System.InvalidCastException", "The object keeps no texture slots.");
    return slots;
}

}  // namespace

const void* MaterialObject::facet(si::Facet facet) const {
    if (facet == ItemSource::kFacet) return static_cast<const ItemSource*>(this);
    return GenericObject::facet(facet);
}

Ref<> MaterialObject::enumerated_items() { return Ref<>::share(slots_of(Ref<>::share(this))); }

}  // namespace quorvel_standin

using namespace quorvel_standin;

namespace {

// The managed wrapper type of a material class and the class's full name.
struct MaterialKind {
    const char* wrapper;
    const char* full_name;
};

constexpr MaterialKind kMaterial{quorvel_adapters::kMaterial, kMaterialClass};
constexpr MaterialKind kLambert{quorvel_adapters::kLambertMaterial,
                                "Brevon.Quorvel.Shading.LambertMaterial"};
constexpr MaterialKind kPhong{quorvel_adapters::kPhongMaterial,
                              "Brevon.Quorvel.Shading.PhongMaterial"};
constexpr MaterialKind kPbr{quorvel_adapters::kPbrMaterial,
                            "Brevon.Quorvel.Shading.PbrMaterial"};
constexpr MaterialKind kPbrSpecular{quorvel_adapters::kPbrSpecularMaterial,
                                    "Brevon.Quorvel.Shading.PbrSpecularMaterial"};
constexpr MaterialKind kShader{quorvel_adapters::kShaderMaterial,
                               "Brevon.Quorvel.Shading.ShaderMaterial"};

void* constructed(const MaterialKind& kind, const char* entry, const PyStringArg* name = nullptr) {
    if (call_fails(kind.wrapper, entry)) return nullptr;
    return si::interop::new_handle(new_named<MaterialObject>(kind.full_name, name));
}

// The name of a common slot, as a new str.
PyObject* slot_name(const MaterialKind& kind, const char* entry, std::u16string_view name) {
    return call_fails(kind.wrapper, entry) ? nullptr : si::interop::new_py_str(name);
}
}  // namespace

// ---- Material ------------------------------------------------------------------------------------

void* si_entry_C7CA00E0_call_000_GetTexture(void* self, PyStringArg* slot_name) {
    if (call_fails(kMaterial.wrapper, "call_000_GetTexture")) return nullptr;
    const Ref<> material = si::interop::resolve(self);
    if (!material) return nullptr;
    NamedList* slots = slots_of(material);
    if (slots == nullptr || slot_name == nullptr || slot_name->length < 0) return nullptr;
    const Ref<> slot = slots->first_named(text_arg(slot_name));
    const Ref<> texture = slot ? object_of(slot, "Texture") : Ref<>();
    return texture ? si::interop::new_handle(texture) : nullptr;
}

// A new slot name adds a slot after the others; a null texture leaves the slot empty.
void si_entry_C7CA00E0_call_000_SetTexture(void* self, PyStringArg* slot_name, void* texture) {
    if (call_fails(kMaterial.wrapper, "call_000_SetTexture")) return;
    const Ref<> material = si::interop::resolve(self);
    if (!material) return;
    if (slot_name == nullptr || slot_name->length < 0) {
        si::interop::raise_argument_null("slotName");
        return;
    }
    Ref<> texture_object;
    if (texture != nullptr && !(texture_object = si::interop::resolve(texture))) return;
    NamedList* slots = slots_of(material);
    if (slots == nullptr) return;
    const std::u16string name = text_arg(slot_name);
    Ref<> slot = slots->first_named(name);
    si::generic::Value kept = texture_object ? si::generic::Value(texture_object) : si::generic::Value();
    if (slot) {
        store_of(slot)->store["Texture"] = std::move(kept);
        return;
    }
    // A new slot is whole before the material lists it.
    slot = si::make_object<si::generic::GenericObject>(kSlotClass);
    store_of(slot)->store["SlotName"] = name;
    store_of(slot)->store["Texture"] = std::move(kept);
    slots->add(slot);
}

PyObject* si_entry_C7CA00E0_getsa_MapSpecular() { return slot_name(kMaterial, "getsa_MapSpecular", u"Specular"); }
PyObject* si_entry_C7CA00E0_getsa_MapDiffuse() { return slot_name(kMaterial, "getsa_MapDiffuse", u"Diffuse"); }
PyObject* si_entry_C7CA00E0_getsa_MapEmissive() { return slot_name(kMaterial, "getsa_MapEmissive", u"Emissive"); }
PyObject* si_entry_C7CA00E0_getsa_MapAmbient() { return slot_name(kMaterial, "getsa_MapAmbient", u"Ambient"); }
PyObject* si_entry_C7CA00E0_getsa_MapNormal() { return slot_name(kMaterial, "getsa_MapNormal", u"Normal"); }

// ---- The classic materials -----------------------------------------------------------------------

void* si_entry_86F0D76E_ctor_000_LambertMaterial() { return constructed(kLambert, "ctor_000_LambertMaterial"); }
void* si_entry_86F0D76E_ctor_001_LambertMaterial(PyStringArg* name) {
    return constructed(kLambert, "ctor_001_LambertMaterial", name);
}
void* si_entry_097C3D41_ctor_000_PhongMaterial() { return constructed(kPhong, "ctor_000_PhongMaterial"); }
void* si_entry_097C3D41_ctor_001_PhongMaterial(PyStringArg* name) {
    return constructed(kPhong, "ctor_001_PhongMaterial", name);
}

// ---- The physically based materials --------------------------------------------------------------

void* si_entry_97F2CC10_ctor_000_PbrMaterial() { return constructed(kPbr, "ctor_000_PbrMaterial"); }

// The colour's channels over 255 as the albedo. The journal shows the record as it arrived.
void* si_entry_97F2CC10_ctor_001_PbrMaterial(const ShlColorObject* albedo) {
    if (call_fails(kPbr.wrapper, "ctor_001_PbrMaterial")) return nullptr;
    if (albedo == nullptr) {
        si::interop::raise_argument_null("albedo");
        return nullptr;
    }
    if (si::interop::journal_on()) {
        si::interop::journal(std::string("args ") + kPbr.wrapper + "::ctor_001_PbrMaterial argb=" +
                             std::to_string(albedo->a) + "," + std::to_string(albedo->r) + "," +
                             std::to_string(albedo->g) + "," + std::to_string(albedo->b) +
                             " state=" + std::to_string(albedo->state));
    }
    Ref<MaterialObject> material = new_named<MaterialObject>(kPbr.full_name);
    material->store["Albedo"] = boxed(kVector3, {albedo->r / 255.0, albedo->g / 255.0, albedo->b / 255.0});
    return si::interop::new_handle(material);
}

// A new metallic-roughness material with the other's name, base colour, emissive colour and
// transparency.
void* si_entry_97F2CC10_call_000_FromMaterial(void* other) {
    if (call_fails(kPbr.wrapper, "call_000_FromMaterial")) return nullptr;
    if (other == nullptr) {
        si::interop::raise_argument_null("material");
        return nullptr;
    }
    const Ref<> source = si::interop::resolve(other);
    if (!source) return nullptr;
    Ref<MaterialObject> material = new_named<MaterialObject>(kPbr.full_name);
    if (const si::generic::GenericObject* from = store_of(source)) {
        const auto copy = [&](const char* from_key, const char* to_key) {
            const si::generic::Value* value = si::generic::stored_value(*from, from_key);
            if (value == nullptr) return;
            const auto* object = std::get_if<Ref<>>(value);
            material->store[to_key] = object != nullptr && *object
                                          ? si::generic::Value(si::generic::GenericObject::by_value(*object))
                                          : *value;
        };
        copy("Name", "Name");
        for (const char* base_colour : {"Albedo", "Diffuse", "DiffuseColor"}) copy(base_colour, "Albedo");
        copy("EmissiveColor", "EmissiveColor");
        copy("Transparency", "Transparency");
    }
    return si::interop::new_handle(material);
}

void* si_entry_0025FB2E_ctor_000_PbrSpecularMaterial() {
    return constructed(kPbrSpecular, "ctor_000_PbrSpecularMaterial");
}

PyObject* si_entry_0025FB2E_getsa_MapSpecularGlossiness() {
    return slot_name(kPbrSpecular, "getsa_MapSpecularGlossiness", u"SpecularGlossiness");
}

// ---- The shader material -------------------------------------------------------------------------

void* si_entry_6E97D393_ctor_000_ShaderMaterial() { return constructed(kShader, "ctor_000_ShaderMaterial"); }
void* si_entry_6E97D393_ctor_001_ShaderMaterial(PyStringArg* name) {
    return constructed(kShader, "ctor_001_ShaderMaterial", name);
}

// The material's own list: what is added to it stays.
void si_entry_6E97D393_get_Techniques(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(kShader.wrapper, "get_Techniques")) return;
    const Ref<> material = si::interop::resolve(self);
    if (material) {
        fill(out, Ref<>::share(list_in<HandleList>(material, "Techniques", "Brevon.Quorvel.Shading.ShaderTechnique")));
    }
}
