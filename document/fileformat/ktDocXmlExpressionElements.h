#pragma once

// How the document text carries exact values and formulas, and the items made of them.
//
// A "symscalar" child files one expression under its name for the enclosing element, an
// "annotation" child one formula layout with the angle mode it was written in, and a
// "result_settings" child the display and refinement choices of the enclosing item's result;
// none of them builds anything. "expression", "expression_annotation" and
// "differential_equation" are items, each built at the end of its element from what its
// children filed.
//
// Expressions are written as content MathML (15 digits) inside a CDATA section; older texts
// also hold them in the engine's object-graph form as hexadecimal digits with a byte count
// and a CRC-32. Both come from outside: a text that does not decode, whose checksum or count
// does not match, or whose MathML is refused (a document type, entities, nesting beyond the
// DOM reader's limit) files an empty expression, which the enclosing element treats as no
// value. One DOM builder serves every stored expression and formula of a read.

class SymExpression;
class ktDocXmlParser;
class wxString;
class wxXmlOutputStream;

// Registers the six handlers with the reader.
void RegisterExpressionElements(ktDocXmlParser& reader);

// One "symscalar" element holding the expression as content MathML; nothing for an empty
// holder or a scalar without a node.
void WriteStoredExpression(wxXmlOutputStream& stream, const wxString& name, const SymExpression& expression,
                           bool evaluate);
