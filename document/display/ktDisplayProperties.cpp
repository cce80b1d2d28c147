#include "document/display/ktDisplayProperties.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktUserNotifier.h"
#include "document/display/ktVisibilityCondition.h"
#include "document/evaluation/ktValue.h"
#include "engine/algebra/Functions.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"

#include <wx/intl.h>

#include <atomic>
#include <string>

namespace
{
// The output syntax of every text an item shows or stores.
constexpr int kItemTextSyntax = 15;

const wxColour& White()
{
    static const wxColour* white = new wxColour(255, 255, 255);
    return *white;
}

const wxColour& BlackInktDisplayProperties()
{
    static const wxColour* black = new wxColour(0, 0, 0);
    return *black;
}

// Solid, transparent and the hatches.
bool IsBrushStyle(int style)
{
    return style == wxBRUSHSTYLE_SOLID || style == wxBRUSHSTYLE_TRANSPARENT ||
           (style >= wxBRUSHSTYLE_FIRST_HATCH && style <= wxBRUSHSTYLE_LAST_HATCH);
}

// The pen keeps a pointer to its dashes, so the patterns live as long as the program.
const wxDash kDotDashes[] = {3, 3};
const wxDash kLongDashes[] = {18, 7};
const wxDash kShortDashes[] = {10, 3};
const wxDash kDotDashDashes[] = {10, 7, 3, 7};

void SetUserDashes(wxPen& pen, const wxDash* dashes, int count)
{
    pen.SetDashes(count, dashes);
    pen.SetStyle(wxPENSTYLE_USER_DASH);
}

// The condition alone, as the algebra parser reads it; false for a text that does not parse
// or is no condition.
bool IsCondition(const std::wstring& text)
{
    SymScalar expression;
    return MakeVisibilityExpression(text, expression);
}

// The degree form of a value keeps its trigonometric functions as degree-mode nodes, which
// print as their radian equivalents (sin(x) in degrees prints as sin(x*pi/180)). A text in
// degrees is the same functions typed with their degree arguments, so each such node is
// spelled as the plain function of its own operand: that text, read back in degrees, is the
// condition again.
class DegreeTrigsAsTypedFunctional : public RecurseFirstSymScalarFunctional
{
public:
    void Visit(SymScalar& handle) override
    {
        auto* trig = dynamic_cast<TrigonometricRValue*>(handle.Node());
        if (trig && trig->InDegrees())
            handle = trig->Make(trig->Operand(), false);
    }
};

// The text read in one form (0 radians, 1 degrees) and printed in the other; false when it
// cannot be converted.
bool ConvertCondition(const wxString& text, int fromForm, int toForm, wxString& converted)
{
    const ktValue value(text.ToStdWstring(), fromForm);
    SymExpression expression = value.GetExpression(toForm);
    auto* scalar = dynamic_cast<SymScalar*>(expression.Object());
    if (!scalar || !scalar->Node())
        return false;
    if (toForm == 1)
    {
        scalar->MakeUnique();
        DegreeTrigsAsTypedFunctional spelling;
        spelling.Apply(*scalar);
    }
    converted = expression.AsString(kItemTextSyntax);
    return true;
}

std::atomic<bool> forceDisplayProperties{false};
std::atomic<bool> convertOnLoadFlag{false};
} // namespace

ktDisplayProperties::ktDisplayProperties() = default;

ktDisplayProperties::ktDisplayProperties(const ktDisplayProperties& source, ktDisplayKind kind)
{
    AssignEffective(source, kind);
}

const ktDisplayProperties* ktDisplayProperties::Holder(ktPropertyMask flag, ktDisplayKind kind) const
{
    if (mask_ & flag)
        return this;
    const ktDisplayProperties* defaults = GetDefaultDisplayProperties(kind);
    return defaults && (defaults->mask_ & flag) ? defaults : nullptr;
}

