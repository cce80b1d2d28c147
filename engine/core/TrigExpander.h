#pragma once

// Expands the sine or the cosine of an argument by the argument's structure. The argument
// node chooses the case (RValue::ExpandTrigArgument): a sum hands over its last term and the
// rest, an integer multiple its factor and the rest, any other node itself. The sine and
// cosine expanders derive from this class.

class SymScalar;

class TrigExpander
{
public:
    virtual ~TrigExpander() = default;

    // The function of rest + last: rest is the sum of all terms but the last.
    virtual SymScalar Sum(const SymScalar& rest, const SymScalar& last) = 0;
    // The function of n times x, n a positive 16-bit integer.
    virtual SymScalar Multiple(const SymScalar& x, short n) = 0;
    // The plain function of the whole argument.
    virtual SymScalar Plain(const SymScalar& argument) = 0;
};
