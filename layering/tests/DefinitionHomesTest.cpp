// Reads every out-of-class member definition of the source tree (`... Class::name(` at the start
// of a line) and checks that it sits in a folder that the class's header folder may include
// (layering/include-edges.txt), so that a library links without the folders above it. A
// virtual member defined higher up is the sharp case: the class's vtable is emitted below and
// names it, so the lower folder no longer links alone. The deliberate exceptions are listed,
// each with its reason, in layering/definition-homes.txt; an exception nothing needs any more
// is reported too.

#include "SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace file_DefinitionHomesTest {

namespace
{
namespace fs = std::filesystem;
using source_tree::Joined;
using source_tree::kLayers;
using source_tree::ReadFile;
using source_tree::ReadSourceTree;
using source_tree::SourceFile;

using EdgeTable = std::map<std::string, std::set<std::string>>;

// One exception: a class (every member) or one member, allowed in one folder.
struct Exception
{
    std::string name;  // "Class" or "Class::member"
    std::string folder;
    std::string reason;
    int line = 0;
};

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "folder: target target ..." lines; '#' starts a comment. The include test checks the table.
EdgeTable ParseEdges(const std::string& text)
{
    EdgeTable table;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        line = line.substr(0, line.find('#'));
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::set<std::string>& targets = table[Trimmed(line.substr(0, colon))];
        std::istringstream rest(line.substr(colon + 1));
        for (std::string target; rest >> target;)
            targets.insert(target);
    }
    return table;
}

// "Class[::member] folder: reason" lines; '#' starts a comment. A line without a reason is
// refused: an exception states why the member cannot live with its class.
std::vector<Exception> ParseExceptions(const std::string& text, std::vector<std::string>& problems)
{
    std::vector<Exception> exceptions;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        ++number;
        line = line.substr(0, line.find('#'));
        if (Trimmed(line).empty())
            continue;
        const std::size_t colon = line.find(": ");
        Exception exception;
        exception.line = number;
        std::istringstream head(line.substr(0, colon));
        head >> exception.name >> exception.folder;
        std::string extra;
        head >> extra;
        if (colon != std::string::npos)
            exception.reason = Trimmed(line.substr(colon + 2));
        if (exception.folder.empty() || !extra.empty() || exception.reason.empty())
        {
            problems.push_back("exceptions line " + std::to_string(number) +
                               " is not \"Class[::member] folder: reason\"");
            continue;
        }
        exceptions.push_back(exception);
    }
    return exceptions;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// A tests/ folder speaks for the folder it tests, as in the include table.
std::string OwnerOf(const std::string& folder)
{
    const std::size_t at = folder.find("/tests");
    return at == std::string::npos ? folder : folder.substr(0, at);
}

bool IsIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

void SkipBlanks(const std::string& text, std::size_t& at)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
}

// Every class or struct defined (with a body) in the text; forward declarations, template
// parameters and enum classes are not definitions.
std::vector<std::string> DefinedClasses(const std::string& text)
{
    std::vector<std::string> names;
    for (const std::string keyword : {"class", "struct"})
    {
        for (std::size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + 1))
        {
            const std::size_t end = at + keyword.size();
            if ((at > 0 && IsIdentifierChar(text[at - 1])) || end >= text.size() || !std::isspace(static_cast<unsigned char>(text[end])))
                continue;
            const std::size_t lineStart = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
            if (text.substr(lineStart, at - lineStart).find("enum") != std::string::npos)
                continue;
            std::size_t p = end;
            SkipBlanks(text, p);
            const std::size_t nameStart = p;
            while (p < text.size() && IsIdentifierChar(text[p]))
                ++p;
            if (p == nameStart)
                continue;
            // A nested class defined outside its enclosing class ("class Outer::Inner") has a
            // home of its own, where its body is.
            while (text.compare(p, 2, "::") == 0 && p + 2 < text.size() && IsIdentifierChar(text[p + 2]))
            {
                p += 2;
                while (p < text.size() && IsIdentifierChar(text[p]))
                    ++p;
            }
            const std::string name = text.substr(nameStart, p - nameStart);
            SkipBlanks(text, p);
            if (text.compare(p, 5, "final") == 0)
            {
                p += 5;
                SkipBlanks(text, p);
            }
            if (p < text.size() && text[p] == ':' && text.compare(p, 2, "::") != 0)
            {
                // Base classes: a definition when the body follows before any ';'.
                const std::size_t stop = text.find_first_of(";{", p);
                if (stop != std::string::npos && text[stop] == '{')
                    names.push_back(name);
            }
            else if (p < text.size() && text[p] == '{')
            {
                names.push_back(name);
            }
        }
    }
    return names;
}

