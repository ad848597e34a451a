// The host's platform layer: strings, paths, version folders, trace lines and host exceptions.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host_exception.hpp"
#include "pal.hpp"
#include "trace.hpp"

namespace {

// Repeats survive unless the last argument is true, so {"/a", "/a"} gives "/a:/a" with false and
// "/a" with true. The unique form keeps the first occurrence of each item, in input order.
TEST(PalStrings, JoinKeepsOrderAndSkipsRepeatsOnlyWhenUnique) {
    EXPECT_EQ(pal::join({}, ':', false), "");
    EXPECT_EQ(pal::join({"/a", "/b"}, ':', false), "/a:/b");
    EXPECT_EQ(pal::join({"/a", "/a"}, ':', false), "/a:/a");
    EXPECT_EQ(pal::join({"/a", "/a"}, ':', true), "/a");
    EXPECT_EQ(pal::join_unique({"/a", "/b", "/a", "/b", "/c"}, ':'), "/a:/b:/c");
}

TEST(PalStrings, JoinToFullPathResolvesRelativeItemsAndCutsTrailingSeparators) {
    EXPECT_EQ(pal::join_to_full_path("/base", {"x", "/abs"}, ':'), "/base/x:/abs");
    EXPECT_EQ(pal::join_to_full_path("/base", {}, ':'), "");
    // The item ":" is relative, so it is first put under the base as "/base/:"; cutting the
    // trailing separator then leaves "/base/".
    EXPECT_EQ(pal::join_to_full_path("/base", {":"}, ':'), "/base/");
    EXPECT_EQ(pal::join_to_full_path("", {":"}, ':'), "::");
}

TEST(PalStrings, StatusCodeTextIsLowerCaseHexOfThe32BitValue) {
    const std::string prefix = "coreclr_initialize failed - status:";
    EXPECT_EQ(pal::to_error_string_with_status_code(prefix, 255, ""), prefix + "0xff");
    // The signed status is printed through its unsigned 32-bit pattern, so -1 becomes eight f
    // digits rather than a minus sign.
    EXPECT_EQ(pal::to_error_string_with_status_code(prefix, -1, ""), prefix + "0xffffffff");
    EXPECT_EQ(pal::to_error_string_with_status_code("", 0, "!"), "0x0!");
}

TEST(PalStrings, SubstrAndDigitTests) {
    EXPECT_EQ(pelmu_substr("netcore3.1", 7), "3.1");
    EXPECT_EQ(pelmu_substr("netcore3.1", 7, 1), "3");
    // The explicit length 5 keeps the embedded NUL and "cd" in the input string; the expected
    // result ends at that NUL.
    EXPECT_EQ(pelmu_substr(std::string("ab\0cd", 5), 0), "ab");
    EXPECT_TRUE(pelmu_isdigitstr("0123"));
    // Only a non-empty run of ASCII digits counts: signs, leading blanks and bytes outside ASCII
    // are refused.
    for (const char* text : {"", "1a", "-1", " 1", "+1", "\xd9\xa3"}) {
        EXPECT_FALSE(pelmu_isdigitstr(text)) << text;
    }
}

TEST(PalPaths, AppendDirectoryAndRelative) {
    std::string path;
    // Appending to an empty path must not add a separator, or the relative "lib" would turn into
    // the absolute "/lib".
    pal::path_append(path, "lib");
    EXPECT_EQ(path, "lib");
    pal::path_append(path, "x.so");
    EXPECT_EQ(path, "lib/x.so");
    EXPECT_EQ(pal::build_path("/r", "netcore3.1", std::string("libcoreclr.so")),
              "/r/netcore3.1/libcoreclr.so");
    EXPECT_EQ(pal::build_path("", "libcoreclr.so"), "libcoreclr.so");
    EXPECT_EQ(pal::path_get_directory("/usr/local/bin/tool"), "/usr/local/bin");
    EXPECT_EQ(pal::path_get_directory("tool"), "");
    // A file directly under the root also gives an empty string, not "/", so callers cannot tell
    // it from a bare name.
    EXPECT_EQ(pal::path_get_directory("/tool"), "");
    EXPECT_TRUE(pal::path_is_relative(""));
    EXPECT_TRUE(pal::path_is_relative("a/b"));
    EXPECT_FALSE(pal::path_is_relative("/a"));
}

TEST(PalEnvironment, EmptyCountsAsUnset) {
    // The stale start value proves that a failed lookup clears the output instead of leaving it
    // alone.
    std::string value = "stale";
    ::unsetenv("BREVON_TEST_VARIABLE");
    EXPECT_FALSE(pal::getenv("BREVON_TEST_VARIABLE", value));
    EXPECT_EQ(value, "");
    ::setenv("BREVON_TEST_VARIABLE", "", 1);
    EXPECT_FALSE(pal::getenv("BREVON_TEST_VARIABLE", value));
    ::setenv("BREVON_TEST_VARIABLE", "x", 1);
    EXPECT_TRUE(pal::getenv("BREVON_TEST_VARIABLE", value));
    EXPECT_EQ(value, "x");
    ::unsetenv("BREVON_TEST_VARIABLE");
}

TEST(VersionFolders, NamesThatParse) {
    struct Case {
        const char* name;
        bool parses;
        int major, minor;
    };
    // Leading zeros are accepted (03.01 reads as 3 and 1), but exactly two numbers must follow the
    // case-sensitive prefix. The last name has a major number too large for a 32-bit int, which
    // must be refused rather than wrapped.
    const Case cases[] = {
        {"netcore3.1", true, 3, 1},    {"netcore6.0", true, 6, 0},
        {"netcore03.01", true, 3, 1},  {"netcore10.0", true, 10, 0},
        {"netcore", false, 0, 0},      {"netcore3", false, 0, 0},
        {"netcore3.1.2", false, 0, 0}, {"netcore-3.1", false, 0, 0},
        {"netcore3.x", false, 0, 0},   {"netcore.1", false, 0, 0},
        {"NetCore3.1", false, 0, 0},   {"netcore999999999999.1", false, 0, 0},
    };
    for (const Case& c : cases) {
        NetcoreVersion version;
        EXPECT_EQ(try_parse(c.name, version), c.parses) << c.name;
        // The numbers are compared only after a successful parse; the test promises nothing about
        // their content after a failure.
        if (c.parses) {
            EXPECT_EQ(version.major, c.major) << c.name;
            EXPECT_EQ(version.minor, c.minor) << c.name;
        }
    }
    // As text, "9.9" would sort after "10.0", so the order has to be numeric. The extra
    // parentheses keep the preprocessor from splitting the macro argument at the commas inside the
    // braces.
    EXPECT_TRUE((NetcoreVersion{9, 9} < NetcoreVersion{10, 0}));
}

// A scratch folder tree, removed at the end of the test.
class FolderTree : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/brevon-host-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        const std::string command = "rm -rf '" + root_ + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // Creates every level in turn and returns the full path: "asm/two/debug" makes asm, then
    // asm/two, then asm/two/debug. The mkdir result is ignored, so levels left by earlier calls do
    // no harm.
    std::string folder(const std::string& relative) {
        std::string path = root_;
        size_t start = 0;
        while (start <= relative.size()) {
            const size_t end = relative.find('/', start);
            path += '/';
            // For the last piece end is npos, and the huge count that results is clamped by append
            // to the rest of the string.
            path.append(relative, start, end - start);
            ::mkdir(path.c_str(), 0755);
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return path;
    }
    // The parent folder must already exist, since ofstream creates none and a failed open goes
    // unnoticed here. The temporary stream closes at the end of the statement, so the file is
    // complete on return.
    void file(const std::string& relative) { std::ofstream(root_ + "/" + relative) << "x"; }

    std::string root_;
};

TEST_F(FolderTree, HighestVersionHoldingTheLibraryWins) {
    const std::string base = folder("runtime");
    folder("runtime/netcore3.1");
    folder("runtime/netcore6.0");
    folder("runtime/netcore9.9");
    folder("runtime/netcore10.0");
    folder("runtime/other");
    std::string found = "untouched";
    // Version folders exist but none holds the library, so the search fails and leaves the output
    // as it was.
    EXPECT_FALSE(pal::get_major_netcore_path(base, "lib.so", found));
    EXPECT_EQ(found, "untouched");

    file("runtime/netcore3.1/lib.so");
    // 3.1 wins although 6.0, 9.9 and 10.0 are higher, because only its folder holds the library.
    EXPECT_TRUE(pal::get_major_netcore_path(base, "lib.so", found));
    EXPECT_EQ(found, base + "/netcore3.1");

    file("runtime/netcore9.9/lib.so");
    file("runtime/netcore10.0/lib.so");
    // The trailing slash on the base must not show up doubled in the result.
    EXPECT_TRUE(pal::get_major_netcore_path(base + "/", "lib.so", found));
    EXPECT_EQ(found, base + "/netcore10.0");

    EXPECT_FALSE(pal::get_major_netcore_path(root_ + "/missing", "lib.so", found));
}

TEST_F(FolderTree, VersionFolderBehindALinkIsNotFollowed) {
    const std::string base = folder("runtime");
    folder("real/netcore7.0");
    file("real/netcore7.0/lib.so");
    // The link's target is a complete version folder, so being a link is the only reason for it to
    // be passed over.
    ASSERT_EQ(::symlink((root_ + "/real/netcore7.0").c_str(), (base + "/netcore7.0").c_str()), 0);
    std::string found;
    EXPECT_FALSE(pal::get_major_netcore_path(base, "lib.so", found));
}

TEST_F(FolderTree, AssemblyFoldersWithAndWithoutDebug) {
    const std::string base = folder("asm");
    folder("asm/one");
    folder("asm/two/debug");
    file("asm/plain-file");

    std::vector<std::string> list{"kept"};
    pal::get_app_folders(base + "/", false, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], "kept");
    // Directory listing order is not fixed, so the new entries are sorted before comparing; "kept"
    // is left out because it was there before the call.
    std::vector<std::string> found(list.begin() + 1, list.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{base + "/one", base + "/two"}));

    std::vector<std::string> debug_list;
    pal::get_app_folders(base, true, debug_list);
    // With debug on, the debug subfolder itself is listed, and "one" is dropped because it has
    // none.
    EXPECT_EQ(debug_list, (std::vector<std::string>{base + "/two/debug"}));

    std::vector<std::string> untouched{"kept"};
    pal::get_app_folders(root_ + "/missing", false, untouched);
    EXPECT_EQ(untouched, (std::vector<std::string>{"kept"}));
}

