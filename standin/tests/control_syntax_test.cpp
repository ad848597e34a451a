/*
 * Fixes the grammar of statuses and entry rules by example. Accepted texts are checked part by
 * part, refused ones by an empty result or by their place in rejected, and matching is checked on
 * rules built by hand, without the parser.
 */
#include "control_syntax.hpp"

#include <gtest/gtest.h>

namespace si::support {
namespace {

TEST(ParseStatus, ReadsDecimalAndHexAsThe32BitPattern) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // The limits come in pairs: 4294967295 and -2147483648 are the outermost values accepted, and
    // the next number beyond each is refused. "12abc" and "0x1G" start with valid digits and fail
    // because the whole text has to be used.
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"-2146233069", -2146233069},
        {"0x80131513", -2146233069},
        {"0X80070002", -2147024894},
        {"-0x10", -16},
        {"4294967295", -1},
        {" 12 ", 12},
        {"-2147483648", INT32_MIN},
        {"4294967296", std::nullopt},
        {"-2147483649", std::nullopt},
        {"0x", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"0x1G", std::nullopt},
        {"+5", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_status(c.text), c.expected) << "'" << c.text << "'";
    }
}

// The ";;" makes an empty item, which is neither a rule nor a rejection, so five pieces give four
// rules.
TEST(ParseEntryRules, SplitsItemsIntoAssemblyTypeMethodAndValue) {
    const EntryRuleList list = parse_entry_rules(
        " A.B::M ;; Asm.One|X.Y::N=0x80131513;T::U=System.ArgumentException:bad: really ;V::W=");
    ASSERT_TRUE(list.rejected.empty());
    // ASSERT, not EXPECT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(list.rules.size(), 4u);

    EXPECT_EQ(list.rules[0].assembly, "");
    EXPECT_EQ(list.rules[0].type, "A.B");
    EXPECT_EQ(list.rules[0].method, "M");
    EXPECT_FALSE(list.rules[0].value.has_value());

    EXPECT_EQ(list.rules[1].assembly, "Asm.One");
    EXPECT_EQ(list.rules[1].type, "X.Y");
    EXPECT_EQ(list.rules[1].method, "N");
    EXPECT_EQ(list.rules[1].value, "0x80131513");

    // Colons and inner blanks belong to the value; only the blank before the ';' is trimmed.
    EXPECT_EQ(list.rules[2].value, "System.ArgumentException:bad: really");
    // "V::W=" has a value that is empty, whereas rule 0, without '=', has none.
    EXPECT_EQ(list.rules[3].value, "");
}

TEST(ParseEntryRules, RejectsItemsNotOfTheForm) {
    const EntryRuleList list =
        parse_entry_rules("NoColons;::M;T::;|T::M;T::M::N;A|B|T::M;Good::One");
    // Rejected items keep their order and spelling. They lack "::", a type, a method or the
    // assembly before a bar, or have a separator too many; the good item after them still becomes
    // a rule.
    EXPECT_EQ(list.rejected, (std::vector<std::string>{"NoColons", "::M", "T::", "|T::M", "T::M::N",
                                                       "A|B|T::M"}));
    ASSERT_EQ(list.rules.size(), 1u);
    EXPECT_EQ(list.rules[0].type, "Good");
}

TEST(EntryRule, MatchesItsAssemblyOrAny) {
    const EntryRule any{"", "T", "M", std::nullopt};
    const EntryRule one{"Asm", "T", "M", std::nullopt};
    EXPECT_TRUE(any.matches("Other", "T", "M"));
    EXPECT_TRUE(one.matches("Asm", "T", "M"));
    EXPECT_FALSE(one.matches("Other", "T", "M"));
    // Names that merely begin with the rule's name must not match.
    EXPECT_FALSE(any.matches("Asm", "T", "MM"));
    EXPECT_FALSE(any.matches("Asm", "TT", "M"));
}

}  // namespace
}  // namespace si::support