template <class T>
T ktDisplayProperties::Effective(T ktDisplayProperties::*field, ktPropertyMask flag, ktDisplayKind kind,
                                 T fallback) const
{
    const ktDisplayProperties* holder = Holder(flag, kind);
    return holder ? holder->*field : fallback;
}

// The properties that are a plain store: getter, setter and default-table setter.
#define KT_PLAIN_PROPERTY(Name, Type, field, flag, fallback)                                                 \
    Type ktDisplayProperties::Get##Name(ktDisplayKind kind) const                                              \
    {                                                                                                          \
        return Effective<Type>(&ktDisplayProperties::field, DisplayFlag::flag, kind, fallback);               \
    }                                                                                                          \
    void ktDisplayProperties::Set##Name(Type value)                                                            \
    {                                                                                                          \
        field = value;                                                                                         \
        mask_ |= DisplayFlag::flag;                                                                            \
    }

#define KT_DEFAULT_SETTER(Name, Parameter)                                                                     \
    void ktDisplayProperties::SetDefault##Name(Parameter value, ktDisplayKind kind)                           \
    {                                                                                                          \
        if (ktDisplayProperties* defaults = GetDefaultDisplayProperties(kind))                                \
            defaults->Set##Name(value);                                                                        \
    }

KT_PLAIN_PROPERTY(ArrowPlacement, int, arrowPlacement_, ArrowPlacement, 0)
KT_PLAIN_PROPERTY(ArrowheadStyle, int, arrowheadStyle_, ArrowheadStyle, 0)
KT_PLAIN_PROPERTY(Visible, bool, visible_, Visible, true)
KT_PLAIN_PROPERTY(AxisSubdivisions, int, axisSubdivisions_, AxisSubdivisions, 0)
KT_PLAIN_PROPERTY(AngleMode, int, angleMode_, AngleMode, 0)
KT_PLAIN_PROPERTY(LineEquationStyle, int, lineEquationStyle_, LineEquationStyle, 1)
KT_PLAIN_PROPERTY(Pinned, bool, pinned_, Pinned, false)
KT_PLAIN_PROPERTY(Permanent, bool, permanent_, Permanent, false)
KT_PLAIN_PROPERTY(DecimalDigits, int, decimalDigits_, DecimalDigits, 8)
KT_PLAIN_PROPERTY(HideDuringDrag, bool, hideDuringDrag_, HideDuringDrag, false)
KT_PLAIN_PROPERTY(Smartboard, bool, smartboard_, Smartboard, false)
KT_PLAIN_PROPERTY(TicCount, int, ticCount_, TicCount, 1)
KT_PLAIN_PROPERTY(HideSymbol, bool, hideSymbol_, HideSymbol, true)
KT_PLAIN_PROPERTY(ShowArrowheads, bool, showArrowheads_, ShowArrowheads, true)
KT_PLAIN_PROPERTY(AngleCongruenceStyle, int, angleCongruenceStyle_, AngleCongruenceStyle, 0)
KT_PLAIN_PROPERTY(AxisUnits, int, axisUnits_, AxisUnits, 0)
KT_PLAIN_PROPERTY(AxisLabels, bool, axisLabels_, AxisLabels, true)
KT_PLAIN_PROPERTY(PrecisionType, int, precisionType_, PrecisionType, 1)

