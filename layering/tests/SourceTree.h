#pragma once

// What the layering tests share: the program's source files read as text, with their paths
// relative to the source root, and the top folders whose includes are project includes.

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace source_tree
{
// The top folders of the program's own sources.
inline const std::vector<std::string> kLayers = {"engine", "document", "ui",         "app",
                                                 "output", "gallery",  "regression", "bench"};

struct SourceFile
{
    std::string path;  // relative to the source root, with '/'
    std::string text;
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file below the layers' folders whose extension is one of those given.
inline std::vector<SourceFile> ReadSourceTree(const std::filesystem::path& root, const std::set<std::string>& extensions)
{
    std::vector<SourceFile> files;
    for (const std::string& layer : kLayers)
    {
        if (!std::filesystem::is_directory(root / layer))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / layer))
        {
            if (!entry.is_regular_file() || !extensions.count(entry.path().extension().string()))
                continue;
            files.push_back({std::filesystem::relative(entry.path(), root).generic_string(), ReadFile(entry.path())});
        }
    }
    return files;
}

// One line each, for a failure message.
inline std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}
} // namespace source_tree

// For the table tests: no problem when none is expected, else exactly one, containing it.
#define EXPECT_ONE_PROBLEM_OR_NONE(problems, expected)                                                     \
    do                                                                                                     \
    {                                                                                                      \
        if (*(expected) == '\0')                                                                          \
        {                                                                                                  \
            EXPECT_TRUE((problems).empty()) << source_tree::Joined(problems);                              \
        }                                                                                                  \
        else                                                                                               \
        {                                                                                                  \
            ASSERT_EQ((problems).size(), 1u) << source_tree::Joined(problems);                             \
            EXPECT_NE((problems)[0].find(expected), std::string::npos) << (problems)[0];                   \
        }                                                                                                  \
    } while (false)
