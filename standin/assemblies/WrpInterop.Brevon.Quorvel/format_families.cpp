// The file-format families: each static getter of FileFormatType answers a new handle to the one
// family object of its name, which keeps its file extension, so that two reads of a family compare
// equal and every family tells its extension. Each definition replaces the generated entry of the
// same name.
#include "generic.hpp"
#include "handles.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

namespace {

// A new handle to the family of the entry (made on first use, kept for the process).
void* family(const char* entry, const si::Ref<>& object) {
    if (si::interop::call_fails(quorvel_adapters::kFileFormatType, entry)) return nullptr;
    return si::interop::new_handle(object);
}

// A new family object of the extension.
si::Ref<> new_family(const char16_t* extension) {
    const si::interop::OwnedHandle handle(si::generic::construct("Brevon.Quorvel.FileFormatType"));
    si::Ref<> object = si::interop::resolve(handle.get());
    if (auto* generic = si::facet_cast<si::generic::GenericObject>(object.get())) {
        generic->store["Extension"] = std::u16string(extension);
    }
    return object;
}

}  // namespace

#define SI_FAMILY(NAME, EXTENSION)                                         \
    void* si_entry_593941AF_getsa_##NAME() {                               \
        static const si::Ref<> kFamily = new_family(EXTENSION);            \
        return family("getsa_" #NAME, kFamily);                            \
    }

SI_FAMILY(Maya, u".ma")
SI_FAMILY(FBX, u".fbx")
SI_FAMILY(STL, u".stl")
SI_FAMILY(WavefrontOBJ, u".obj")
SI_FAMILY(Discreet3DS, u".3ds")
SI_FAMILY(COLLADA, u".dae")
SI_FAMILY(Universal3D, u".u3d")
SI_FAMILY(PDF, u".pdf")
SI_FAMILY(GLTF, u".gltf")
SI_FAMILY(DXF, u".dxf")
SI_FAMILY(PLY, u".ply")
SI_FAMILY(X, u".x")
SI_FAMILY(Draco, u".drc")
SI_FAMILY(Microsoft3MF, u".3mf")
SI_FAMILY(Rvm, u".rvm")
SI_FAMILY(ASE, u".ase")
SI_FAMILY(Zip, u".zip")
SI_FAMILY(USD, u".usd")
SI_FAMILY(Pcd, u".pcd")
SI_FAMILY(Xyz, u".xyz")
SI_FAMILY(SiemensJT, u".jt")
SI_FAMILY(AMF, u".amf")
SI_FAMILY(VRML, u".wrl")
SI_FAMILY(HTML5, u".html")
SI_FAMILY(Brevon3DWeb, u".b3dw")

#undef SI_FAMILY