KT_DEFAULT_SETTER(FillColour, const wxColour&)
KT_DEFAULT_SETTER(FillStyle, int)
KT_DEFAULT_SETTER(LineColour, const wxColour&)
KT_DEFAULT_SETTER(LineStyle, int)
KT_DEFAULT_SETTER(LineWidth, int)
KT_DEFAULT_SETTER(ArrowPlacement, int)
KT_DEFAULT_SETTER(ArrowheadStyle, int)
KT_DEFAULT_SETTER(PointColour, const wxColour&)
KT_DEFAULT_SETTER(PointSize, int)
KT_DEFAULT_SETTER(TextColour, const wxColour&)
KT_DEFAULT_SETTER(TextFont, const wxFont&)
KT_DEFAULT_SETTER(Visible, bool)
KT_DEFAULT_SETTER(AxisSubdivisions, int)
KT_DEFAULT_SETTER(AngleMode, int)
KT_DEFAULT_SETTER(LineEquationStyle, int)
KT_DEFAULT_SETTER(Pinned, bool)
KT_DEFAULT_SETTER(IntVarComplexity, int)
KT_DEFAULT_SETTER(DecimalDigits, int)
KT_DEFAULT_SETTER(AngleDegrees, int)
KT_DEFAULT_SETTER(Transparency, int)
KT_DEFAULT_SETTER(HideDuringDrag, bool)
KT_DEFAULT_SETTER(Smartboard, bool)
KT_DEFAULT_SETTER(TicCount, int)
KT_DEFAULT_SETTER(HideSymbol, bool)
KT_DEFAULT_SETTER(ShowArrowheads, bool)
KT_DEFAULT_SETTER(AngleCongruenceStyle, int)
KT_DEFAULT_SETTER(AxisUnits, int)
KT_DEFAULT_SETTER(AxisLabels, bool)
KT_DEFAULT_SETTER(PrecisionType, int)
KT_DEFAULT_SETTER(PlotProperties, const ktPlotProperties&)
KT_DEFAULT_SETTER(TableProperties, const ktTableProperties&)

#undef KT_PLAIN_PROPERTY
#undef KT_DEFAULT_SETTER

// ---------------------------------------------------------------------------------------
// The pen and the brush

wxColour ktDisplayProperties::GetFillColour(ktDisplayKind kind) const
{
    const ktDisplayProperties* holder = Holder(DisplayFlag::FillColour, kind);
    return holder ? holder->fillBrush_.GetColour() : White();
}

void ktDisplayProperties::SetFillColour(const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    fillBrush_.SetColour(colour);
    mask_ |= DisplayFlag::FillColour;
}

int ktDisplayProperties::GetFillStyle(ktDisplayKind kind) const
{
    const ktDisplayProperties* holder = Holder(DisplayFlag::FillStyle, kind);
    return holder ? static_cast<int>(holder->fillBrush_.GetStyle()) : wxBRUSHSTYLE_SOLID;
}

void ktDisplayProperties::SetFillStyle(int style)
{
    if (!IsBrushStyle(style))
        return;
    fillBrush_.SetStyle(static_cast<wxBrushStyle>(style));
    mask_ |= DisplayFlag::FillStyle;
}

wxColour ktDisplayProperties::GetLineColour(ktDisplayKind kind) const
{
    const ktDisplayProperties* holder = Holder(DisplayFlag::LineColour, kind);
    return holder ? holder->linePen_.GetColour() : BlackInktDisplayProperties();
}

void ktDisplayProperties::SetLineColour(const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    linePen_.SetColour(colour);
    mask_ |= DisplayFlag::LineColour;
}

int ktDisplayProperties::GetLineStyle(ktDisplayKind kind) const
{
    return Effective(&ktDisplayProperties::lineStyle_, DisplayFlag::LineStyle, kind, int{wxPENSTYLE_SOLID});
}

void ktDisplayProperties::SetLineStyle(int style)
{
    if (!IsPenStyle(style))
        return;
    lineStyle_ = style;
    if (style == wxPENSTYLE_LONG_DASH)
        SetUserDashes(linePen_, kLongDashes, 2);
    else
        linePen_.SetStyle(static_cast<wxPenStyle>(style));
    mask_ |= DisplayFlag::LineStyle;
}

int ktDisplayProperties::GetLineWidth(ktDisplayKind kind) const
{
    const ktDisplayProperties* holder = Holder(DisplayFlag::LineWidth, kind);
    return holder ? holder->linePen_.GetWidth() : 1;
}

