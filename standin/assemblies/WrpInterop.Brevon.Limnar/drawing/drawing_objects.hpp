// What the drawing classes of the stand-in keep beyond the generic property store: the pixels of a
// raster image, colours kept in the store as their 8-byte record, and the text of string arguments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brevon_abi.hpp"
#include "drawing_values.hpp"
#include "generic.hpp"
#include "raster_images.hpp"

namespace limnar_standin {

// The rasters, their BMP files and the image-file helpers are shared with the other assemblies.
using si::images::decode_bmp;
using si::images::encode_bmp;
using si::images::kBitmapType;
using si::images::kFormat24bppRgb;
using si::images::kFormat32bppArgb;
using si::images::kReadFromBmpFile;
using si::images::new_bitmap;
using si::images::path_of;
using si::images::raster_of;
using si::images::RasterObject;
using si::images::write_file;

// The bytes of a stream argument: a Python stream lent as itself (read through the module's raw
// I/O table) or a managed memory stream. False after raising or with the Python error pending.
bool read_stream(const VariantArg* stream, std::vector<uint8_t>* bytes);

// Texts in the property store (a missing one reads as empty).
void set_text(void* handle, const char* property, std::u16string text);
std::u16string text_of(void* handle, const char* property);

// Font families: a new one of a name; one of the three generic ones (0 serif, 1 sans serif, 2
// monospace; null after raising for any other); the installed families (the three generic ones)
// as a new FontFamily array. Handles, null after raising.
void* new_family(std::u16string name);
void* generic_family(int32_t which);
void* installed_families();
// Whether a font collection lists a family of the name; a null collection stands for the installed
// families (text/font_collections.cpp).
bool collection_lists(void* collection, const std::u16string& name);

// Colours in the property store, kept as their record.
void set_color(void* handle, const char* property, const ShlColorObject& color);
ShlColorObject get_color(void* handle, const char* property);

}  // namespace limnar_standin
