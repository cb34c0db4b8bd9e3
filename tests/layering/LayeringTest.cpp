/*
 * Scans source text for includes that cross the layers. Breaches walks the trees under a root,
 * picks out the include lines, and asks Resolve where each lands and SrcFolder which top folder
 * that is; two rules on the pair of folders then decide. One test runs this over the real tree and
 * expects nothing. The parameterised one plants a single file in a temporary tree, which proves
 * that the scan does find breaches.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/SourceDir.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

struct Breach {
    std::string file;
    std::string include;
};

bool IsSource(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inc";
}

// The folder right under src/ that `path` lies in, or "" when it lies outside src/.
std::string SrcFolder(const fs::path& src, const fs::path& path) {
    // Works on the text of the path alone, so an include target need not exist. Normalising folds
    // the climbs: src/engine/ui/../../ui/framework/UIManager.h becomes
    // src/ui/framework/UIManager.h and gives "ui". A file directly in src/ gives its own file
    // name, so the caller has to check that the result is a folder.
    const fs::path relative = path.lexically_normal().lexically_relative(src);
    if (relative.empty() || *relative.begin() == "..") return "";
    return relative.begin()->string();
}

// Where an include lands: beside the including file when it is there or climbs out with "..", else below
// src/.
fs::path Resolve(const fs::path& src, const fs::path& file, const std::string& include) {
    const fs::path beside = file.parent_path() / include;
    if (include.starts_with("..") || include.starts_with("./") || fs::exists(beside)) return beside;
    // System headers come this way too: <string> becomes src/string, which Breaches drops because
    // there is no such folder.
    return src / include;
}

// Every include that breaks the layering: the engine and the platform adapters reach into a game folder, or
// anything outside the executable reaches into src/app/.
std::vector<Breach> Breaches(const fs::path& root) {
    // Anchored at the line start with blanks allowed around the #, so an include behind // does
    // not match. Group 1 is the path without quotes or brackets.
    static const std::regex includeLine(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    const fs::path src = root / "src";
    std::vector<Breach> found;
    for (const char* top : {"src", "tests", "tools", "bench", "fuzz"}) {
        // Iterating a missing folder would throw, and the planted trees have only some of these.
        if (!fs::is_directory(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            // Empty for files outside src/, which leaves tests and tools free to include game
            // folders but not app.
            const std::string own = SrcFolder(src, entry.path());
            const bool base = own == "engine" || own == "platform";
            std::ifstream in(entry.path());
            std::smatch match;
            for (std::string line; std::getline(in, line);) {
                if (!std::regex_search(line, match, includeLine)) continue;
                const std::string target = SrcFolder(src, Resolve(src, entry.path(), match[1].str()));
                // The empty check is needed because src / "" is src itself, a folder, so an
                // include landing outside src/ would count as game. The app folder counts as game
                // here as well.
                const bool game = !target.empty() && target != "engine" && target != "platform" &&
                                  fs::is_directory(src / target);
                if ((base && game) || (target == "app" && own != "app")) {
                    found.push_back({entry.path().lexically_relative(root).string(), match[1].str()});
                }
            }
        }
    }
    return found;
}

std::string Describe(const std::vector<Breach>& breaches) {
    std::string text;
    for (const Breach& b : breaches) text += b.file + " includes " + b.include + "\n";
    return text;
}

TEST(LayeringTest, TheTreeKeepsItsLayers) {
    const fs::path root = testing_support::SourceDir();
    // A wrong root would leave nothing to scan, and the test would pass with no breaches found.
    ASSERT_TRUE(fs::is_directory(root / "src/engine")) << root;
    const std::vector<Breach> breaches = Breaches(root);
    EXPECT_TRUE(breaches.empty()) << Describe(breaches);
}

struct Planted {
    const char* file;
    const char* line;
    bool breach;
};

class LayeringPlantedTest : public ::testing::TestWithParam<Planted> {};

TEST_P(LayeringPlantedTest, FindsWhatIsPlanted) {
    testing_support::TempFolder dir;
    const fs::path root = dir.path();
    // A target counts only when its top folder exists, so the folders are made although the
    // included headers are not.
    for (const char* folder : {"engine/ui", "platform/http", "framework", "game", "ui/framework", "app"}) {
        fs::create_directories(root / "src" / folder);
    }
    const fs::path file = root / GetParam().file;
    fs::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the text is written
    // out before the scan opens the file. The <string> line must not add to the count.
    std::ofstream(file) << "#pragma once\n#include <string>\n" << GetParam().line << "\n";

    const std::vector<Breach> breaches = Breaches(root);
    EXPECT_EQ(breaches.size(), GetParam().breach ? 1u : 0u) << Describe(breaches);
}

// The first six rows break a rule, by quoted, climbing or bracketed includes. The others are near
// misses that keep it, such as platform onto engine, one game folder onto another, and app onto
// itself.
INSTANTIATE_TEST_SUITE_P(
    Includes, LayeringPlantedTest,
    ::testing::Values(Planted{"src/engine/Planted.h", "#include \"framework/Debugger.h\"", true},
                      Planted{"src/platform/http/Planted.cpp", "#include \"game/Account.h\"", true},
                      Planted{"src/engine/ui/Planted.cpp", "#include \"../../ui/framework/UIManager.h\"",
                              true},
                      Planted{"src/engine/Planted.cpp", "  #  include <game/Account.h>", true},
                      Planted{"src/game/Planted.cpp", "#include \"app/FrameLoop.h\"", true},
                      Planted{"tests/game/Planted.cpp", "#include \"app/CommandLine.h\"", true},
                      Planted{"src/engine/Planted.cpp", "#include \"engine/Log.h\"", false},
                      Planted{"src/platform/Planted.cpp", "#include \"engine/Log.h\"", false},
                      Planted{"src/framework/Planted.cpp", "#include \"game/Account.h\"", false},
                      Planted{"src/app/Planted.cpp", "#include \"app/FrameLoop.h\"", false},
                      Planted{"src/engine/Planted.cpp", "// #include \"framework/Debugger.h\"", false}));

}  // namespace