// The qualified name a line defines, "A::B::name", or empty. Out-of-class definitions start
// in the first column; so do declarations and statements that are none, which are left out by
// their first word or because no "::" names what they introduce.
std::string DefinedQualifiedName(const std::string& line)
{
    if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || std::string("#/{}*").find(line[0]) != std::string::npos)
        return std::string();
    std::string head = line.substr(0, line.find('('));
    if (line.find('(') == std::string::npos)
        head = line.substr(0, line.find_first_of("=;{"));
    static const std::vector<std::string> skipped = {"using ", "typedef ", "return ", "friend ", "namespace ",
                                                     "static_assert", "extern ", "enum ", "class ", "struct ",
                                                     "template", "case ", "default"};
    for (const std::string& word : skipped)
        if (head.compare(0, word.size(), word) == 0)
            return std::string();
    // Template arguments hide nothing the check needs.
    for (std::size_t close = head.find('>'); close != std::string::npos; close = head.find('>'))
    {
        const std::size_t open = head.rfind('<', close);
        if (open == std::string::npos)
            break;
        head.erase(open, close - open + 1);
    }
    if (const std::size_t op = head.rfind("operator"); op != std::string::npos)
        head = head.substr(0, op + 8);
    head = Trimmed(head);
    std::size_t start = head.size();
    while (start > 0 && (IsIdentifierChar(head[start - 1]) || head[start - 1] == ':' || head[start - 1] == '~'))
        --start;
    const std::string name = head.substr(start);
    if (name.find("::") == std::string::npos || name.compare(0, 2, "::") == 0)
        return std::string();
    return name;
}

struct Definition
{
    std::string cls;     // the outermost qualifier that is a class of the tree
    std::string member;  // "cls::...::name" as written
    std::string folder;  // the owner folder of the defining file
    std::string where;   // "path:line"
};

// Every definition of a member of a class the tree defines.
std::vector<Definition> MemberDefinitions(const std::vector<SourceFile>& files,
                                          const std::map<std::string, std::set<std::string>>& homes)
{
    std::vector<Definition> definitions;
    for (const SourceFile& file : files)
    {
        if (file.path.size() < 4 || file.path.compare(file.path.size() - 4, 4, ".cpp") != 0)
            continue;
        std::istringstream lines(file.text);
        int number = 0;
        for (std::string line; std::getline(lines, line);)
        {
            ++number;
            const std::string name = DefinedQualifiedName(line);
            if (name.empty())
                continue;
            std::size_t from = 0;
            for (std::size_t sep = name.find("::"); sep != std::string::npos; sep = name.find("::", from))
            {
                std::string qualifier = name.substr(from, sep - from);
                if (homes.count(qualifier))
                {
                    // The innermost class of the tree the name goes through: a nested class
                    // defined on its own is at home where its body is.
                    for (std::size_t inner = name.find("::", sep + 2); inner != std::string::npos;
                         inner = name.find("::", inner + 2))
                        if (homes.count(name.substr(from, inner - from)))
                            qualifier = name.substr(from, inner - from);
                    definitions.push_back({qualifier, name.substr(from), OwnerOf(FolderOf(file.path)),
                                           file.path + ":" + std::to_string(number)});
                    break;
                }
                from = sep + 2;
            }
        }
    }
    return definitions;
}

// The owner folders of every class the tree defines, by name. A name defined in several folders
// (a test double beside a product class) counts as at home in any of them.
std::map<std::string, std::set<std::string>> ClassHomes(const std::vector<SourceFile>& files)
{
    std::map<std::string, std::set<std::string>> homes;
    for (const SourceFile& file : files)
        for (const std::string& name : DefinedClasses(file.text))
            homes[name].insert(OwnerOf(FolderOf(file.path)));
    return homes;
}

// One line per member defined where its class's header folder may not reach, and per
// exception that no definition needs.
std::vector<std::string> CheckDefinitions(const EdgeTable& table, const std::vector<Exception>& exceptions,
                                          const std::vector<SourceFile>& files)
{
    std::vector<std::string> problems;
    const auto homes = ClassHomes(files);
    std::vector<bool> used(exceptions.size(), false);
    for (const Definition& definition : MemberDefinitions(files, homes))
    {
        bool allowed = false;
        for (const std::string& home : homes.at(definition.cls))
        {
            const auto row = table.find(home);
            if (home == definition.folder || (row != table.end() && row->second.count(definition.folder)))
                allowed = true;
        }
        if (allowed)
            continue;
        for (std::size_t i = 0; i < exceptions.size(); ++i)
        {
            const Exception& exception = exceptions[i];
            if (exception.folder == definition.folder &&
                (exception.name == definition.cls || exception.name == definition.member))
            {
                used[i] = true;
                allowed = true;
            }
        }
        if (!allowed)
        {
            std::string folders;
            for (const std::string& home : homes.at(definition.cls))
                folders += (folders.empty() ? "" : " or ") + home;
            problems.push_back(definition.where + ": " + definition.member + " is defined in " + definition.folder +
                               ", which " + folders + " (the class's home) may not include");
        }
    }
    for (std::size_t i = 0; i < exceptions.size(); ++i)
        if (!used[i])
            problems.push_back("exceptions line " + std::to_string(exceptions[i].line) + ": " + exceptions[i].name +
                               " in " + exceptions[i].folder + " is listed but nothing needs it");
    return problems;
}

// ---------------------------------------------------------------------------------------

