// The classes named by a GUID (ImageFormat, FrameDimension, Encoder): each keeps the GUID it was
// made with (which the generic getter of `Guid` reads back), and each static member answers a new
// object of its well-known GUID, made by the stand-in's one pattern (raster_images.hpp). Each
// definition replaces the generated entry of the same name.
#include "generic.hpp"
#include "handles.hpp"
#include "imaging_entries.hpp"
#include "imaging_objects.hpp"
#include "limnar_adapter_names.hpp"
#include "trace.hpp"

using si::interop::call_fails;

namespace {

// The key under which the GUID is stored. The ImageFormat overloads of Image.Save read a property
// spelled "Guid" from the object they are given, so changing this text alone would cut them off
// from the value.
constexpr const char* kGuidProperty = "Guid";
constexpr const char* kImageFormatType = "System.Drawing.Imaging.ImageFormat";
constexpr const char* kFrameDimensionType = "System.Drawing.Imaging.FrameDimension";
constexpr const char* kEncoderType = "System.Drawing.Imaging.Encoder";

// Each class numbers its members from 0, so the family is what keeps them apart: MemoryBmp, Time
// and Compression all have index 0. ImageFormat takes its number from the shared image code, while
// the other two are set here and must stay distinct.
enum class Family : uint16_t {
    image_format = si::images::kImageFormatFamily, frame_dimension = 0xB7A2, encoder = 0xB7A3
};

Guid well_known(Family family, uint16_t index) { return si::images::well_known_guid(uint16_t(family), index); }

// When construct gives null, the property is skipped and the null is passed on to the caller.
// Otherwise the OwnedHandle holds the new object until release() hands it over, so an exception
// while the GUID is being set does not leak it.
void* new_object(const char* type, const Guid& guid) {
    si::interop::OwnedHandle handle(si::generic::construct(type));
    if (handle.get() != nullptr) si::generic::set_guid(handle.get(), kGuidProperty, guid);
    return handle.release();
}

// The GUID is read only after call_fails has let the call through, and it is copied from the
// caller's pointer into the new object's property.
void* constructed(const char* wrapper, const char* entry, const char* type, const Guid* guid) {
    return call_fails(wrapper, entry) ? nullptr : new_object(type, *guid);
}

// Nothing is cached: reading Png twice gives two objects with equal GUIDs, so formats have to be
// compared by GUID and not by handle.
void* member(const char* wrapper, const char* entry, const char* type, Family family, uint16_t index) {
    return call_fails(wrapper, entry) ? nullptr : new_object(type, well_known(family, index));
}

}  // namespace

namespace limnar_standin {

// There is no call_fails test here because this is a helper and not an entry. get_RawFormat, which
// uses it, makes that test under its own name first.
void* new_image_format(const Guid& guid) { return new_object(kImageFormatType, guid); }

}  // namespace limnar_standin


// ---- ImageFormat -------------------------------------------------------------------------------

void* si_entry_880E0B3C_ctor_000_ImageFormat(Guid* a0) {
    return constructed(limnar_adapters::kImageFormat, "ctor_000_ImageFormat", kImageFormatType, a0);
}
// The name is both pasted into the function name and turned into the entry text, so the two cannot
// drift apart. SI_IMAGE_FORMAT(Png, 6) defines si_entry_880E0B3C_getsa_Png, which reports
// "getsa_Png" and asks for index 6.
#define SI_IMAGE_FORMAT(name, index)                                                                  \
    void* si_entry_880E0B3C_getsa_##name() {                                                          \
        return member(limnar_adapters::kImageFormat, "getsa_" #name, kImageFormatType, \
                      Family::image_format, index);                                                   \
    }
// The index selects the GUID, so it is not mere list order. Image.Save accepts just the GUIDs of
// ImageFormatKind::memory_bmp and bmp, and MemoryBmp and Bmp have to produce those same values to
// be saved.
SI_IMAGE_FORMAT(MemoryBmp, 0)
SI_IMAGE_FORMAT(Bmp, 1)
SI_IMAGE_FORMAT(Emf, 2)
SI_IMAGE_FORMAT(Wmf, 3)
SI_IMAGE_FORMAT(Gif, 4)
SI_IMAGE_FORMAT(Jpeg, 5)
SI_IMAGE_FORMAT(Png, 6)
SI_IMAGE_FORMAT(Tiff, 7)
SI_IMAGE_FORMAT(Exif, 8)
SI_IMAGE_FORMAT(Icon, 9)

// ---- FrameDimension ----------------------------------------------------------------------------

void* si_entry_21CBBE05_ctor_000_FrameDimension(Guid* a0) {
    return constructed(limnar_adapters::kFrameDimension, "ctor_000_FrameDimension", kFrameDimensionType, a0);
}
#define SI_FRAME_DIMENSION(name, index)                                                                       \
    void* si_entry_21CBBE05_getsa_##name() {                                                                  \
        return member(limnar_adapters::kFrameDimension, "getsa_" #name, kFrameDimensionType,   \
                      Family::frame_dimension, index);                                                        \
    }
SI_FRAME_DIMENSION(Time, 0)
SI_FRAME_DIMENSION(Resolution, 1)
SI_FRAME_DIMENSION(Page, 2)

// ---- Encoder -----------------------------------------------------------------------------------

void* si_entry_204592F5_ctor_000_Encoder(Guid* a0) {
    return constructed(limnar_adapters::kEncoder, "ctor_000_Encoder", kEncoderType, a0);
}
#define SI_ENCODER(name, index)                                                                                 \
    void* si_entry_204592F5_getsa_##name() {                                                                    \
        return member(limnar_adapters::kEncoder, "getsa_" #name, kEncoderType, Family::encoder,  \
                      index);                                                                                   \
    }
// An index may be used once within the family, since two members with the same one would get the
// same GUID. A new member takes the next free number, 13.
SI_ENCODER(Compression, 0)
SI_ENCODER(ColorDepth, 1)
SI_ENCODER(ScanMethod, 2)
SI_ENCODER(Version, 3)
SI_ENCODER(RenderMethod, 4)
SI_ENCODER(Quality, 5)
SI_ENCODER(Transformation, 6)
SI_ENCODER(LuminanceTable, 7)
SI_ENCODER(ChrominanceTable, 8)
SI_ENCODER(SaveFlag, 9)
SI_ENCODER(ColorSpace, 10)
SI_ENCODER(ImageItems, 11)
SI_ENCODER(SaveAsCmyk, 12)
