// The primitives keep the values their constructors are given, as their properties would (vectors
// as boxed copies), and every to_mesh of a shape (a primitive seen as its own class or as
// Primitive, a NURBS surface) gives a new coarse mesh of it (shape_meshes.hpp). Each definition
// replaces the generated entry of the same name; every other entry stays generic.
#include <initializer_list>

#include "../stored_lists.hpp"
#include "../utilities/boxed_values.hpp"
#include "entities_entries.hpp"
#include "entity_objects.hpp"
#include "handles.hpp"
#include "shape_meshes.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

// Common path of the constructors below. `wrapper` and `entry` identify the binding entry being
// called, `class_name` the class of the object, so all three have to match the function that
// passes them. The array behind `fields` is a temporary of the caller's return statement: it lives
// until this call returns, so a pointer into it must not be kept for later.
void* made(const char* wrapper, const char* entry, const char* class_name, std::initializer_list<StoredField> fields) {
    return new_object_with(wrapper, entry, class_name, fields);
}

// Wraps the text as a store value so that it can stand in a field list beside numbers and boxed
// vectors.
si::generic::Value name(const PyStringArg* text) { return text_arg(text); }
// Int32 counts are widened to the 64-bit form that frusta.cpp also uses for its integers. The sign
// survives (-1 stays -1) and no range is checked here. Doubles and bools need no such helper and
// go into the field lists directly.
si::generic::Value count(int32_t value) { return static_cast<int64_t>(value); }
// A new box for each call, so the bottom and top areas of one pyramid never share a value.
si::generic::Value vector2(double x, double y) {
    // The braces clear the whole array first: just the first two slots are set below, and any
    // further slot must not reach `boxed` with an indeterminate value.
    Values values{};
    values[0] = x;
    values[1] = y;
    return boxed(kVector2, values);
}

// Shared body of the ToMesh entries. `wrapper` serves the failure check alone; the mesh depends on
// the object behind `self`, not on the class it is seen through.
void* mesh_of(const char* wrapper, void* self) {
    // The check comes before the handle is resolved, so a call that is made to fail does no other
    // work. The entry name can be fixed because each caller is the call_000_ToMesh of its own
    // wrapper.
    if (call_fails(wrapper_type(wrapper).c_str(), "call_000_ToMesh")) return nullptr;
    const Ref<> shape = si::interop::resolve(self);
    // A handle that resolves to nothing gives null. Unlike the ToMesh of IMeshConvertible in
    // meshes.cpp, this path tries neither a swept solid nor a copy of a mesh.
    return shape ? handle_of(shape_mesh(shape)) : nullptr;
}

}  // namespace

// ---- Box ------------------------------------------------------------------------------------------

void* si_entry_1A3CEE21_ctor_000_Box() { return made("WrpCs_Box_1A3CEE21", "ctor_000_Box", "Box", {}); }

void* si_entry_1A3CEE21_ctor_001_Box(double length, double width, double height) {
    // The keys are the property names, since the generic properties work on the same store; a key
    // spelled otherwise would not be the value the property reads. Name and the segment counts are
    // not passed, so this form sets nothing for them.
    return made("WrpCs_Box_1A3CEE21", "ctor_001_Box", "Box", {{"Length", length}, {"Width", width}, {"Height", height}});
}

void* si_entry_1A3CEE21_ctor_002_Box(PyStringArg* text, double length, double width, double height,
                                     int32_t length_segments, int32_t width_segments, int32_t height_segments) {
    // Sizes and segment counts both run length, width, height. The three counts share one type, so
    // a swapped pair would still compile.
    return made("WrpCs_Box_1A3CEE21", "ctor_002_Box", "Box",
                {{"Name", name(text)}, {"Length", length}, {"Width", width}, {"Height", height},
                 {"LengthSegments", count(length_segments)}, {"WidthSegments", count(width_segments)},
                 {"HeightSegments", count(height_segments)}});
}