void ktDisplayProperties::SetLineWidth(int width)
{
    if (width < 0)
        return;
    linePen_.SetWidth(width);
    mask_ |= DisplayFlag::LineWidth;
}

wxPen ktDisplayProperties::CreatePen(ktDisplayKind kind) const
{
    wxPen pen(GetLineColour(kind), GetLineWidth(kind));
    ApplyPenStyle(pen, GetLineStyle(kind));
    return pen;
}

wxBrush ktDisplayProperties::CreateBrush(ktDisplayKind kind) const
{
    const wxColour fill = GetFillColour(kind);
    const auto alpha = static_cast<unsigned char>(TransparencyToAlpha(GetTransparency(kind)));
    return wxBrush(wxColour(fill.Red(), fill.Green(), fill.Blue(), alpha),
                   static_cast<wxBrushStyle>(GetFillStyle(kind)));
}

wxPen ktDisplayProperties::CreatePointPen(ktDisplayKind kind) const
{
    return wxPen(GetPointColour(kind), 2, wxPENSTYLE_SOLID);
}

wxBrush ktDisplayProperties::CreatePointBrush(ktDisplayKind kind) const
{
    return wxBrush(GetPointColour(kind), wxBRUSHSTYLE_SOLID);
}

bool IsPenStyle(int style)
{
    return (style >= wxPENSTYLE_SOLID && style <= wxPENSTYLE_TRANSPARENT) ||
           (style >= wxPENSTYLE_FIRST_HATCH && style <= wxPENSTYLE_LAST_HATCH);
}

void ApplyPenStyle(wxPen& pen, int style)
{
    switch (style)
    {
    case wxPENSTYLE_DOT: SetUserDashes(pen, kDotDashes, 2); break;
    case wxPENSTYLE_LONG_DASH: SetUserDashes(pen, kLongDashes, 2); break;
    case wxPENSTYLE_SHORT_DASH: SetUserDashes(pen, kShortDashes, 2); break;
    case wxPENSTYLE_DOT_DASH: SetUserDashes(pen, kDotDashDashes, 4); break;
    default: pen.SetStyle(static_cast<wxPenStyle>(style)); break;
    }
}

int TransparencyToAlpha(int transparency)
{
    return (100 - transparency) * 255 / 100;
}

int AlphaToTransparency(int alpha)
{
    return static_cast<int>(100 - (alpha / 255.0) * 100);
}

// ---------------------------------------------------------------------------------------
// Points and text

wxColour ktDisplayProperties::GetPointColour(ktDisplayKind kind) const
{
    const ktDisplayProperties* holder = Holder(DisplayFlag::PointColour, kind);
    return holder ? holder->pointColour_ : BlackInktDisplayProperties();
}

void ktDisplayProperties::SetPointColour(const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    pointColour_ = colour;
    mask_ |= DisplayFlag::PointColour;
}

int ktDisplayProperties::GetPointSize(ktDisplayKind kind) const
{
    return Effective(&ktDisplayProperties::pointSize_, DisplayFlag::PointSize, kind, 1);
}

void ktDisplayProperties::SetPointSize(int size)
{
    if (size < 0)
        return;
    pointSize_ = size;
    mask_ |= DisplayFlag::PointSize;
}

wxColour ktDisplayProperties::GetTextColour(ktDisplayKind kind) const
{
    const ktDisplayProperties* holder = Holder(DisplayFlag::TextColour, kind);
    return holder ? holder->textColour_ : BlackInktDisplayProperties();
}

void ktDisplayProperties::SetTextColour(const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    textColour_ = colour;
    mask_ |= DisplayFlag::TextColour;
}

wxFont ktDisplayProperties::GetTextFont(ktDisplayKind kind) const
{
    const ktDisplayProperties* holder = Holder(DisplayFlag::TextFont, kind);
    return holder ? holder->textFont_ : DefaultDisplayFont();
}

