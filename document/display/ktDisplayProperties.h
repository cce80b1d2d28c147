#pragma once

// The display-property record of an item, a document variable or a view element: how it is
// drawn, whether and when it is shown and how its numbers are printed.
//
// A record holds only what was set on it; its set-mask (ktPropertyMask.h) says which
// properties. Every getter names a display kind and answers, in this order, the record's own
// value, the value of that kind's default record when the default table exists and holds it
// (ktDisplayDefaults.h), or a fixed constant. So an item never styled follows the user's
// defaults for its kind and a property set on the item overrides them. A field carries
// meaning only while its flag is set; every field is nevertheless initialised, and every
// operation that claims a flag in the mask assigns that field first.
//
// Setters take values from users, documents and hand-edited settings. Values they cannot use
// are dropped and leave the record unchanged, flag included: angle in degrees outside -359 to
// 359, complexity outside 2 to 100, transparency outside 0 to 100, a negative width or size,
// a pen or brush style code the toolkit does not have, an unset colour or font, and a
// visibility condition that does not parse or is no condition. Nothing throws.
//
// The visibility condition is always stored with trigonometric functions taking radians; a
// setter or getter given angle mode 1 converts to or from degrees on the way.
//
// Main thread only: the getters read the default table, which has no lock.

#include "document/display/ktPlotProperties.h"
#include "document/display/ktPropertyMask.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/string.h>

class ktDisplayProperties
{
public:
    // Empty pen, brush, colours and font, an empty condition, default sub-records, every
    // number 0 and every flag false, and an empty set-mask.
    ktDisplayProperties();
    // The resolved copy: the source's effective value for the kind of every property, the
    // precision type included, and exactly the kind's applicable properties as set-mask. It no
    // longer depends on the default table.
    ktDisplayProperties(const ktDisplayProperties& source, ktDisplayKind kind);
    ktDisplayProperties(const ktDisplayProperties&) = default;
    ktDisplayProperties& operator=(const ktDisplayProperties&) = default;