void* si_entry_1A3CEE21_call_000_ToMesh(void* self) { return mesh_of("WrpCs_Box_1A3CEE21", self); }

// ---- Dish -----------------------------------------------------------------------------------------

void* si_entry_F92DF2B2_ctor_000_Dish() { return made("WrpCs_Dish_F92DF2B2", "ctor_000_Dish", "Dish", {}); }

void* si_entry_F92DF2B2_ctor_001_Dish(double radius, double height) {
    // The arguments are stored as given: a zero or negative radius is not refused at this point.
    return made("WrpCs_Dish_F92DF2B2", "ctor_001_Dish", "Dish", {{"Radius", radius}, {"Height", height}});
}

void* si_entry_F92DF2B2_ctor_002_Dish(PyStringArg* text, double radius, double height, int32_t width_segments,
                                      int32_t height_segments) {
    // The segment counts follow width and height, although the sizes of a dish are a radius and a
    // height.
    return made("WrpCs_Dish_F92DF2B2", "ctor_002_Dish", "Dish",
                {{"Name", name(text)}, {"Radius", radius}, {"Height", height},
                 {"WidthSegments", count(width_segments)}, {"HeightSegments", count(height_segments)}});
}

void* si_entry_F92DF2B2_call_000_ToMesh(void* self) { return mesh_of("WrpCs_Dish_F92DF2B2", self); }

// ---- Plane ----------------------------------------------------------------------------------------

void* si_entry_690B79E2_ctor_000_Plane() { return made("WrpCs_Plane_690B79E2", "ctor_000_Plane", "Plane", {}); }

void* si_entry_690B79E2_ctor_001_Plane(double length, double width) {
    return made("WrpCs_Plane_690B79E2", "ctor_001_Plane", "Plane", {{"Length", length}, {"Width", width}});
}

void* si_entry_690B79E2_ctor_002_Plane(PyStringArg* text, double length, double width, int32_t length_segments,
                                       int32_t width_segments) {
    // A plane has no height, so its two counts belong to length and width, in that order.
    return made("WrpCs_Plane_690B79E2", "ctor_002_Plane", "Plane",
                {{"Name", name(text)}, {"Length", length}, {"Width", width},
                 {"LengthSegments", count(length_segments)}, {"WidthSegments", count(width_segments)}});
}

void* si_entry_690B79E2_call_000_ToMesh(void* self) { return mesh_of("WrpCs_Plane_690B79E2", self); }

// ---- Pyramid (a pyramid without a top area comes to a point) --------------------------------------

void* si_entry_0D2F4947_ctor_000_Pyramid() {
    // No TopArea is passed here, whereas the three-number form passes an explicit zero one.
    return made("WrpCs_Pyramid_0D2F4947", "ctor_000_Pyramid", "Pyramid", {});
}

void* si_entry_0D2F4947_ctor_001_Pyramid(double xbottom, double ybottom, double height) {
    // The zero top area is written out rather than left unset. For example (4, 6, 9) stores
    // BottomArea (4, 6), TopArea (0, 0) and Height 9.
    return made("WrpCs_Pyramid_0D2F4947", "ctor_001_Pyramid", "Pyramid",
                {{"BottomArea", vector2(xbottom, ybottom)}, {"TopArea", vector2(0, 0)}, {"Height", height}});
}

void* si_entry_0D2F4947_ctor_002_Pyramid(double xbottom, double ybottom, double xtop, double ytop, double height) {
    // Four doubles become two vectors, bottom pair first: (4, 6, 2, 3, 9) stores BottomArea (4,
    // 6), TopArea (2, 3) and Height 9.
    return made("WrpCs_Pyramid_0D2F4947", "ctor_002_Pyramid", "Pyramid",
                {{"BottomArea", vector2(xbottom, ybottom)}, {"TopArea", vector2(xtop, ytop)}, {"Height", height}});
}

