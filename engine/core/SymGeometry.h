#pragma once

class SymGeometryAlgorithms;

// Base of the symbolic geometric values: vectors, points, lines, circles, conics,
// transforms and parametric curves.
class SymGeometry
{
public:
    virtual ~SymGeometry() = default;

    // The symbolic-construction service; only the conic types fill it, every other value
    // leaves it null. Not owned.
    SymGeometryAlgorithms* algorithms = nullptr;
};
