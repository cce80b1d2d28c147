// Runs a fuzz target over files and folders of inputs, for compilers without libFuzzer:
// CTest replays the seed corpora through it. Arguments starting with "-" are libFuzzer's
// options and are ignored.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{
int RunFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::cerr << "cannot read " << path << "\n";
        return 1;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    int failures = 0;
    int inputs = 0;
    for (int i = 1; i < argc; ++i)
    {
        std::filesystem::path path(argv[i]);
        if (argv[i][0] == '-')
            continue;
        if (std::filesystem::is_directory(path))
        {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                {
                    failures += RunFile(entry.path());
                    ++inputs;
                }
        }
        else
        {
            failures += RunFile(path);
            ++inputs;
        }
    }
    std::cout << "ran " << inputs << " inputs\n";
    return failures == 0 && inputs > 0 ? 0 : 1;
}