void ktDisplayProperties::SetTextFont(const wxFont& font)
{
    if (!font.IsOk())
        return;
    textFont_ = font;
    mask_ |= DisplayFlag::TextFont;
}

// ---------------------------------------------------------------------------------------
// Visibility condition

wxString ktDisplayProperties::GetVisibleCondition(ktDisplayKind kind, int mode) const
{
    const ktDisplayProperties* holder = Holder(DisplayFlag::VisibleCondition, kind);
    if (!holder || holder->visibleCondition_.empty())
        return wxString();
    wxString degrees;
    if (mode == 1 && ConvertCondition(holder->visibleCondition_, 0, 1, degrees))
        return degrees;
    return holder->visibleCondition_;
}

bool ktDisplayProperties::SetVisibleCondition(const wxString& text, int mode)
{
    if (!text.empty())
    {
        wxString radians = text;
        if (!IsCondition(text.ToStdWstring()) || (mode != 0 && !ConvertCondition(text, mode, 0, radians)))
            return false;
        visibleCondition_ = radians;
    }
    else
    {
        visibleCondition_.clear();
    }
    mask_ |= DisplayFlag::VisibleCondition;
    return true;
}

void ShowConditionSyntaxError()
{
    NotifyUser(_("There was a syntax error with your input."), _("Input Error"), wxOK | wxCANCEL | wxICON_ERROR);
}

// ---------------------------------------------------------------------------------------
// Checked numbers

int ktDisplayProperties::GetIntVarComplexity(ktDisplayKind kind) const
{
    return Effective(&ktDisplayProperties::intVarComplexity_, DisplayFlag::IntVarComplexity, kind, 15);
}

void ktDisplayProperties::SetIntVarComplexity(int complexity)
{
    if (complexity < 2 || complexity > 100)
        return;
    intVarComplexity_ = complexity;
    mask_ |= DisplayFlag::IntVarComplexity;
}

int ktDisplayProperties::GetAngleDegrees(ktDisplayKind kind) const
{
    return Effective(&ktDisplayProperties::angleDegrees_, DisplayFlag::AngleDegrees, kind, 0);
}

void ktDisplayProperties::SetAngleDegrees(int degrees)
{
    if (degrees < -359 || degrees > 359)
        return;
    angleDegrees_ = degrees;
    mask_ |= DisplayFlag::AngleDegrees;
}

int ktDisplayProperties::GetTransparency(ktDisplayKind kind) const
{
    return Effective(&ktDisplayProperties::transparency_, DisplayFlag::Transparency, kind, 0);
}

void ktDisplayProperties::SetTransparency(int percent)
{
    if (percent < 0 || percent > 100)
        return;
    transparency_ = percent;
    mask_ |= DisplayFlag::Transparency;
}

int ktDisplayProperties::GetNumberFormat(ktDisplayKind kind) const
{
    // Digits past five bits would spill into the fixed-places bit.
    return (GetDecimalDigits(kind) & 0x1F) | (GetPrecisionType(kind) == 1 ? 0x20 : 0);
}

// ---------------------------------------------------------------------------------------
// Sub-records

ktPlotProperties ktDisplayProperties::GetPlotProperties(ktDisplayKind kind) const
{
    const ktDisplayProperties* holder = Holder(DisplayFlag::PlotProperties, kind);
    return holder ? holder->plotProperties_ : ktPlotProperties();
}

void ktDisplayProperties::SetPlotProperties(const ktPlotProperties& properties)
{
    plotProperties_ = properties;
    mask_ |= DisplayFlag::PlotProperties;
}

ktTableProperties ktDisplayProperties::GetTableProperties(ktDisplayKind kind) const
{
    const ktDisplayProperties* holder = Holder(DisplayFlag::TableProperties, kind);
    return holder ? holder->tableProperties_ : ktTableProperties();
}

