#pragma once

// The colour quantizer of the animated GIF writer: reduces one RGB frame to a palette of at most
// 256 colours and an index per pixel.
//
// Exact black and exact white are the palette's first two entries and never enter the tree, so
// they keep their exact colour. Every other colour is filed in an octree by its bits 7 down to 1
// (bit 0 plays no part: colours that differ only there share a leaf). While the tree holds more
// than 254 leaves, the inner node of the lowest level and, among those, of the fewest pixels is
// folded into one leaf (ties go to the node that reached its count first). A leaf's colour is the
// truncated mean of its pixels. The palette is the two fixed colours, then the leaves in depth
// first order, children 0 to 7.
//
// Limits: the tree never holds more than 255 leaves; pixel counts and colour sums are 64-bit.

#include <cstddef>
#include <cstdint>
#include <vector>

struct QuantizedFrame
{
    struct Colour
    {
        unsigned char red, green, blue;
        bool operator==(const Colour&) const = default;
    };
    std::vector<Colour> palette;         // 2 to 256 entries, black and white first
    std::vector<unsigned char> indices;  // one per pixel, row by row
};

// rgb holds pixelCount triples of red, green and blue.
QuantizedFrame QuantizeFrame(const unsigned char* rgb, std::size_t pixelCount);
