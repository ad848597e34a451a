#include "standin/text.hpp"

#include <gtest/gtest.h>

namespace si {
namespace {

TEST(Utf16FromUtf8, ConvertsAndReplacesMalformedSequences) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"System.Object", u"System.Object"},
        {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", u"\u20AC"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"a\xFFz", u"a\uFFFDz"},              // invalid lead byte
        {"a\xC3", u"a\uFFFD"},                // truncated at the end
        {"\xE2\x82z", u"\uFFFDz"},            // truncated before an ASCII byte
        {"\xC0\xAF", u"\uFFFD"},              // overlong
        {"\xED\xA0\x80", u"\uFFFD"},          // surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},      // past U+10FFFF
        {"\x80", u"\uFFFD"},                  // lone continuation byte
    };
    for (const Case& c : cases) EXPECT_EQ(utf16_from_utf8(c.utf8), c.utf16) << c.utf8;
}

}  // namespace
}  // namespace si
