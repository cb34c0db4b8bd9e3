/*
 * Runs the built pack tool as a separate process and checks it by exit status and by the files it
 * leaves in temporary folders. Both tests skip when the binary is absent. Expected names and bytes
 * come from EncryptionUtil in this process, so the tool and the library must agree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/assets/EncryptionUtil.h"
#include "support/TempFolder.h"

namespace {

// The `pack` command of this build: <build>/tools/pack beside <build>/tests/tools_tests.
std::filesystem::path PackBinary() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed link read gives an empty path, which does not exist, so the tests skip instead of
    // failing.
    return ec ? std::filesystem::path() : self.parent_path().parent_path() / "tools" / "pack";
}

// Runs the built `pack` command; its exit status.
int RunPack(const std::string& arguments) {
    // The arguments reach the shell as written, so callers must wrap paths in Quoted.
    const std::string command = "\"" + PackBinary().string() + "\" " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // -1 matches no status the tests expect, so an abnormal end cannot pass as a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

TEST(PackCommand, PacksAFolderAndScramblesAFile) {
    if (!std::filesystem::exists(PackBinary())) GTEST_SKIP() << "no pack command beside the tests";
    testing_support::TempFolder in, out;
    in.Write("conf/prop.json", "{}");
    in.Write("ui/a.prefab", "{}");
    ASSERT_EQ(RunPack("--major 2 --minor 7 " + Quoted(in.path()) + " " + Quoted(out.path())), 0);
    // The source ui/a.prefab is looked up under the packed name data/ui/a.ui, then hashed.
    EXPECT_TRUE(std::filesystem::exists(
        out / EncryptionUtil::HashedName("data/ui/a.ui", EncryptionUtil::DefaultKey())));
    EXPECT_TRUE(std::filesystem::exists(
        out / EncryptionUtil::HashedName("data/conf/updatefilelist.conf", EncryptionUtil::DefaultKey())));

    in.Write("plain.bin", "abc");
    // The child process inherits this variable; the command line carries only its name.
    ASSERT_EQ(setenv("PACK_TEST_KEY", "Other.Key_5678", 1), 0);
    ASSERT_EQ(RunPack("--key-env PACK_TEST_KEY --scramble " + Quoted(in / "plain.bin") + " " +
                      Quoted(out / "s.bin")),
              0);
    EXPECT_EQ(testing_support::TempFolder::Read(out / "s.bin"),
              EncryptionUtil::Scramble("abc", "Other.Key_5678"));
}

TEST(PackCommand, RefusesBadArgumentsAndBadSources) {
    if (!std::filesystem::exists(PackBinary())) GTEST_SKIP() << "no pack command beside the tests";
    testing_support::TempFolder in, out;
    in.Write("UPPER/a.txt", "x");
    EXPECT_EQ(RunPack(""), 2);
    EXPECT_EQ(RunPack("--major x " + Quoted(in.path()) + " " + Quoted(out.path())), 2);
    EXPECT_EQ(RunPack("--key-env PACK_TEST_UNSET_VARIABLE " + Quoted(in.path()) + " " + Quoted(out.path())),
              2);
    // These arguments are well formed, so the status is 1 for the source folder, not 2 for usage.
    EXPECT_EQ(RunPack(Quoted(in.path()) + " " + Quoted(out.path())), 1);
}
