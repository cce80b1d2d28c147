// Reads every project #include of the source tree and checks it against the table of allowed
// include edges (layering/include-edges.txt), so that the folders keep pointing one way.

#include "SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace file_IncludeEdgesTest {

namespace
{
namespace fs = std::filesystem;
using source_tree::Joined;
using source_tree::kLayers;
using source_tree::ReadFile;
using source_tree::ReadSourceTree;
using source_tree::SourceFile;

using EdgeTable = std::map<std::string, std::set<std::string>>;

// Parses "folder: target target ..." lines; '#' starts a comment.
EdgeTable ParseTable(const std::string& text, std::vector<std::string>& problems)
{
    EdgeTable table;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        std::size_t colon = line.find(':');
        if (colon == std::string::npos)
        {
            problems.push_back("table line " + std::to_string(number) + " has no ':'");
            continue;
        }
        std::istringstream head(line.substr(0, colon));
        std::string folder;
        head >> folder;
        if (table.count(folder))
            problems.push_back("table names " + folder + " twice");
        std::set<std::string>& targets = table[folder];
        std::istringstream rest(line.substr(colon + 1));
        for (std::string target; rest >> target;)
            targets.insert(target);
    }
    return table;
}

// A cycle in the table makes two folders point at each other.
void CheckAcyclic(const EdgeTable& table, std::vector<std::string>& problems)
{
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        auto row = table.find(folder);
        if (row != table.end())
        {
            for (const std::string& target : row->second)
            {
                if (state[target] == 1)
                {
                    std::string cycle;
                    for (auto it = std::find(path.begin(), path.end(), target); it != path.end(); ++it)
                        cycle += *it + " -> ";
                    problems.push_back("the table has a cycle: " + cycle + target);
                }
                else if (state[target] == 0)
                {
                    visit(target);
                }
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& row : table)
        if (state[row.first] == 0)
            visit(row.first);
}

// The quoted path of a line `#include "path"` (blanks allowed around '#'); false otherwise.
bool QuotedInclude(const std::string& line, std::string& path)
{
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#')
        return false;
    at = line.find_first_not_of(" \t", at + 1);
    static const std::string keyword = "include";
    if (at == std::string::npos || line.compare(at, keyword.size(), keyword) != 0)
        return false;
    at = line.find_first_not_of(" \t", at + keyword.size());
    if (at == std::string::npos || line[at] != '"')
        return false;
    std::size_t end = line.find('"', at + 1);
    if (end == std::string::npos)
        return false;
    path = line.substr(at + 1, end - at - 1);
    return true;
}

std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsProjectPath(const std::string& path)
{
    std::string top = path.substr(0, path.find('/'));
    return std::find(kLayers.begin(), kLayers.end(), top) != kLayers.end() && path.find('/') != std::string::npos;
}

// The shared doubles a tests/ folder may use: the engine's, those of its own layer
// (ui/toolkit/tests may include ui/testing, document/evaluation/tests document/testing), the
// document's for a folder that stands above the document (one that may include a document
// folder), whose tests build documents, and the user interface's for a folder that stands
// above it (one that may include ui/rendering), whose tests run windows and local servers.
bool IsSharedTestFolder(const std::string& owner, const std::set<std::string>& allowed, const std::string& target)
{
    if (target == "engine/testing" || target == owner.substr(0, owner.find('/')) + "/testing")
        return true;
    // The drawing view's doubles (ui/testing/view) stand above the view; the tests of the
    // view's folders use them as the other ui tests use ui/testing.
    if (target == "ui/testing" || target.rfind("ui/testing/", 0) == 0)
        return allowed.count("ui/rendering") > 0;
    return target == "document/testing" &&
           std::any_of(allowed.begin(), allowed.end(), [](const std::string& folder) {
               return folder.rfind("document/", 0) == 0 && folder != "document/fileformat/xml";
           });
}

// Every include of a project path that the table does not allow, one line each.
std::vector<std::string> CheckIncludes(const EdgeTable& table, const std::vector<SourceFile>& files)
{
    std::vector<std::string> problems;
    CheckAcyclic(table, problems);
    for (const SourceFile& file : files)
    {
        std::string folder = FolderOf(file.path);
        // A tests/ folder speaks for the folder it tests, with the shared test folders added.
        std::string owner = folder;
        bool isTest = false;
        if (std::size_t at = folder.find("/tests"); at != std::string::npos)
        {
            owner = folder.substr(0, at);
            isTest = true;
        }
        auto row = table.find(owner);
        std::istringstream lines(file.text);
        std::string line;
        int number = 0;
        while (std::getline(lines, line))
        {
            ++number;
            std::string target;
            if (!QuotedInclude(line, target) || !IsProjectPath(target))
                continue;
            std::string where = file.path + ":" + std::to_string(number) + ": ";
            if (row == table.end())
            {
                problems.push_back(where + "folder " + owner + " has no row in the table");
                continue;
            }
            std::string targetFolder = FolderOf(target);
            if (targetFolder.find("/tests") != std::string::npos)
            {
                if (!isTest || targetFolder != folder)
                    problems.push_back(where + "reaches into another folder's tests: " + target +
                                       " (shared doubles belong in engine/testing)");
                continue;
            }
            bool allowed = targetFolder == owner || row->second.count(targetFolder) ||
                           (isTest && IsSharedTestFolder(owner, row->second, targetFolder));
            if (!allowed)
                problems.push_back(where + owner + " may not include " + target);
        }
    }
    return problems;
}

// ---------------------------------------------------------------------------------------

TEST(IncludeEdgesTest, TheSourceTreeKeepsToTheTable)
{
    std::vector<std::string> problems;
    EdgeTable table = ParseTable(ReadFile(PLIMSY_INCLUDE_EDGES), problems);
    ASSERT_FALSE(table.empty()) << "the table could not be read: " << PLIMSY_INCLUDE_EDGES;
    std::vector<SourceFile> files = ReadSourceTree(PLIMSY_SOURCE_DIR, {".h", ".hpp", ".cpp", ".cc", ".y", ".l"});
    ASSERT_GT(files.size(), 50u) << "the source tree was not found: " << PLIMSY_SOURCE_DIR;
    std::vector<std::string> found = CheckIncludes(table, files);
    problems.insert(problems.end(), found.begin(), found.end());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

const char* const kSmallTable = R"(
ui/toolkit: engine/core
engine/core:
engine/algebra: engine/core
engine/testing: engine/core engine/algebra
document/evaluation: engine/core
ui/rendering: engine/core document/evaluation
app/shell: engine/core ui/rendering
)";

TEST(IncludeEdgesTest, CatchesEveryKindOfWrongInclude)
{
    struct Case
    {
        const char* name;
        SourceFile file;
        const char* expected;  // empty: no problem
    };
    const Case cases[] = {
        {"downwards", {"engine/algebra/Sum.cpp", "#include \"engine/core/RValue.h\"\n"}, ""},
        {"own folder", {"engine/core/A.cpp", "#include \"engine/core/B.h\"\n"}, ""},
        {"system and relative includes", {"engine/core/A.cpp", "#include <vector>\n#include \"B.h\"\n"}, ""},
        {"upwards", {"engine/core/RValue.cpp", "  #  include \"engine/algebra/Sum.h\"\n"},
         "engine/core/RValue.cpp:1: engine/core may not include engine/algebra/Sum.h"},
        {"folder without a row", {"engine/solver/Plan.cpp", "\n#include \"engine/core/RValue.h\"\n"},
         "engine/solver/Plan.cpp:2: folder engine/solver has no row in the table"},
        {"tests use the shared doubles", {"engine/core/tests/T.cpp", "#include \"engine/testing/Nodes.h\"\n"}, ""},
        {"tests keep their folder's arrows", {"engine/core/tests/T.cpp", "#include \"engine/algebra/Sum.h\"\n"},
         "engine/core may not include engine/algebra/Sum.h"},
        {"tests use their layer's doubles", {"ui/toolkit/tests/T.cpp", "#include \"ui/testing/Config.h\"\n"}, ""},
        {"not another layer's doubles", {"ui/toolkit/tests/T.cpp", "#include \"document/testing/Doc.h\"\n"},
         "ui/toolkit may not include document/testing/Doc.h"},
        {"another folder's tests", {"engine/algebra/tests/T.cpp", "#include \"engine/core/tests/Double.h\"\n"},
         "reaches into another folder's tests"},
        {"document tests use the document's doubles",
         {"document/evaluation/tests/T.cpp", "#include \"document/testing/Handler.h\"\n"}, ""},
        {"engine tests do not", {"engine/core/tests/T.cpp", "#include \"document/testing/Handler.h\"\n"},
         "engine/core may not include document/testing/Handler.h"},
        {"tests above the document use its doubles",
         {"ui/rendering/tests/T.cpp", "#include \"document/testing/Handler.h\"\n"}, ""},
        {"but not the rendering folder itself", {"ui/rendering/Image.cpp", "#include \"document/testing/Handler.h\"\n"},
         "ui/rendering may not include document/testing/Handler.h"},
        {"tests above the user interface use its doubles",
         {"app/shell/tests/T.cpp", "#include \"ui/testing/Server.h\"\n"}, ""},
        {"but not the shell itself", {"app/shell/App.cpp", "#include \"ui/testing/Server.h\"\n"},
         "app/shell may not include ui/testing/Server.h"},
        {"nor tests below the user interface", {"document/evaluation/tests/T.cpp", "#include \"ui/testing/Server.h\"\n"},
         "document/evaluation may not include ui/testing/Server.h"},
        {"the view's doubles serve tests above the user interface",
         {"app/shell/tests/T.cpp", "#include \"ui/testing/view/Frame.h\"\n"}, ""},
        {"but not tests below it", {"ui/toolkit/tests/T.cpp", "#include \"ui/testing/view/Frame.h\"\n"},
         "ui/toolkit may not include ui/testing/view/Frame.h"},
    };
    std::vector<std::string> parseProblems;
    EdgeTable table = ParseTable(kSmallTable, parseProblems);
    ASSERT_TRUE(parseProblems.empty());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems = CheckIncludes(table, {c.file});
        EXPECT_ONE_PROBLEM_OR_NONE(problems, c.expected);
    }
}

TEST(IncludeEdgesTest, ATableWithACycleOrAMalformedLineIsRefused)
{
    std::vector<std::string> problems;
    EdgeTable table = ParseTable("engine/core: engine/algebra\nengine/algebra: engine/core\nno colon here\n", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("table line 3"), std::string::npos);
    problems = CheckIncludes(table, {});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("cycle"), std::string::npos) << problems[0];
}
} // namespace

}  // namespace file_IncludeEdgesTest