TEST(DefinitionHomesTest, EveryMemberLivesWhereItsClassCanReach)
{
    const EdgeTable table = ParseEdges(ReadFile(PLIMSY_INCLUDE_EDGES));
    ASSERT_FALSE(table.empty()) << "the include table could not be read: " << PLIMSY_INCLUDE_EDGES;
    std::vector<std::string> problems;
    const std::string listed = ReadFile(PLIMSY_DEFINITION_HOMES);
    ASSERT_FALSE(listed.empty()) << "the exceptions could not be read: " << PLIMSY_DEFINITION_HOMES;
    const std::vector<Exception> exceptions = ParseExceptions(listed, problems);
    std::vector<SourceFile> files = ReadSourceTree(PLIMSY_SOURCE_DIR, {".h", ".hpp", ".cpp"});
    ASSERT_GT(files.size(), 50u) << "the source tree was not found: " << PLIMSY_SOURCE_DIR;
    // The stand-ins of the program's headers that a generated test program is compiled against
    // are none of the program's classes: a stand-in SymScalar is no home of SymScalar's members.
    std::erase_if(files, [](const SourceFile& file) { return file.path.find("/tests/stubs/") != std::string::npos; });
    const std::vector<std::string> found = CheckDefinitions(table, exceptions, files);
    problems.insert(problems.end(), found.begin(), found.end());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

const char* const kSmallTable = R"(
engine/core:
engine/algebra: engine/core
engine/mathlayout: engine/core engine/algebra
)";

TEST(DefinitionHomesTest, FindsEveryStrayDefinition)
{
    const SourceFile header{"engine/core/Layout.h", "class Layout : public Base\n{\n    virtual void Measure();\n};\n"
                                                    "class Forward;\ntemplate <class T> void f();\n"};
    struct Case
    {
        const char* name;
        SourceFile file;
        const char* exceptions;
        const char* expected;  // empty: no problem
    };
    const Case cases[] = {
        {"at home", {"engine/core/Layout.cpp", "void Layout::Measure()\n{\n}\n"}, "", ""},
        {"above its class", {"engine/mathlayout/Edit.cpp", "void Layout::Measure()\n{\n}\n"}, "",
         "engine/mathlayout/Edit.cpp:1: Layout::Measure is defined in engine/mathlayout"},
        {"a member whose return type is a template", {"engine/algebra/A.cpp", "std::vector<int> Layout::Parts(int n) const\n"}, "",
         "engine/algebra/A.cpp:1: Layout::Parts"},
        {"a tests folder speaks for its folder", {"engine/algebra/tests/T.cpp", "Layout::Layout(int)\n"}, "",
         "engine/algebra/tests/T.cpp:1"},
        {"calls, indented code and comments are no definitions",
         {"engine/algebra/B.cpp", "    Layout::Measure();\n// Layout::Measure()\nreturn Layout::Make(1);\nusing Layout::Measure;\n"}, "", ""},
        {"a forward declaration is no class", {"engine/algebra/C.cpp", "void Forward::Run()\n"}, "", ""},
        {"the class is listed", {"engine/mathlayout/Edit.cpp", "void Layout::Measure()\n"},
         "Layout engine/mathlayout: the editing needs the layout classes\n", ""},
        {"the member is listed", {"engine/mathlayout/Edit.cpp", "void Layout::Measure()\n"},
         "Layout::Measure engine/mathlayout: the editing needs the layout classes\n", ""},
        {"another member is listed", {"engine/mathlayout/Edit.cpp", "void Layout::Measure()\nvoid Layout::Draw()\n"},
         "Layout::Measure engine/mathlayout: the editing needs the layout classes\n", "Layout::Draw is defined"},
        {"a nested class defined above its enclosing class is at home there",
         {"engine/mathlayout/Part.cpp", "class Layout::Part : public Layout\n{\n};\nvoid Layout::Part::Measure()\n"}, "", ""},
        {"a nested class only declared stays its enclosing class's",
         {"engine/mathlayout/Part.cpp", "class Layout::Part;\nvoid Layout::Part::Measure()\n"}, "",
         "engine/mathlayout/Part.cpp:2: Layout::Part::Measure is defined in engine/mathlayout"},
        {"an exception nothing needs", {"engine/core/Layout.cpp", "void Layout::Measure()\n"},
         "Layout engine/mathlayout: the editing needs the layout classes\n", "is listed but nothing needs it"},
    };
    const EdgeTable table = ParseEdges(kSmallTable);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> parseProblems;
        const std::vector<Exception> exceptions = ParseExceptions(c.exceptions, parseProblems);
        ASSERT_TRUE(parseProblems.empty()) << Joined(parseProblems);
        const std::vector<std::string> problems = CheckDefinitions(table, exceptions, {header, c.file});
        EXPECT_ONE_PROBLEM_OR_NONE(problems, c.expected);
    }
}

TEST(DefinitionHomesTest, AnExceptionWithoutAReasonIsRefused)
{
    std::vector<std::string> problems;
    ParseExceptions("Layout engine/mathlayout:\nLayout engine/mathlayout\nLayout: reason\n", problems);
    EXPECT_EQ(problems.size(), 3u) << Joined(problems);
}
} // namespace

}  // namespace file_DefinitionHomesTest
