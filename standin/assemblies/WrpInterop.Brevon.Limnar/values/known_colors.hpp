// The known colours of the managed KnownColor enumeration and the colour state word that the
// managed side writes into ShlColorObject.
//
// Known-colour values are the enumeration's positions: 1-26 and 168-174 the system colours,
// 27 Transparent, 28-167 the named colours in alphabetical order. State words: 1 the empty colour
// (the only one the Python side writes), 0 a colour made from channels, (value << 16) | 2 a known
// colour, (index << 16) | 4 a colour named by a name that is not a known colour (the index of the
// name in this assembly's table of such names).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "drawing_values.hpp"

namespace limnar_standin {

constexpr int32_t kKnownColorCount = 174;

struct KnownColorInfo {
    const char* name;  // the managed member name
    uint32_t argb;
};

// The known colour of a value from 1 to 174, or null.
const KnownColorInfo* known_color_info(int32_t value);
// The value of the known colour with this name (ASCII letters compared without case), or 0.
int32_t find_known_color(std::u16string_view name);
bool is_system_color(int32_t value);

// The colours the managed side makes.
ShlColorObject color_from_argb(uint32_t argb);
ShlColorObject known_color(int32_t value);
// A colour of a name that no known colour has; false after raising NotSupportedException when the
// name would be the 65,537th (a colour keeps its name's index in the 16 high bits of its state).
bool named_color(std::u16string name, ShlColorObject* color);

// What a state word says.
int32_t known_value_of(const ShlColorObject& color);  // 0 when not a known colour
bool is_named(const ShlColorObject& color);           // known or named by a name
bool is_empty_color(const ShlColorObject& color);
uint32_t argb_of(const ShlColorObject& color);
// The managed Name: the known or given name, "0" for the empty colour, else the ARGB word in
// lower-case hexadecimal.
std::u16string color_name(const ShlColorObject& color);

}  // namespace limnar_standin
