// The (type, method) lookup that an assembly builds when it is attached, in a process of its own
// (an assembly is attached once per process): every entry found by its own pair only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembly.hpp"

namespace {

std::vector<std::string> g_journal;

int32_t on() { return 1; }
int32_t off() { return 0; }
void journal(const char* line) { g_journal.emplace_back(line); }

SiRuntimeServices services() {
    SiRuntimeServices s{};
    s.size = sizeof(SiRuntimeServices);
    s.version = SI_SERVICES_VERSION;
    s.journal_enabled = on;
    s.journal = journal;
    s.throw_controls_enabled = off;
    return s;
}

int g_first, g_second, g_third, g_duplicate;

// Names whose joined forms would coincide ("A::B" + "C" and "A" + "B::C"), a type with two
// entries and a repeated entry (the first one stays).
const si::interop::Entry kJoinedType[] = {{"C", &g_first}};
const si::interop::Entry kJoinedMethod[] = {{"B::C", &g_second}, {"D", &g_third}, {"B::C", &g_duplicate}};
const si::interop::Class kFirst = {"A::B", kJoinedType};
const si::interop::Class kSecond = {"A", kJoinedMethod};
const si::interop::Class* const kClasses[] = {&kFirst, &kSecond};

class EntryMap : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static const SiRuntimeServices kServices = services();
        si::interop::attach("Test.Entries", &kServices, kClasses);
    }
};

TEST_F(EntryMap, FindsEachEntryByItsOwnTypeAndMethod) {
    struct Case { const char* type; const char* method; void* expected; };
    for (const Case& c : {Case{"A::B", "C", &g_first}, Case{"A", "B::C", &g_second}, Case{"A", "D", &g_third}}) {
        void* found = nullptr;
        EXPECT_EQ(si::interop::bind(c.type, c.method, &found), 0) << c.type << " " << c.method;
        EXPECT_EQ(found, c.expected) << c.type << " " << c.method;
    }
}

TEST_F(EntryMap, AnswersMissingEntriesAndRefusesNullArguments) {
    void* found = &g_first;
    EXPECT_EQ(si::interop::bind("A", "C", &found), 1);
    EXPECT_EQ(si::interop::bind("A::B::C", "", &found), 1);
    EXPECT_EQ(si::interop::bind("Other", "D", &found), 1);
    EXPECT_EQ(found, &g_first);  // untouched
    EXPECT_EQ(si::interop::bind(nullptr, "D", &found), -1);
    EXPECT_EQ(si::interop::bind("A", nullptr, &found), -1);
    EXPECT_EQ(si::interop::bind("A", "D", nullptr), -1);
}

TEST_F(EntryMap, JournalsARepeatedEntryOnce) {
    EXPECT_EQ(g_journal, std::vector<std::string>{"error duplicate entry Test.Entries A::B::C"});
}

}  // namespace