void* si_entry_0D2F4947_ctor_003_Pyramid(PyStringArg* text, double xbottom, double ybottom, double xtop, double ytop,
                                         double height) {
    return made("WrpCs_Pyramid_0D2F4947", "ctor_003_Pyramid", "Pyramid",
                {{"Name", name(text)}, {"BottomArea", vector2(xbottom, ybottom)}, {"TopArea", vector2(xtop, ytop)},
                 {"Height", height}});
}

void* si_entry_0D2F4947_call_000_ToMesh(void* self) { return mesh_of("WrpCs_Pyramid_0D2F4947", self); }

// ---- Cylinder -------------------------------------------------------------------------------------

void* si_entry_45F5AAB9_ctor_000_Cylinder() {
    return made("WrpCs_Cylinder_45F5AAB9", "ctor_000_Cylinder", "Cylinder", {});
}

void* si_entry_45F5AAB9_ctor_001_Cylinder(double radius, double height) {
    // One radius fills both ends, and no field called Radius is stored: (2, 5) gives RadiusTop 2,
    // RadiusBottom 2 and Height 5.
    return made("WrpCs_Cylinder_45F5AAB9", "ctor_001_Cylinder", "Cylinder",
                {{"RadiusTop", radius}, {"RadiusBottom", radius}, {"Height", height}});
}

void* si_entry_45F5AAB9_ctor_002_Cylinder(double radius_top, double radius_bottom, double height) {
    // The top radius comes first, the reverse of the pyramid's bottom-first order: (1, 3, 5)
    // narrows towards the top.
    return made("WrpCs_Cylinder_45F5AAB9", "ctor_002_Cylinder", "Cylinder",
                {{"RadiusTop", radius_top}, {"RadiusBottom", radius_bottom}, {"Height", height}});
}

void* si_entry_45F5AAB9_ctor_003_Cylinder(double radius_top, double radius_bottom, double height,
                                          int32_t radial_segments, int32_t height_segments, bool open_ended) {
    // `open_ended` is kept as a bool, not turned into a number as the counts are.
    return made("WrpCs_Cylinder_45F5AAB9", "ctor_003_Cylinder", "Cylinder",
                {{"RadiusTop", radius_top}, {"RadiusBottom", radius_bottom}, {"Height", height},
                 {"RadialSegments", count(radial_segments)}, {"HeightSegments", count(height_segments)},
                 {"OpenEnded", open_ended}});
}

void* si_entry_45F5AAB9_ctor_004_Cylinder(PyStringArg* text, double radius_top, double radius_bottom, double height,
                                          int32_t radial_segments, int32_t height_segments, bool open_ended,
                                          double theta_start, double theta_length) {
    // The angles are kept as a start and a length; no end angle is worked out and no unit is
    // converted.
    return made("WrpCs_Cylinder_45F5AAB9", "ctor_004_Cylinder", "Cylinder",
                {{"Name", name(text)}, {"RadiusTop", radius_top}, {"RadiusBottom", radius_bottom}, {"Height", height},
                 {"RadialSegments", count(radial_segments)}, {"HeightSegments", count(height_segments)},
                 {"OpenEnded", open_ended}, {"ThetaStart", theta_start}, {"ThetaLength", theta_length}});
}

void* si_entry_45F5AAB9_call_000_ToMesh(void* self) { return mesh_of("WrpCs_Cylinder_45F5AAB9", self); }

// ---- Sphere ---------------------------------------------------------------------------------------

void* si_entry_0E00D2CD_ctor_000_Sphere() { return made("WrpCs_Sphere_0E00D2CD", "ctor_000_Sphere", "Sphere", {}); }

void* si_entry_0E00D2CD_ctor_001_Sphere(double radius) {
    return made("WrpCs_Sphere_0E00D2CD", "ctor_001_Sphere", "Sphere", {{"Radius", radius}});
}

void* si_entry_0E00D2CD_ctor_002_Sphere(double radius, int32_t width_segments, int32_t height_segments) {
    // Only the radius and the two counts are passed; the phi and theta ranges are set by the
    // longest form alone.
    return made("WrpCs_Sphere_0E00D2CD", "ctor_002_Sphere", "Sphere",
                {{"Radius", radius}, {"WidthSegments", count(width_segments)},
                 {"HeightSegments", count(height_segments)}});
}