void ktDisplayProperties::SetTableProperties(const ktTableProperties& properties)
{
    tableProperties_ = properties;
    mask_ |= DisplayFlag::TableProperties;
}

// ---------------------------------------------------------------------------------------
// Whole-record operations

void ktDisplayProperties::AssignEffective(const ktDisplayProperties& source, ktDisplayKind kind)
{
    SetFillColour(source.GetFillColour(kind));
    SetFillStyle(source.GetFillStyle(kind));
    SetLineColour(source.GetLineColour(kind));
    SetLineStyle(source.GetLineStyle(kind));
    SetLineWidth(source.GetLineWidth(kind));
    SetArrowPlacement(source.GetArrowPlacement(kind));
    SetArrowheadStyle(source.GetArrowheadStyle(kind));
    SetShowArrowheads(source.GetShowArrowheads(kind));
    SetPointColour(source.GetPointColour(kind));
    SetPointSize(source.GetPointSize(kind));
    SetTextColour(source.GetTextColour(kind));
    SetTextFont(source.GetTextFont(kind));
    SetVisible(source.GetVisible(kind));
    // Already checked where it was stored; copied as it is.
    visibleCondition_ = source.GetVisibleCondition(kind, 0);
    SetAxisLabels(source.GetAxisLabels(kind));
    SetAxisUnits(source.GetAxisUnits(kind));
    SetAxisSubdivisions(source.GetAxisSubdivisions(kind));
    SetAngleDegrees(source.GetAngleDegrees(kind));
    SetAngleMode(source.GetAngleMode(kind));
    SetLineEquationStyle(source.GetLineEquationStyle(kind));
    SetPinned(source.GetPinned(kind));
    SetIntVarComplexity(source.GetIntVarComplexity(kind));
    SetDecimalDigits(source.GetDecimalDigits(kind));
    SetPrecisionType(source.GetPrecisionType(kind));
    SetHideDuringDrag(source.GetHideDuringDrag(kind));
    SetSmartboard(source.GetSmartboard(kind));
    SetAngleCongruenceStyle(source.GetAngleCongruenceStyle(kind));
    SetTicCount(source.GetTicCount(kind));
    SetHideSymbol(source.GetHideSymbol(kind));
    SetTransparency(source.GetTransparency(kind));
    SetTableProperties(source.GetTableProperties(kind));
    SetPlotProperties(source.GetPlotProperties(kind));
    mask_ = GetDisplayPropertyMask(kind);
}

void ktDisplayProperties::ResetToDefaults(ktDisplayKind kind)
{
    AssignEffective(ktDisplayProperties(), kind);
}

void ktDisplayProperties::StoreAsDefaults(ktDisplayKind kind) const
{
    ktDisplayProperties* defaults = GetDefaultDisplayProperties(kind);
    if (!defaults || defaults == this)
        return;
    defaults->SetFillColour(GetFillColour(kind));
    defaults->SetFillStyle(GetFillStyle(kind));
    defaults->SetLineColour(GetLineColour(kind));
    defaults->SetLineStyle(GetLineStyle(kind));
    defaults->SetLineWidth(GetLineWidth(kind));
    defaults->SetArrowPlacement(GetArrowPlacement(kind));
    defaults->SetArrowheadStyle(GetArrowheadStyle(kind));
    defaults->SetPointColour(GetPointColour(kind));
    defaults->SetPointSize(GetPointSize(kind));
    defaults->SetTextColour(GetTextColour(kind));
    defaults->SetTextFont(GetTextFont(kind));
    defaults->SetVisible(GetVisible(kind));
    defaults->SetAxisLabels(GetAxisLabels(kind));
    defaults->SetAxisUnits(GetAxisUnits(kind));
    defaults->SetAxisSubdivisions(GetAxisSubdivisions(kind));
    defaults->SetAngleDegrees(GetAngleDegrees(kind));
    defaults->SetAngleMode(GetAngleMode(kind));
    defaults->SetLineEquationStyle(GetLineEquationStyle(kind));
    defaults->SetPinned(GetPinned(kind));
    defaults->SetIntVarComplexity(GetIntVarComplexity(kind));
    defaults->SetDecimalDigits(GetDecimalDigits(kind));
    defaults->SetTransparency(GetTransparency(kind));
    defaults->SetHideDuringDrag(GetHideDuringDrag(kind));
    defaults->SetPlotProperties(GetPlotProperties(kind));
    defaults->SetPrecisionType(GetPrecisionType(kind));
    defaults->SetTableProperties(GetTableProperties(kind));
    defaults->SetSmartboard(GetSmartboard(kind));
}

