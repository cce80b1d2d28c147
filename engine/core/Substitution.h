#pragma once

// What a substitution does with an intermediate variable whose definition depends on the
// variable being replaced. Kept: the intermediate variable stays as it is, so the result may
// still name the old variable inside a definition. Rewritten: it becomes a new intermediate
// variable (renamed) over the substituted definition, once per pass however often it occurs.
enum class IntermediateVariables : int
{
    Keep = 0,
    Rewrite = 1,
};