    wxColour GetFillColour(ktDisplayKind kind) const;
    void SetFillColour(const wxColour& colour);
    static void SetDefaultFillColour(const wxColour& colour, ktDisplayKind kind);
    int GetFillStyle(ktDisplayKind kind) const;
    void SetFillStyle(int style);
    static void SetDefaultFillStyle(int style, ktDisplayKind kind);
    wxColour GetLineColour(ktDisplayKind kind) const;
    void SetLineColour(const wxColour& colour);
    static void SetDefaultLineColour(const wxColour& colour, ktDisplayKind kind);
    int GetLineStyle(ktDisplayKind kind) const;
    // 102 gives the pen the dash pattern (18, 7) as a user-dash pen; any other code becomes
    // the pen's style.
    void SetLineStyle(int style);
    static void SetDefaultLineStyle(int style, ktDisplayKind kind);
    int GetLineWidth(ktDisplayKind kind) const;
    void SetLineWidth(int width);
    static void SetDefaultLineWidth(int width, ktDisplayKind kind);
    int GetArrowPlacement(ktDisplayKind kind) const;
    void SetArrowPlacement(int placement);
    static void SetDefaultArrowPlacement(int placement, ktDisplayKind kind);
    int GetArrowheadStyle(ktDisplayKind kind) const;
    void SetArrowheadStyle(int style);
    static void SetDefaultArrowheadStyle(int style, ktDisplayKind kind);
    wxColour GetPointColour(ktDisplayKind kind) const;
    void SetPointColour(const wxColour& colour);
    static void SetDefaultPointColour(const wxColour& colour, ktDisplayKind kind);
    int GetPointSize(ktDisplayKind kind) const;
    void SetPointSize(int size);
    static void SetDefaultPointSize(int size, ktDisplayKind kind);
    wxColour GetTextColour(ktDisplayKind kind) const;
    void SetTextColour(const wxColour& colour);
    static void SetDefaultTextColour(const wxColour& colour, ktDisplayKind kind);
    wxFont GetTextFont(ktDisplayKind kind) const;
    void SetTextFont(const wxFont& font);
    static void SetDefaultTextFont(const wxFont& font, ktDisplayKind kind);
    bool GetVisible(ktDisplayKind kind) const;
    void SetVisible(bool visible);
    static void SetDefaultVisible(bool visible, ktDisplayKind kind);
    // Mode 0 gives the text as stored (radians); mode 1 a non-empty text converted to degrees.
    wxString GetVisibleCondition(ktDisplayKind kind, int mode) const;
    // An empty text is stored as it is. Any other text must parse, alone, as a condition;
    // mode 0 stores it unchanged, mode 1 reads it in degrees and stores its radian form. False,
    // the record unchanged, when it does not parse or the mode is neither: the caller tells
    // the user (ShowConditionSyntaxError).
    bool SetVisibleCondition(const wxString& text, int mode);
    int GetAxisSubdivisions(ktDisplayKind kind) const;
    void SetAxisSubdivisions(int subdivisions);
    static void SetDefaultAxisSubdivisions(int subdivisions, ktDisplayKind kind);
    int GetAngleMode(ktDisplayKind kind) const;
    void SetAngleMode(int mode);
    static void SetDefaultAngleMode(int mode, ktDisplayKind kind);
    int GetLineEquationStyle(ktDisplayKind kind) const;
    void SetLineEquationStyle(int style);
    static void SetDefaultLineEquationStyle(int style, ktDisplayKind kind);
    bool GetPinned(ktDisplayKind kind) const;
    void SetPinned(bool pinned);
    static void SetDefaultPinned(bool pinned, ktDisplayKind kind);
    bool GetPermanent(ktDisplayKind kind) const;
    void SetPermanent(bool permanent);
    int GetIntVarComplexity(ktDisplayKind kind) const;
    void SetIntVarComplexity(int complexity);
    static void SetDefaultIntVarComplexity(int complexity, ktDisplayKind kind);
    int GetDecimalDigits(ktDisplayKind kind) const;
    void SetDecimalDigits(int digits);
    static void SetDefaultDecimalDigits(int digits, ktDisplayKind kind);
    int GetAngleDegrees(ktDisplayKind kind) const;
    void SetAngleDegrees(int degrees);
    static void SetDefaultAngleDegrees(int degrees, ktDisplayKind kind);
    int GetTransparency(ktDisplayKind kind) const;
    void SetTransparency(int percent);
    static void SetDefaultTransparency(int percent, ktDisplayKind kind);
    bool GetHideDuringDrag(ktDisplayKind kind) const;
    void SetHideDuringDrag(bool hide);
    static void SetDefaultHideDuringDrag(bool hide, ktDisplayKind kind);
    bool GetSmartboard(ktDisplayKind kind) const;
    void SetSmartboard(bool smartboard);
    static void SetDefaultSmartboard(bool smartboard, ktDisplayKind kind);
    int GetTicCount(ktDisplayKind kind) const;
    void SetTicCount(int count);
    static void SetDefaultTicCount(int count, ktDisplayKind kind);
    bool GetHideSymbol(ktDisplayKind kind) const;
    void SetHideSymbol(bool hide);
    static void SetDefaultHideSymbol(bool hide, ktDisplayKind kind);
    bool GetShowArrowheads(ktDisplayKind kind) const;
    void SetShowArrowheads(bool show);
    static void SetDefaultShowArrowheads(bool show, ktDisplayKind kind);
    int GetAngleCongruenceStyle(ktDisplayKind kind) const;
    void SetAngleCongruenceStyle(int style);
    static void SetDefaultAngleCongruenceStyle(int style, ktDisplayKind kind);
    int GetAxisUnits(ktDisplayKind kind) const;
    void SetAxisUnits(int units);
    static void SetDefaultAxisUnits(int units, ktDisplayKind kind);
    bool GetAxisLabels(ktDisplayKind kind) const;
    void SetAxisLabels(bool labels);
    static void SetDefaultAxisLabels(bool labels, ktDisplayKind kind);
    int GetPrecisionType(ktDisplayKind kind) const;
    void SetPrecisionType(int type);
    static void SetDefaultPrecisionType(int type, ktDisplayKind kind);
    ktPlotProperties GetPlotProperties(ktDisplayKind kind) const;
    void SetPlotProperties(const ktPlotProperties& properties);
    static void SetDefaultPlotProperties(const ktPlotProperties& properties, ktDisplayKind kind);
    ktTableProperties GetTableProperties(ktDisplayKind kind) const;
    void SetTableProperties(const ktTableProperties& properties);
    static void SetDefaultTableProperties(const ktTableProperties& properties, ktDisplayKind kind);

    // Clears the mask, then takes the kind's defaults (or the constants) for every property
    // and claims exactly the kind's applicable properties.
    void ResetToDefaults(ktDisplayKind kind);
    // Writes the record's effective values for the kind into that kind's default record.
    void StoreAsDefaults(ktDisplayKind kind) const;
    // Whether any of the flags is set.
    bool IsSet(ktPropertyMask flags) const { return (mask_ & flags) != 0; }
    // Empties the set-mask; the values stay.
    void ClearMask() { mask_ = 0; }
    // The record no longer holds the flags' properties: the kind's defaults apply again.
    void Unset(ktPropertyMask flags) { mask_ &= ~flags; }
    ktPropertyMask GetMask() const { return mask_; }
    // The effective line-equation styles for kind 4 differ.
    bool LineEquationStyleDiffers(const ktDisplayProperties& other) const;
    // The effective transparencies for kind 21 differ.
    bool TransparencyDiffers(const ktDisplayProperties& other) const;

