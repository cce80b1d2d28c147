#pragma once

// Runs the outside programs that check what the program writes: the compilers and interpreters
// of generated programs (gcc, g++, javac and java, mcs and mono, node), the readers of exported
// pictures (xmllint, ghostscript). One road for every tool: an argument vector (no shell ever
// sees a generated name), a working folder, a time limit after which the tool's process group
// is killed, and its standard output and error captured together.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tooltesting
{
struct ToolResult
{
    bool started = false;
    bool timedOut = false;
    // The exit status; 128 + the signal for a tool that was killed.
    int exitCode = -1;
    std::string output;
};

// Runs arguments[0], looked up on PATH, in the folder.
ToolResult RunTool(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                   std::chrono::seconds limit = std::chrono::seconds(60));

// Whether a program of that name is on PATH.
bool ToolAvailable(const std::string& name);

// A new private folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Generated texts are ASCII by construction (identifiers pass CodeIdentifiers); anything else is
// written as UTF-8.
std::string Utf8(const std::wstring& text);
void WriteTextFile(const std::filesystem::path& file, const std::string& text);
std::string ReadTextFile(const std::filesystem::path& file);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

} // namespace tooltesting
