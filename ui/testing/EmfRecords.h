#pragma once

// A small walker over the records of an enhanced metafile, for the tests of the metafile
// writer and of the view's export: it reads the bytes as the format lays them out (records
// of a 32-bit type and a 32-bit byte size, little-endian) without the writer's code, and says
// where the walk had to stop.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace emf_testing
{
struct EmfRecord
{
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    // Offset of the record in the file.
    std::size_t offset = 0;
};

struct EmfWalk
{
    std::vector<EmfRecord> records;
    // Empty when every record was whole, its size a positive multiple of four and the walk
    // ended exactly at the end of the bytes.
    std::string problem;
};

inline std::uint32_t EmfU32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    if (at + 4 > bytes.size())
        return 0;
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

inline std::int32_t EmfI32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    return static_cast<std::int32_t>(EmfU32(bytes, at));
}

inline EmfWalk WalkEmf(const std::vector<unsigned char>& bytes)
{
    EmfWalk walk;
    std::size_t at = 0;
    while (at < bytes.size())
    {
        if (at + 8 > bytes.size())
        {
            walk.problem = "a record header is cut at byte " + std::to_string(at);
            return walk;
        }
        EmfRecord record{EmfU32(bytes, at), EmfU32(bytes, at + 4), at};
        if (record.size < 8 || record.size % 4 != 0 || at + record.size > bytes.size())
        {
            walk.problem = "record " + std::to_string(walk.records.size()) + " has size " + std::to_string(record.size);
            return walk;
        }
        walk.records.push_back(record);
        at += record.size;
    }
    return walk;
}

inline std::vector<unsigned char> ReadEmfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace emf_testing