    // A new pen of the effective line colour, width and style.
    wxPen CreatePen(ktDisplayKind kind) const;
    // A new brush of the effective fill colour with the effective transparency as alpha, and
    // the effective fill style.
    wxBrush CreateBrush(ktDisplayKind kind) const;
    // A solid pen of width 2 in the effective point colour: the rim of a point's disc.
    wxPen CreatePointPen(ktDisplayKind kind) const;
    // A solid brush in the effective point colour: the disc itself.
    wxBrush CreatePointBrush(ktDisplayKind kind) const;
    // The printer's number-format code: the decimal digits in the low five bits, with 0x20 for
    // fixed decimal places (precision type 1). Every number is printed with kind 16's.
    int GetNumberFormat(ktDisplayKind kind) const;

private:
    // Every property from the source's effective values for the kind, then exactly the
    // kind's applicable properties as mask.
    void AssignEffective(const ktDisplayProperties& source, ktDisplayKind kind);
    // The record whose field a getter reads: this one when the flag is set, else the kind's
    // default record when it holds the flag, else null (the constant).
    const ktDisplayProperties* Holder(ktPropertyMask flag, ktDisplayKind kind) const;
    template <class T>
    T Effective(T ktDisplayProperties::*field, ktPropertyMask flag, ktDisplayKind kind, T fallback) const;

    wxPen linePen_;
    int lineStyle_ = 0;
    wxBrush fillBrush_;
    wxColour pointColour_;
    int pointSize_ = 0;
    int axisSubdivisions_ = 0;
    wxFont textFont_;
    wxColour textColour_;
    bool visible_ = false;
    wxString visibleCondition_;
    int angleMode_ = 0;
    int precisionType_ = 0;
    int lineEquationStyle_ = 0;
    bool pinned_ = false;
    bool permanent_ = false;
    int intVarComplexity_ = 0;
    int decimalDigits_ = 0;
    int angleDegrees_ = 0;
    int transparency_ = 0;
    bool hideDuringDrag_ = false;
    bool smartboard_ = false;
    int arrowPlacement_ = 0;
    int arrowheadStyle_ = 0;
    int ticCount_ = 0;
    bool hideSymbol_ = false;
    bool showArrowheads_ = false;
    int angleCongruenceStyle_ = 0;
    int axisUnits_ = 0;
    bool axisLabels_ = false;
    ktPlotProperties plotProperties_;
    ktTableProperties tableProperties_;
    ktPropertyMask mask_ = 0;
};

// The toolkit's pen styles 100 to 106 (solid, dot, long, short and dot dash, user dash,
// transparent) and its hatches 111 to 116: the codes a line style may hold.
bool IsPenStyle(int style);
// Gives the pen the style code: 101 to 104 become user-dash patterns ((3, 3), (18, 7),
// (10, 3), (10, 7, 3, 7)); any other code is the pen's style as it is.
void ApplyPenStyle(wxPen& pen, int style);
// (100 - t) * 255 / 100, truncated: 0 -> 255, 40 -> 153, 100 -> 0.
int TransparencyToAlpha(int transparency);
// The dialog's inverse: 100 - a / 255 * 100, truncated.
int AlphaToTransparency(int alpha);
// The display-properties grid's identifier of one property of one kind: the kind in two
// digits, a point and the 44-bit flag set in eleven lower-case hexadecimal digits; the second
// form appends a point and the part's name.
wxString MakePropertyId(ktDisplayKind kind, ktPropertyMask flags);
wxString MakePropertyId(ktDisplayKind kind, ktPropertyMask flags, const wxString& part);

// What a dialog shows when SetVisibleCondition refused the user's text: "There was a syntax
// error with your input." titled "Input Error", through the registered ktUserNotifier.
void ShowConditionSyntaxError();

// The process-wide "force" switch of the command line: the document writer then writes every
// property that applies to an item's kind, set or not.
bool IsForcingDisplayProperties();
void SetForceDisplayProperties(bool force);

// The process-wide "convert" switch of the command line: the document loader then also writes
// the decompressed bytes of a compressed document beside it, under its name with ".xml" added.
bool IsConvertingOnLoad();
void SetConvertOnLoad(bool convert);
