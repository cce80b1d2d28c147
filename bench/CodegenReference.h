#pragma once

// The reference library's form of the code generators' benchmark chain a_i = a_(i-1)*x + i,
// one expression tree; apart from CodegenExport.h because only the comparing benchmarks link
// the library.

#include <ginac/ginac.h>

inline GiNaC::ex ReferenceChain(int length)
{
    GiNaC::symbol x("x");
    GiNaC::ex a = x;
    for (int i = 1; i <= length; ++i)
        a = a * x + i;
    return a;
}
