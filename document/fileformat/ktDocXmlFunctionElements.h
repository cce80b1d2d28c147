#pragma once

// The curve items defined by expressions: function graphs (Cartesian, polar, parametric),
// loci and circle envelopes, and traces ("function", "locus", "envelope"), with the children
// a function carries for user-function parts ("function_generic") and a trace for each traced
// item ("envelope_item").
//
// Each is built at the end of its element from the stored expressions its children filed.
// A function's "x" or "y" that applies a user function at its top is also written as that
// function's body in "X" with its argument, and read back as the application. A polar
// function carries the angle unit its range was given in ("angle_mode"); a text without it
// takes its range in the program's default unit at reading time.
//
// Untrusted input: a trace whose step count is outside 1 to 10,000, or whose range is not
// finite, builds nothing; a user-function part whose body applies its own name is refused.

class ktDocXmlParser;

// Registers the five handlers with the reader.
void RegisterFunctionElements(ktDocXmlParser& reader);
