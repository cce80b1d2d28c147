#pragma once

// The variables section of the document text: the document's variables ("variable") and user
// functions ("function_variable" with a "function_variable_component" per other variable of
// the body), and, in a copy of the selection, the nested "variables" and "function_variables"
// elements. The writers are ktDocIO's (ktDocIO.h).
//
// Reading a section empties both of the document's containers, lets the engine give back the
// variables it holds (none for a fresh document, the target's own when pasting), adds what the
// section holds under names the engine did not hold, and hands everything to the engine once,
// with constraint resolution held off meanwhile.
//
// Untrusted input: a variable without a name is ignored and a range given upside down is put
// in order; a user function whose body applies its own name is refused, never expanded.

class ktDocXmlParser;

// Registers the four handlers with the reader.
void RegisterVariableElements(ktDocXmlParser& reader);
