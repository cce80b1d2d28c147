// Fuzz target: a picture resource as the picture cache reads it, parsed from memory. Whatever
// the bytes, parsing either succeeds or throws the reader's exception; every stored path
// starts inside the vertex storage.

#include "ui/drawing/SvgPictureReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    agg::svg::path_renderer path;
    agg::svg::parser reader(path);
    try
    {
        reader.parse(reinterpret_cast<const char*>(data), size);
    }
    catch (const agg::svg::exception&)
    {
        return 0;
    }
    for (const agg::svg::path_attributes& attr : path.attributes())
        if (attr.index > path.storage().total_vertices())
            std::abort();
    path.arrange_orientations();
    return 0;
}
