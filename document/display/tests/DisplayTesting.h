#pragma once

// What the display tests share: the default table built for one test on a display of a
// chosen depth, and one line per property of a record's effective values for a kind, so that
// two records (or one record before and after a change) compare as texts and a difference
// shows by name.

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/testing/DisplayDoubles.h"

#include <wx/string.h>

// The start-up table for the test's lifetime.
class ScopedDefaultTable
{
public:
    explicit ScopedDefaultTable(int depth = 24) : depth_(depth) { InitDefaultDisplayProperties(); }
    ScopedDefaultTable(const ScopedDefaultTable&) = delete;
    ScopedDefaultTable& operator=(const ScopedDefaultTable&) = delete;
    ~ScopedDefaultTable() { FreeDefaultDisplayProperties(); }

private:
    FixedDisplayDepth depth_;
};

inline wxString ColourText(const wxColour& colour)
{
    return colour.IsOk() ? wxString::Format("(%d, %d, %d, %d)", colour.Red(), colour.Green(), colour.Blue(),
                                            colour.Alpha())
                         : wxString("(unset)");
}

inline wxString FontText(const wxFont& font)
{
    return font.IsOk() ? wxString::Format("%d %d %d %d %d '%s' %d", font.GetPointSize(), int(font.GetFamily()),
                                          int(font.GetStyle()), int(font.GetWeight()), int(font.GetUnderlined()),
                                          font.GetFaceName(), int(font.GetEncoding()))
                       : wxString("(unset)");
}

inline wxString PlotText(const ktPlotProperties& plot)
{
    wxString text = ColourText(plot.axesColour) + wxString::Format(" %d %d ", plot.axesStyle, plot.axesWidth) +
                    ColourText(plot.axesTextColour) + " " + FontText(plot.axesFont);
    for (int layer = 0; layer < ktPlotProperties::kLayerCount; ++layer)
        text += wxString::Format(" [%d %d ", plot.GetLayerLineStyle(layer), plot.GetLayerLineThickness(layer)) +
                ColourText(plot.GetLayerColour(layer)) + "]";
    return text;
}

inline wxString TableText(const ktTableProperties& table)
{
    return ColourText(table.textColour) + " " + FontText(table.font) +
           wxString::Format(" %d %d %d", table.horizontalAlignment, table.verticalAlignment, int(table.showLabels));
}

// Every property whose flag is in `only` (all of them by default).
inline wxString Describe(const ktDisplayProperties& r, ktDisplayKind k, ktPropertyMask only = DisplayFlag::AllBits)
{
    using namespace DisplayFlag;
    wxString text;
    auto line = [&](ktPropertyMask flag, const char* name, const wxString& value) {
        if (only & flag)
            text += wxString(name) + " = " + value + "\n";
    };
    auto number = [](long value) { return wxString::Format("%ld", value); };
    line(FillColour, "fill colour", ColourText(r.GetFillColour(k)));
    line(FillStyle, "fill style", number(r.GetFillStyle(k)));
    line(LineColour, "line colour", ColourText(r.GetLineColour(k)));
    line(LineStyle, "line style", number(r.GetLineStyle(k)));
    line(LineWidth, "line width", number(r.GetLineWidth(k)));
    line(ArrowPlacement, "arrow placement", number(r.GetArrowPlacement(k)));
    line(ArrowheadStyle, "arrowhead style", number(r.GetArrowheadStyle(k)));
    line(PointColour, "point colour", ColourText(r.GetPointColour(k)));
    line(PointSize, "point size", number(r.GetPointSize(k)));
    line(TextColour, "text colour", ColourText(r.GetTextColour(k)));
    line(TextFont, "text font", FontText(r.GetTextFont(k)));
    line(Visible, "visible", number(r.GetVisible(k)));
    line(VisibleCondition, "condition", r.GetVisibleCondition(k, 0));
    line(AxisSubdivisions, "axis subdivisions", number(r.GetAxisSubdivisions(k)));
    line(AngleMode, "angle mode", number(r.GetAngleMode(k)));
    line(LineEquationStyle, "line-equation style", number(r.GetLineEquationStyle(k)));
    line(Pinned, "pinned", number(r.GetPinned(k)));
    line(IntVarComplexity, "complexity", number(r.GetIntVarComplexity(k)));
    line(DecimalDigits, "decimal digits", number(r.GetDecimalDigits(k)));
    line(AngleDegrees, "angle degrees", number(r.GetAngleDegrees(k)));
    line(Transparency, "transparency", number(r.GetTransparency(k)));
    line(HideDuringDrag, "hide during drag", number(r.GetHideDuringDrag(k)));
    line(Permanent, "permanent", number(r.GetPermanent(k)));
    line(PlotProperties, "plot", PlotText(r.GetPlotProperties(k)));
    line(TableProperties, "table", TableText(r.GetTableProperties(k)));
    line(Smartboard, "smartboard", number(r.GetSmartboard(k)));
    line(TicCount, "tic count", number(r.GetTicCount(k)));
    line(HideSymbol, "hide symbol", number(r.GetHideSymbol(k)));
    line(ShowArrowheads, "show arrowheads", number(r.GetShowArrowheads(k)));
    line(AngleCongruenceStyle, "angle congruence", number(r.GetAngleCongruenceStyle(k)));
    line(AxisUnits, "axis units", number(r.GetAxisUnits(k)));
    line(AxisLabels, "axis labels", number(r.GetAxisLabels(k)));
    line(PrecisionType, "precision type", number(r.GetPrecisionType(k)));
    return text;
}

// Every property set to a value no default and no constant has.
inline ktDisplayProperties UnusualRecord()
{
    ktDisplayProperties r;
    r.SetFillColour(wxColour(1, 2, 3));
    r.SetFillStyle(wxBRUSHSTYLE_CROSS_HATCH);
    r.SetLineColour(wxColour(4, 5, 6));
    r.SetLineStyle(wxPENSTYLE_SHORT_DASH);
    r.SetLineWidth(7);
    r.SetArrowPlacement(4);
    r.SetArrowheadStyle(3);
    r.SetPointColour(wxColour(7, 8, 9));
    r.SetPointSize(9);
    r.SetTextColour(wxColour(10, 11, 12));
    r.SetTextFont(wxFont(13, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true, "Serif"));
    r.SetVisible(false);
    r.SetVisibleCondition("x>1", 0);
    r.SetAxisSubdivisions(5);
    r.SetAngleMode(1);
    r.SetLineEquationStyle(0);
    r.SetPinned(true);
    r.SetPermanent(true);
    r.SetIntVarComplexity(42);
    r.SetDecimalDigits(11);
    r.SetAngleDegrees(-45);
    r.SetTransparency(33);
    r.SetHideDuringDrag(true);
    ktPlotProperties plot;
    plot.axesWidth = 3;
    plot.SetLayerColour(2, wxColour(20, 30, 40), 4, wxPENSTYLE_DOT);
    r.SetPlotProperties(plot);
    ktTableProperties table;
    table.horizontalAlignment = 2;
    table.showLabels = false;
    r.SetTableProperties(table);
    r.SetSmartboard(true);
    r.SetTicCount(3);
    r.SetHideSymbol(false);
    r.SetShowArrowheads(false);
    r.SetAngleCongruenceStyle(2);
    r.SetAxisUnits(3);
    r.SetAxisLabels(false);
    r.SetPrecisionType(0);
    return r;
}
