// The main of every fuzz target where the compiler has no libFuzzer (plimsy_add_fuzz links it
// in): every file named, and every file in every folder named, is given to the target's entry
// once, so CTest can replay the seed corpora. Arguments that start with '-' are libFuzzer's
// options and are skipped, so one command line serves both builds. Fails when a file cannot be
// read or no input was given.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace
{
bool Run(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    int runs = 0;
    bool ok = true;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument.empty() || argument[0] == '-')
            continue;
        const std::filesystem::path path(argument);
        if (std::filesystem::is_directory(path))
        {
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    ok = Run(entry.path()) && ok, ++runs;
        }
        else
            ok = Run(path) && ok, ++runs;
    }
    std::printf("ran %d inputs\n", runs);
    return ok && runs > 0 ? 0 : 1;
}