TEST(Trace, OnlyNumbersAboveZeroSwitchItOnAndErrorsAlwaysWrite) {
    for (const char* value : {"", "0", "-3", "word"}) {
        // The trace switch outlives each round, so it is reset before the next value is tried.
        trace::disable();
        ::setenv("COREHOST_TRACE", value, 1);
        // Capture starts before initialize because switching tracing on writes a line of its own.
        testing::internal::CaptureStdout();
        trace::initialize();
        trace::info("hidden %d", 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << value;
        EXPECT_FALSE(trace::is_enabled()) << value;
    }
    ::setenv("COREHOST_TRACE", "3", 1);
    testing::internal::CaptureStdout();
    trace::initialize();
    trace::verbose("Loading: '%s'", "x");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CLR host tracing enabled\r\nLoading: 'x'\r\n");

    trace::disable();
    testing::internal::CaptureStderr();
    trace::error("failed %s", "here");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "failed here\r\n");
    ::unsetenv("COREHOST_TRACE");
}

TEST(HostExceptions, TextComesFromTheTextOrThePrefixAndCode) {
    EXPECT_STREQ(BaseException(2u, "given text").what(), "given text");
    EXPECT_EQ(std::string(BaseException("prefix", 2u).what()),
              std::string("prefix: ") + std::strerror(2));
    // Code 0 joins the prefix and the system text without the ": " that a non-zero code gets.
    EXPECT_EQ(std::string(BaseException("prefix", 0u).what()), std::string("prefix") + std::strerror(0));
    EXPECT_EQ(std::string(HostException(2u).what()), std::strerror(2));
    const HostException failure(0xffffffffu, "coreclr_initialize failed - status:0xffffffff");
    EXPECT_EQ(failure.error_code(), 0xffffffffu);
    // Reading through the standard base class shows that a plain std::exception handler gets the
    // same text.
    const std::exception& as_standard = failure;
    EXPECT_STREQ(as_standard.what(), "coreclr_initialize failed - status:0xffffffff");
}

}  // namespace
