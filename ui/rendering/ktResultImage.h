#pragma once

// The line of text with which an item shows a result beside its figure: the result's name, an
// equals sign and the value. The value is the result's message text when it has one, else its
// formula (or number, in a numeric style); while no value has come it is "(Calculating...)"
// for a pending evaluation and "(Stopped)" for none. Renderers hold one and call it with the
// point where the line goes; it keeps no state.
//
// The layout: the name part (the name formula, then the equals sign and a space) and the value
// part stand side by side on one middle line, each centred on it vertically; the line is as
// high as the higher of the two. With ktResultFlag::Centred the point is the line's centre,
// otherwise its top-left corner. After drawing, every shape recorded for the current target
// becomes one solid rectangle over them, so the whole line picks the target, gaps included.
//
// A result hidden from the diagram (its diagram setting off or its too-big mark set) shows no
// value and no equals sign. Its name still shows, so that the reader sees what is there,
// unless ktResultFlag::HideNameWhenHidden drops the name part; ktResultFlag::KeepRelation
// keeps the equals sign. Nothing throws; a null context draws nothing and answers the empty
// rectangle. Main thread only: formulas are laid out through the program-wide display.

#include <wx/gdicmn.h>

class ktResult;
class s_point;
class vnDC;
class vnMathStyle;
class wxBrush;
class wxPen;

namespace ktResultFlag
{
// Shows the name part ("name =").
inline constexpr int ShowName = 0x1;
// The point is the centre of the line; otherwise its top-left corner.
inline constexpr int Centred = 0x2;
// "Shown" means shown in the output instead of in the diagram.
inline constexpr int UseOutputSetting = 0x8;
// Draws the equals sign even when the result is not shown.
inline constexpr int KeepRelation = 0x10;
// Drops the name part when the result is not shown, and never draws the name's text.
inline constexpr int HideNameWhenHidden = 0x20;
// Draws the equals sign even when the name's text is not drawn.
inline constexpr int RelationWithoutName = 0x40;

// The flags the renderers pass: anchored at the top-left corner; centred for annotations and
// constraints; centred with the name for measurements.
inline constexpr int kAnchored = 0;
inline constexpr int kCentredValue = Centred;
inline constexpr int kCentredWithName = ShowName | Centred;
} // namespace ktResultFlag

// A line measured once, to be drawn where its size decided: a distance label feeds its size
// back to its item, which places the label, and the label is then drawn without measuring it
// again. Valid for the context, result, style and flags it was measured with. Filled by
// ktResultImage; callers read its size.
struct ktMeasuredResult
{
    wxSize GetSize() const;

    wxSize value;
    // The name part: the name's formula, the equals sign and the space after it.
    wxSize name;
    // The name's formula alone; (0, 0) when it is not drawn.
    wxSize nameFormula;
    // False when the flags leave the name part out altogether.
    bool namePresent = false;
    bool nameDrawn = false;
    bool relation = false;
};

class ktResultImage
{
public:
    // Draws the line and answers its rectangle. The style takes the result's setting for
    // intermediate variables.
    wxRect DrawResult(vnDC* dc, const ktResult& result, const wxPoint& at, vnMathStyle& style, int flags) const;
    // The rectangle DrawResult would answer; nothing is drawn or recorded.
    wxRect MeasureResult(vnDC* dc, const ktResult& result, const wxPoint& at, vnMathStyle& style,
                         int flags) const;
    // The size of the line.
    wxSize GetResultSize(vnDC* dc, const ktResult& result, vnMathStyle& style, int flags) const;
    // DrawResult at the point rounded half away from zero. A point that is not finite or lies
    // beyond the pixel range draws nothing and answers the empty rectangle.
    wxRect DrawResultAt(vnDC* dc, const ktResult& result, const s_point& at, vnMathStyle& style, int flags) const;

    // The line measured for DrawMeasuredResultAt; the style takes the result's setting for
    // intermediate variables. Empty without a context.
    ktMeasuredResult MeasureResultLine(vnDC* dc, const ktResult& result, vnMathStyle& style, int flags) const;
    // DrawResultAt of a line measured on the same context in the same style and flags: the
    // same pixels, rectangle and hit shapes, without measuring again.
    wxRect DrawMeasuredResultAt(vnDC* dc, const ktResult& result, const ktMeasuredResult& measured, const s_point& at,
                                vnMathStyle& style, int flags) const;

private:
    // Where the line's two parts stand.
    struct LineLayout
    {
        wxRect line;
        wxRect name;
        wxRect value;
    };

    // The value part, measured, or drawn centred on the point when one is given.
    static wxSize DrawResultValue(vnDC& dc, const ktResult& result, const vnMathStyle& style, int flags,
                                  const wxPoint* centre);
    static LineLayout LayoutResult(const ktMeasuredResult& measured, const wxPoint& at, int flags);
    static ktMeasuredResult MeasureLine(vnDC& dc, const ktResult& result, const vnMathStyle& style, int flags);
    wxRect DrawLine(vnDC& dc, const ktResult& result, const ktMeasuredResult& measured, const wxPoint& at,
                    vnMathStyle& style, int flags, const wxPen& pen, const wxBrush& brush) const;
};
