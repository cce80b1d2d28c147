#include "document/display/ktDisplayDefaults.h"

#include "document/display/ktDisplayInfo.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktEvaluationDefaults.h"
#include "ui/toolkit/ConfigHelpers.h"

#include <wx/config.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <new>

namespace
{
ktDisplayProperties* table = nullptr;

// An empty record: its getters answer the kind's defaults (or the constants).
const ktDisplayProperties& Unstyled()
{
    static const ktDisplayProperties record;
    return record;
}

// What the evaluation reads of kind 16 while the table exists.
class DisplayEvaluationDefaults : public ktEvaluationDefaults
{
public:
    int GetIntermediateComplexity() const override { return Unstyled().GetIntVarComplexity(DisplayKind::Math); }
    bool ShowsDegrees() const override { return GetDefaultAngleMode() == 1; }
};
DisplayEvaluationDefaults evaluationDefaults;

// ---------------------------------------------------------------------------------------
// Start-up values

wxColour Rgb(unsigned char red, unsigned char green, unsigned char blue)
{
    return wxColour(red, green, blue, wxALPHA_OPAQUE);
}

void SetBaseStyle(ktDisplayProperties& record)
{
    record.SetLineColour(Rgb(0, 0, 0));
    record.SetLineStyle(wxPENSTYLE_SOLID);
    record.SetLineWidth(1);
    record.SetFillColour(Rgb(128, 255, 255));
    record.SetFillStyle(wxBRUSHSTYLE_SOLID);
    record.SetPointColour(Rgb(0, 0, 0));
    record.SetPointSize(1);
    record.SetTextColour(Rgb(0, 0, 0));
    record.SetTextFont(DefaultDisplayFont());
    record.SetVisible(true);
    record.SetVisibleCondition(wxString(), 0);
    record.SetAxisSubdivisions(0);
    record.SetAxisLabels(true);
    record.SetAxisUnits(0);
    record.SetAngleMode(1);
    record.SetPrecisionType(0);
    record.SetLineEquationStyle(0);
    record.SetPinned(false);
    record.SetIntVarComplexity(15);
    record.SetDecimalDigits(8);
    record.SetAngleDegrees(0);
    record.SetTransparency(0);
    record.SetHideDuringDrag(false);
    record.SetSmartboard(false);
    record.SetPlotProperties(ktPlotProperties());
    record.SetTableProperties(ktTableProperties());
    record.SetArrowPlacement(0);
    record.SetArrowheadStyle(0);
    record.SetTicCount(0);
    record.SetHideSymbol(false);
    record.SetShowArrowheads(false);
    record.SetAngleCongruenceStyle(0);
}

void ForKinds(std::initializer_list<ktDisplayKind> kinds, void (*apply)(ktDisplayProperties&))
{
    for (ktDisplayKind kind : kinds)
        apply(table[kind]);
}

void SetKindStyles(bool richColours)
{
    // Colours for displays of 16 bits or more, and for poorer ones.
    auto pick = [richColours](const wxColour& rich, const wxColour& poor) { return richColours ? rich : poor; };
    const wxColour blue = Rgb(0, 0, 255);
    const wxColour red = Rgb(255, 0, 0);
    const wxColour green = Rgb(0, 255, 0);
    const wxColour lightGrey = Rgb(192, 192, 192);
    using namespace DisplayKind;

    ktDisplayProperties& constraint = table[Constraint];
    constraint.SetLineColour(pick(Rgb(130, 130, 255), blue));
    constraint.SetTextColour(pick(Rgb(130, 130, 255), blue));

    ktDisplayProperties& system = table[SystemVariable];
    system.SetLineColour(pick(Rgb(192, 165, 207), green));
    system.SetLineStyle(wxPENSTYLE_DOT);
    system.SetLineWidth(1);
    system.SetTextColour(Rgb(180, 142, 196));

    ForKinds({Constraint, Annotation, Calculation}, [](ktDisplayProperties& r) { r.SetShowArrowheads(true); });

    ktDisplayProperties& kind23 = table[Defaults23];
    kind23.SetLineColour(Rgb(64, 64, 64));
    kind23.SetLineStyle(wxPENSTYLE_SOLID);
    kind23.SetLineWidth(1);
    kind23.SetTextColour(Rgb(180, 142, 196));

    for (ktDisplayKind kind : {Curve, CurveDefaults19})
    {
        table[kind].SetLineColour(red);
        table[kind].SetLineWidth(2);
    }

    ktDisplayProperties& conic0 = table[ConicType0];
    conic0.SetLineColour(blue);
    conic0.SetLineStyle(wxPENSTYLE_SOLID);
    conic0.SetLineWidth(2);
    conic0.SetFillStyle(wxBRUSHSTYLE_TRANSPARENT);
    conic0.SetTransparency(40);

    for (ktDisplayKind kind : {ConicType2, ConicType1})
    {
        table[kind].SetLineColour(blue);
        table[kind].SetLineStyle(wxPENSTYLE_SOLID);
        table[kind].SetLineWidth(2);
    }

    table[Calculation].SetLineColour(pick(Rgb(140, 140, 140), Rgb(0, 0, 0)));
    table[Calculation].SetTextColour(Rgb(0, 0, 0));

    ktDisplayProperties& line = table[Line];
    line.SetLineStyle(wxPENSTYLE_SOLID);
    line.SetLineWidth(2);
    line.SetArrowPlacement(0);
    line.SetArrowheadStyle(0);

    table[Vector].SetLineStyle(wxPENSTYLE_SOLID);
    table[Vector].SetLineWidth(2);

    table[Point].SetPointColour(blue);
    table[Point].SetPointSize(3);

    table[Polygon].SetFillStyle(wxBRUSHSTYLE_SOLID);
    table[Polygon].SetTransparency(40);

    ktDisplayProperties& circle = table[Circle];
    circle.SetLineStyle(wxPENSTYLE_SOLID);
    circle.SetLineWidth(2);
    circle.SetFillStyle(wxBRUSHSTYLE_TRANSPARENT);
    circle.SetTransparency(40);

    table[Selection].SetFillColour(Rgb(255, 128, 0));
    table[Selection].SetLineColour(Rgb(255, 128, 0));

    const wxColour secondary = pick(Rgb(176, 255, 176), green);
    table[SecondarySelection].SetFillColour(secondary);
    table[SecondarySelection].SetLineColour(secondary);

    ForKinds({Selection, SecondarySelection}, [](ktDisplayProperties& r) {
        r.SetLineStyle(wxPENSTYLE_SOLID);
        r.SetLineWidth(2);
    });

    ktDisplayProperties& major = table[MajorGrid];
    major.SetLineColour(lightGrey);
    major.SetLineStyle(wxPENSTYLE_SOLID);
    major.SetLineWidth(1);
    major.SetVisible(false);

    ktDisplayProperties& minor = table[MinorGrid];
    minor.SetLineColour(lightGrey);
    minor.SetLineStyle(wxPENSTYLE_DOT);
    minor.SetLineWidth(1);
    minor.SetAxisSubdivisions(999);

    ktDisplayProperties& axes = table[Axes];
    axes.SetLineStyle(wxPENSTYLE_SOLID);
    axes.SetLineWidth(1);
    axes.SetAxisSubdivisions(0);
    axes.SetAxisLabels(true);
    axes.SetAxisUnits(0);
    axes.SetVisible(false);

    ktDisplayProperties& page = table[PageBoundary];
    page.SetLineColour(Rgb(0, 0, 0));
    page.SetLineStyle(wxPENSTYLE_DOT);
    page.SetLineWidth(1);
    page.SetTextColour(Rgb(0, 0, 0));
    page.SetVisible(false);

    const wxColour errorColour = pick(Rgb(255, 120, 96), red);
    const struct
    {
        ktDisplayKind kind;
        wxColour colour;
    } highlights[] = {{ErrorHighlight, errorColour}, {FoundHighlight, Rgb(69, 235, 99)},
                      {SearchHighlight, Rgb(255, 252, 0)}};
    for (const auto& highlight : highlights)
    {
        ktDisplayProperties& record = table[highlight.kind];
        record.SetFillColour(highlight.colour);
        record.SetLineColour(highlight.colour);
        record.SetLineStyle(wxPENSTYLE_SOLID);
        record.SetLineWidth(2);
    }

    table[Picture].SetPinned(true);

    ForKinds({Trace, Selection, SecondarySelection, ErrorHighlight, FoundHighlight, SearchHighlight},
             [](ktDisplayProperties& r) { r.SetTransparency(40); });

    table[Constraint].SetFillStyle(wxBRUSHSTYLE_SOLID);
    table[Constraint].SetTransparency(40);

    ktDisplayProperties& mechanicsIn = table[MechanicsInput];
    const wxColour violet = Rgb(128, 0, 255);
    mechanicsIn.SetLineColour(violet);
    mechanicsIn.SetTextColour(violet);
    mechanicsIn.SetFillColour(violet);
    mechanicsIn.SetFillStyle(wxBRUSHSTYLE_SOLID);
    mechanicsIn.SetTransparency(40);
    mechanicsIn.SetPointSize(2);

    ktDisplayProperties& mechanicsOut = table[MechanicsOutput];
    mechanicsOut.SetLineColour(Rgb(255, 0, 255));
    mechanicsOut.SetTextColour(Rgb(255, 0, 255));
    mechanicsOut.SetPointSize(2);

    table[Background].SetFillColour(Rgb(255, 255, 255));
}

// ---------------------------------------------------------------------------------------
// Configuration

// An integer entry within 32 bits; false for a missing entry or one of another type.
bool ReadInt(wxConfigBase& config, const wxString& key, int& value)
{
    long stored = 0;
    if (!config.Read(key, &stored) || stored < std::numeric_limits<std::int32_t>::min() ||
        stored > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<int>(stored);
    return true;
}

bool ReadBool(wxConfigBase& config, const wxString& key, bool& value)
{
    int stored = 0;
    if (!ReadInt(config, key, stored))
        return false;
    value = stored != 0;
    return true;
}

// A font group read over a copy of the current font, taken only when complete.
bool ReadFont(wxConfigBase& config, const wxString& key, wxFont& font)
{
    wxFont read(font);
    if (!ReadFontSetting(&config, key, &read))
        return false;
    font = read;
    return true;
}

// The style and width of a line, read as a pair over their current values. A style entry
// without a width entry comes from the older layout that kept both in one value: the style in
// its low 12 bits, the width above.
void ReadLinePair(wxConfigBase& config, const wxString& styleKey, const wxString& widthKey, int& style, int& width)
{
    int storedStyle = 0;
    const bool hasStyle = ReadInt(config, styleKey, storedStyle);
    const bool hasWidth = ReadInt(config, widthKey, width);
    if (hasStyle && !hasWidth)
    {
        style = storedStyle & 0xFFF;
        width = storedStyle >> 12;
    }
    else if (hasStyle)
    {
        style = storedStyle;
    }
}

// One entry of a kind's group. Line style and width are read apart, as a pair.
struct Entry
{
    enum Type
    {
        Colour,
        Integer,
        Boolean,
        Font,
        LineStyle,
        LineWidth
    };
    const char* key;
    Type type;
    wxColour (ktDisplayProperties::*getColour)(ktDisplayKind) const = nullptr;
    void (*setColour)(const wxColour&, ktDisplayKind) = nullptr;
    int (ktDisplayProperties::*getInt)(ktDisplayKind) const = nullptr;
    void (*setInt)(int, ktDisplayKind) = nullptr;
    bool (ktDisplayProperties::*getBool)(ktDisplayKind) const = nullptr;
    void (*setBool)(bool, ktDisplayKind) = nullptr;
};

using P = ktDisplayProperties;
const Entry kEntries[] = {
    {"Fill.Color", Entry::Colour, &P::GetFillColour, &P::SetDefaultFillColour},
    {"Fill.Style", Entry::Integer, nullptr, nullptr, &P::GetFillStyle, &P::SetDefaultFillStyle},
    {"Line.Color", Entry::Colour, &P::GetLineColour, &P::SetDefaultLineColour},
    {"Line.Style", Entry::LineStyle, nullptr, nullptr, &P::GetLineStyle, &P::SetDefaultLineStyle},
    {"Line.Size", Entry::LineWidth, nullptr, nullptr, &P::GetLineWidth, &P::SetDefaultLineWidth},
    {"Arrowhead.Size", Entry::Integer, nullptr, nullptr, &P::GetArrowPlacement, &P::SetDefaultArrowPlacement},
    {"Arrowhead.Style", Entry::Integer, nullptr, nullptr, &P::GetArrowheadStyle, &P::SetDefaultArrowheadStyle},
    {"Arrowhead.Visible", Entry::Boolean, nullptr, nullptr, nullptr, nullptr, &P::GetShowArrowheads,
     &P::SetDefaultShowArrowheads},
    {"Point.Color", Entry::Colour, &P::GetPointColour, &P::SetDefaultPointColour},
    {"Point.Size", Entry::Integer, nullptr, nullptr, &P::GetPointSize, &P::SetDefaultPointSize},
    {"Text.Color", Entry::Colour, &P::GetTextColour, &P::SetDefaultTextColour},
    {"Text.Font", Entry::Font},
    {"Visible", Entry::Boolean, nullptr, nullptr, nullptr, nullptr, &P::GetVisible, &P::SetDefaultVisible},
    {"Subdivisions", Entry::Integer, nullptr, nullptr, &P::GetAxisSubdivisions, &P::SetDefaultAxisSubdivisions},
    {"Angle.Mode", Entry::Integer, nullptr, nullptr, &P::GetAngleMode, &P::SetDefaultAngleMode},
    {"LineEquation.Style", Entry::Integer, nullptr, nullptr, &P::GetLineEquationStyle,
     &P::SetDefaultLineEquationStyle},
    {"Pinned", Entry::Boolean, nullptr, nullptr, nullptr, nullptr, &P::GetPinned, &P::SetDefaultPinned},
    {"IntVarComplexity", Entry::Integer, nullptr, nullptr, &P::GetIntVarComplexity, &P::SetDefaultIntVarComplexity},
    {"PrecisionType", Entry::Integer, nullptr, nullptr, &P::GetPrecisionType, &P::SetDefaultPrecisionType},
    {"DecimalDigits", Entry::Integer, nullptr, nullptr, &P::GetDecimalDigits, &P::SetDefaultDecimalDigits},
    {"AngleDegrees", Entry::Integer, nullptr, nullptr, &P::GetAngleDegrees, &P::SetDefaultAngleDegrees},
    {"Transparency", Entry::Integer, nullptr, nullptr, &P::GetTransparency, &P::SetDefaultTransparency},
    {"HideDuringDrag", Entry::Boolean, nullptr, nullptr, nullptr, nullptr, &P::GetHideDuringDrag,
     &P::SetDefaultHideDuringDrag},
    {"SmartBoardMode", Entry::Boolean, nullptr, nullptr, nullptr, nullptr, &P::GetSmartboard,
     &P::SetDefaultSmartboard},
    {"TicCount", Entry::Integer, nullptr, nullptr, &P::GetTicCount, &P::SetDefaultTicCount},
    {"HideSymbol", Entry::Boolean, nullptr, nullptr, nullptr, nullptr, &P::GetHideSymbol, &P::SetDefaultHideSymbol},
    {"AngleCongruenceStyle", Entry::Integer, nullptr, nullptr, &P::GetAngleCongruenceStyle,
     &P::SetDefaultAngleCongruenceStyle},
    {"AxisLabels", Entry::Boolean, nullptr, nullptr, nullptr, nullptr, &P::GetAxisLabels, &P::SetDefaultAxisLabels},
};

const wxString kPlot = "PlotDisplayProperties";
const wxString kTable = "TableDisplayProperties";

// Selects the kind's group while it lives, so that every key is relative to it: the
// configuration then changes its path once per kind rather than twice per entry.
class KindGroup
{
public:
    KindGroup(wxConfigBase& config, ktDisplayKind kind) : config_(config), previous_(config.GetPath())
    {
        config_.SetPath(wxString::Format("/DP_%02d", kind));
    }
    KindGroup(const KindGroup&) = delete;
    KindGroup& operator=(const KindGroup&) = delete;
    ~KindGroup() { config_.SetPath(previous_); }

private:
    wxConfigBase& config_;
    wxString previous_;
};

wxString LayerKey(int layer, const char* suffix)
{
    return wxString::Format("%s.%02d%s", kPlot, layer, suffix);
}

void SaveKind(wxConfigBase& config, ktDisplayKind kind)
{
    const ktDisplayProperties& record = table[kind];
    const KindGroup group(config, kind);
    for (const Entry& entry : kEntries)
    {
        const wxString key = entry.key;
        switch (entry.type)
        {
        case Entry::Colour: WriteColourSetting(&config, key, (record.*entry.getColour)(kind)); break;
        case Entry::Font: WriteFontSetting(&config, key, record.GetTextFont(kind)); break;
        case Entry::Boolean: config.Write(key, (record.*entry.getBool)(kind)); break;
        default: config.Write(key, static_cast<long>((record.*entry.getInt)(kind))); break;
        }
    }

    const ktPlotProperties plot = record.GetPlotProperties(kind);
    WriteColourSetting(&config, kPlot + "Text.Color", plot.axesTextColour);
    WriteFontSetting(&config, kPlot + "Text.Font", plot.axesFont);
    WriteColourSetting(&config, kPlot + "Line.Color", plot.axesColour);
    config.Write(kPlot + "Line.Style", static_cast<long>(plot.axesStyle));
    config.Write(kPlot + "Line.Size", static_cast<long>(plot.axesWidth));
    for (int layer = 0; layer < ktPlotProperties::kLayerCount; ++layer)
    {
        config.Write(LayerKey(layer, ".Style"), static_cast<long>(plot.GetLayerLineStyle(layer)));
        WriteColourSetting(&config, LayerKey(layer, ".Color"), plot.GetLayerColour(layer));
        config.Write(LayerKey(layer, ".Size"), static_cast<long>(plot.GetLayerLineThickness(layer)));
    }

    const ktTableProperties tableStyle = record.GetTableProperties(kind);
    WriteColourSetting(&config, kTable + "Text.Color", tableStyle.textColour);
    WriteFontSetting(&config, kTable + "Text.Font", tableStyle.font);
    config.Write(kTable + ".Horz", static_cast<long>(tableStyle.horizontalAlignment));
    config.Write(kTable + ".Vert", static_cast<long>(tableStyle.verticalAlignment));
    config.Write(kTable + ".ShowLabel", static_cast<long>(tableStyle.showLabels ? 1 : 0));
}

ktPlotProperties LoadPlot(wxConfigBase& config)
{
    ktPlotProperties plot;
    wxColour colour;
    if (ReadColourSetting(&config, kPlot + "Text.Color", &colour))
        plot.axesTextColour = colour;
    ReadFont(config, kPlot + "Text.Font", plot.axesFont);
    if (ReadColourSetting(&config, kPlot + "Line.Color", &colour))
        plot.axesColour = colour;
    int value = 0;
    if (ReadInt(config, kPlot + "Line.Style", value) && IsPenStyle(value))
        plot.axesStyle = value;
    if (ReadInt(config, kPlot + "Line.Size", value) && value >= 0)
        plot.axesWidth = value;
    for (int layer = 0; layer < ktPlotProperties::kLayerCount; ++layer)
    {
        wxColour layerColour;
        if (!ReadColourSetting(&config, LayerKey(layer, ".Color"), &layerColour))
            continue;
        int style = plot.GetLayerLineStyle(layer);
        int width = plot.GetLayerLineThickness(layer);
        ReadLinePair(config, LayerKey(layer, ".Style"), LayerKey(layer, ".Size"), style, width);
        if (!IsPenStyle(style))
            style = plot.GetLayerLineStyle(layer);
        if (width < 0)
            width = plot.GetLayerLineThickness(layer);
        plot.SetLayerColour(layer, layerColour, width, style);
    }
    return plot;
}

void LoadKind(wxConfigBase& config, ktDisplayKind kind)
{
    ktDisplayProperties& record = table[kind];
    const KindGroup group(config, kind);
    for (const Entry& entry : kEntries)
    {
        const wxString key = entry.key;
        switch (entry.type)
        {
        case Entry::Colour:
        {
            wxColour colour;
            if (ReadColourSetting(&config, key, &colour))
                entry.setColour(colour, kind);
            break;
        }
        case Entry::Font:
        {
            wxFont font = record.GetTextFont(kind);
            if (ReadFont(config, key, font))
                ktDisplayProperties::SetDefaultTextFont(font, kind);
            break;
        }
        case Entry::Integer:
        {
            int value = 0;
            if (ReadInt(config, key, value))
                entry.setInt(value, kind);
            break;
        }
        case Entry::Boolean:
        {
            bool value = false;
            if (ReadBool(config, key, value))
                entry.setBool(value, kind);
            break;
        }
        case Entry::LineStyle:
        {
            int style = record.GetLineStyle(kind);
            int width = record.GetLineWidth(kind);
            ReadLinePair(config, "Line.Style", "Line.Size", style, width);
            ktDisplayProperties::SetDefaultLineStyle(style, kind);
            ktDisplayProperties::SetDefaultLineWidth(width, kind);
            break;
        }
        case Entry::LineWidth: break; // read with the style
        }
    }

    ktDisplayProperties::SetDefaultPlotProperties(LoadPlot(config), kind);

    ktTableProperties tableStyle = record.GetTableProperties(kind);
    wxColour colour;
    if (ReadColourSetting(&config, kTable + "Text.Color", &colour))
        tableStyle.textColour = colour;
    ReadFont(config, kTable + "Text.Font", tableStyle.font);
    ReadInt(config, kTable + ".Horz", tableStyle.horizontalAlignment);
    ReadInt(config, kTable + ".Vert", tableStyle.verticalAlignment);
    ReadBool(config, kTable + ".ShowLabel", tableStyle.showLabels);
    ktDisplayProperties::SetDefaultTableProperties(tableStyle, kind);
}
} // namespace

ktDisplayProperties* GetDefaultDisplayProperties(ktDisplayKind kind)
{
    if (!table || kind < 0 || kind >= kDisplayKindCount)
        return nullptr;
    return &table[kind];
}

void AllocateDefaultDisplayProperties()
{
    if (table)
        return;
    table = new (std::nothrow) ktDisplayProperties[kDisplayKindCount];
    if (table)
        RegisterEvaluationDefaults(&evaluationDefaults);
}

void InitDefaultDisplayProperties()
{
    AllocateDefaultDisplayProperties();
    if (!table)
        return;
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        SetBaseStyle(table[kind]);
    SetKindStyles(GetDisplayDepth() >= 16);
}

void LoadDefaultDisplayProperties()
{
    AllocateDefaultDisplayProperties();
    wxConfigBase* config = GetConfig(true);
    if (!table || !config)
        return;
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        LoadKind(*config, kind);
}

void SaveDefaultDisplayProperties()
{
    wxConfigBase* config = GetConfig(true);
    if (!table || !config)
        return;
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        SaveKind(*config, kind);
}

void StoreDefaultDisplayProperties()
{
    SaveDefaultDisplayProperties();
    if (wxConfigBase* config = GetConfig(false); config && table)
        config->Flush();
}

void FreeDefaultDisplayProperties()
{
    if (table)
        RegisterEvaluationDefaults(nullptr);
    delete[] table;
    table = nullptr;
}

int GetDefaultAngleMode()
{
    return Unstyled().GetAngleMode(DisplayKind::Math);
}

void SetDefaultAngleMode(int mode)
{
    ktDisplayProperties::SetDefaultAngleMode(mode, DisplayKind::Math);
}
