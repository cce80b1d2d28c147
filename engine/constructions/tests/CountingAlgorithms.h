#pragma once

// The algorithms object with its crossings of lines counted, so that a test can tell which
// construction a driver took from how many crossings it built.

#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymVector.h"

class CountingAlgorithms : public SymGeometryAlgorithms
{
public:
    using SymGeometryAlgorithms::SymGeometryAlgorithms;
    int crossings = 0;
    SymPoint IntersectLines(const SymLine& L1, const SymLine& L2) override
    {
        ++crossings;
        return SymGeometryAlgorithms::IntersectLines(L1, L2);
    }
};
