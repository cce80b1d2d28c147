#pragma once

class SymScalarComparison;

// A new heap comparison in the canonical order of expressions; the caller deletes it.
// Lets the containers of the core keep canonical order without depending on the class.
SymScalarComparison* NewCanonicalComparison();
