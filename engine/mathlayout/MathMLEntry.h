#pragma once

// The ways in to the MathML readers. Each cleans the text first (CleanMathMLText), parses it
// with the registered XML DOM reader (MathMLDOM.h) and walks the document with its reader.
// A text that is not well-formed XML (or that the XML reader refuses as unsafe) gives false,
// and then the target is left as it was; so does content markup the content reader refuses
// (MathMLContentReader.h), rather than give a part of it, and an expression holding an
// integer of more digits than the engine's integers hold. Anything else the readers do not
// understand gives an empty result with true.

#include "engine/core/FormulaLayout.h"
#include "engine/core/SymExpression.h"

#include <string>

class XMLDOMReader;

// Content MathML into an expression. An XML declaration is put in front when the text has
// none. With `evaluate`, a result is replaced by its evaluated form; an evaluation that grows
// too large (AlgebraException) leaves the result unevaluated.
bool ParseMathMLExpression(SymExpression& target, const std::wstring& text, bool evaluate);

// Presentation MathML into a formula layout. A document without a "math" element gives an
// empty text object.
bool ParseMathMLPresentation(KRMUIObject& target, const std::wstring& text);

// The same two through a reader the caller keeps, so that a caller reading many texts (a
// document with thousands of stored expressions) makes one XML builder, not one per text.
bool ParseMathMLExpression(XMLDOMReader& reader, SymExpression& target, const std::wstring& text, bool evaluate);
bool ParseMathMLPresentation(XMLDOMReader& reader, KRMUIObject& target, const std::wstring& text);