void* si_entry_0E00D2CD_ctor_003_Sphere(PyStringArg* text, double radius, int32_t width_segments,
                                        int32_t height_segments, double phi_start, double phi_length,
                                        double theta_start, double theta_length) {
    // Phi and theta each have their own start and length. All four are doubles in a row, so their
    // order here must follow the parameter list exactly.
    return made("WrpCs_Sphere_0E00D2CD", "ctor_003_Sphere", "Sphere",
                {{"Name", name(text)}, {"Radius", radius}, {"WidthSegments", count(width_segments)},
                 {"HeightSegments", count(height_segments)}, {"PhiStart", phi_start}, {"PhiLength", phi_length},
                 {"ThetaStart", theta_start}, {"ThetaLength", theta_length}});
}

void* si_entry_0E00D2CD_call_000_ToMesh(void* self) { return mesh_of("WrpCs_Sphere_0E00D2CD", self); }

// ---- Torus ----------------------------------------------------------------------------------------

void* si_entry_F87D6364_ctor_000_Torus() { return made("WrpCs_Torus_F87D6364", "ctor_000_Torus", "Torus", {}); }

void* si_entry_F87D6364_ctor_001_Torus(double radius, double tube) {
    return made("WrpCs_Torus_F87D6364", "ctor_001_Torus", "Torus", {{"Radius", radius}, {"Tube", tube}});
}

void* si_entry_F87D6364_ctor_002_Torus(double radius, double tube, double arc) {
    // The arc is the third number here but the last argument of the named form, after both segment
    // counts.
    return made("WrpCs_Torus_F87D6364", "ctor_002_Torus", "Torus", {{"Radius", radius}, {"Tube", tube}, {"Arc", arc}});
}

void* si_entry_F87D6364_ctor_003_Torus(PyStringArg* text, double radius, double tube, int32_t radial_segments,
                                       int32_t tubular_segments, double arc) {
    // The radial count precedes the tubular one. Both are Int32 values, so only the keys tell them
    // apart once stored.
    return made("WrpCs_Torus_F87D6364", "ctor_003_Torus", "Torus",
                {{"Name", name(text)}, {"Radius", radius}, {"Tube", tube}, {"RadialSegments", count(radial_segments)},
                 {"TubularSegments", count(tubular_segments)}, {"Arc", arc}});
}

void* si_entry_F87D6364_call_000_ToMesh(void* self) { return mesh_of("WrpCs_Torus_F87D6364", self); }

// ---- RectangularTorus -----------------------------------------------------------------------------

void* si_entry_DA954B21_ctor_000_RectangularTorus() {
    // The wrapper name holds a shortened class name while the class name is given in full, so
    // neither can be derived from the other.
    return made("WrpCs_Rectangu_DA954B21", "ctor_000_RectangularTorus", "RectangularTorus", {});
}

void* si_entry_DA954B21_ctor_001_RectangularTorus(PyStringArg* text) {
    // Only the name can be given at construction; no dimension is passed to the store.
    return made("WrpCs_Rectangu_DA954B21", "ctor_001_RectangularTorus", "RectangularTorus", {{"Name", name(text)}});
}

void* si_entry_DA954B21_call_000_ToMesh(void* self) { return mesh_of("WrpCs_Rectangu_DA954B21", self); }

// ---- Primitive and NurbsSurface -------------------------------------------------------------------

void* si_entry_7E5C378B_call_000_ToMesh(void* self) { return mesh_of("WrpCs_Primitiv_7E5C378B", self); }

// Surfaces share the route of the primitives, from handle to `shape_mesh`, although no constructor
// of theirs is replaced here.
void* si_entry_4A3367D8_call_000_ToMesh(void* self) { return mesh_of("WrpCs_NurbsSur_4A3367D8", self); }