bool ktDisplayProperties::LineEquationStyleDiffers(const ktDisplayProperties& other) const
{
    return GetLineEquationStyle(DisplayKind::Calculation) != other.GetLineEquationStyle(DisplayKind::Calculation);
}

bool ktDisplayProperties::TransparencyDiffers(const ktDisplayProperties& other) const
{
    return GetTransparency(DisplayKind::Trace) != other.GetTransparency(DisplayKind::Trace);
}

// ---------------------------------------------------------------------------------------
// Applicable properties, identifiers and the force switch

ktPropertyMask GetDisplayPropertyMask(ktDisplayKind kind)
{
    using namespace DisplayFlag;
    switch (kind)
    {
    case 0: return PointGroup | VisibleCondition;
    case 1: return LineGroup | ArrowheadGroup | VisibleCondition;
    case 2: case 27: case 30: return FillGroup | LineGroup | VisibleCondition;
    case 3: case 25: case 35: return LineGroup | TextGroup;
    case 4: return LineGroup | TextGroup | LineEquationStyle;
    case 5: case 6: return TextGroup | Pinned | VisibleCondition;
    case 7: return LineGroup | Smartboard | Transparency | VisibleCondition;
    case 8: return TextGroup;
    case 9: return LineGroup | Visible | VisibleCondition;
    case 10: return LineGroup | AxisSubdivisions | VisibleCondition;
    case 11: return LineGroup | TextGroup | Visible | AxisSubdivisions | AxisGroup | VisibleCondition;
    case 12: return LineGroup | Visible;
    case 13: case 14: case 15: case 20: return LineGroup | Transparency;
    case 16: return MathGroup;
    case 17: case 24: return 0;
    case 18: case 19: case 23: case 28: case 29: case 33: return LineGroup | VisibleCondition;
    case 21: return EnvelopeGroup | VisibleCondition;
    case 22: return Pinned | AngleDegrees | Transparency | VisibleCondition;
    case 26: return LineGroup | TextGroup | VisibleCondition;
    case 31: return PlotProperties;
    case 32: return TableProperties;
    case 34: return LineGroup | TextGroup | FillGroup | PointSize | VisibleCondition;
    case 36: return FillColour | Transparency;
    default: return 0;
    }
}

wxString MakePropertyId(ktDisplayKind kind, ktPropertyMask flags)
{
    return wxString::Format("%02d.%011llx", kind, static_cast<unsigned long long>(flags & DisplayFlag::AllBits));
}

wxString MakePropertyId(ktDisplayKind kind, ktPropertyMask flags, const wxString& part)
{
    return MakePropertyId(kind, flags) + "." + part;
}

bool IsForcingDisplayProperties()
{
    return forceDisplayProperties.load(std::memory_order_relaxed);
}

void SetForceDisplayProperties(bool force)
{
    forceDisplayProperties.store(force, std::memory_order_relaxed);
}

bool IsConvertingOnLoad()
{
    return convertOnLoadFlag.load(std::memory_order_relaxed);
}

void SetConvertOnLoad(bool convert)
{
    convertOnLoadFlag.store(convert, std::memory_order_relaxed);
}
