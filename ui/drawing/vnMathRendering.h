#pragma once

// Formulas and texts drawn without a window: names and texts rendered into bitmaps (the
// symbol lists and dialogs show them as pictures), and formulas measured before anything is
// drawn. Each makes its own device contexts and formula renderer on the stack. Main thread
// only: the renderer is made the current display while the formula is laid out.

#include <wx/gdicmn.h>

class KRMUIObject;
class KRName;
class wxBitmap;
class wxBrush;
class wxColour;
class wxFont;

// The name's formula; a null handle for a name that shows nothing.
KRMUIObject NameFormula(const KRName& name);

// Paints the bitmap with the background (when given) and draws the name's formula, or the
// text, with its top-left corner at the bitmap's, in the colour and, when given, the font.
// A name without formula, or a bitmap without data, is left as it is.
void RenderNameToBitmap(wxBitmap& bitmap, const KRName& name, const wxFont* font, const wxColour& colour,
                        const wxBrush* background);
void RenderTextToBitmap(wxBitmap& bitmap, const wxString& text, const wxFont* font, const wxColour& colour,
                        const wxBrush* background);

// The size a label of the formula takes (one pixel more than the formula each way), in the
// font when given; (0, 0) for no formula.
wxSize MeasureMathLayout(const KRMUIObject& formula, const wxFont* font);
wxSize MeasureName(const KRName& name, const wxFont* font);
