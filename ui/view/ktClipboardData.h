#pragma once

// The clipboard objects that the view's copy and the formula and label editors share with the
// export layer's data-object factory, made in one place so that every road writes the same
// bytes:
// - "SymExpression": one expression as the engine's object-graph block (the 8-byte header of
//   total length and object count plus one, both little-endian 32-bit, then the records).
//   Any program may offer bytes under that name: a block below the header's size or whose
//   header claims more bytes than were given is refused before the reader sees it, and the
//   reader is handed the data's size and refuses a block that is not exactly one expression.
// - "XML": the document's clipboard text (its selection) as the document writer writes it.
// - the text of a single selected label or table box;
// - the picture of one expression, as a bitmap and a metafile.
// Every maker answers a new object for the caller to own, or null when it has nothing to offer.
// Main thread only.

#include "engine/core/SymExpression.h"

#include <cstddef>
#include <memory>

class ktDoc;
class wxBitmapDataObject;
class wxCustomDataObject;
class wxDataFormat;
class wxDataObjectSimple;
class wxEnhMetaFileSimpleDataObject;
class wxTextDataObject;

// A formula picture larger than this on either side is not made: the caller offers another
// picture (the view its picture of the selection) or none.
inline constexpr int kMaxFormulaPictureSide = 16000;

const wxDataFormat& GetSymExpressionClipboardFormat();

// Null when the expression is empty or too deeply nested to be written.
std::unique_ptr<wxCustomDataObject> MakeSymExpressionData(const SymExpression& expression);
// The expression the bytes hold, empty for any block that is not one whole expression.
SymExpression ReadSymExpressionData(const void* bytes, std::size_t size);
// The same for a data object: empty unless its format is "SymExpression".
SymExpression ReadSymExpressionData(const wxDataObjectSimple& data);

// The document's selection in the "XML" format; null when the document could not be written
// whole, so that nothing half written reaches the clipboard.
std::unique_ptr<wxCustomDataObject> MakeDocumentFragment(ktDoc& document);

// The single selected label's text, else the single selected table's cells; null when the
// text is empty or the item is neither.
std::unique_ptr<wxTextDataObject> MakeLabelTextData(ktDoc& document);

// The expression drawn in black on white with a small margin; null when it shows nothing or
// would pass kMaxFormulaPictureSide.
std::unique_ptr<wxBitmapDataObject> MakeExpressionBitmapData(const SymExpression& expression);
std::unique_ptr<wxEnhMetaFileSimpleDataObject> MakeExpressionMetafileData(const SymExpression& expression);
