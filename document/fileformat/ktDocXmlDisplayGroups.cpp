// The display-property groups: their ten reading handlers and their writer.

#include "document/fileformat/ktDocXmlDisplayGroups.h"

#include "document/display/ktDisplayProperties.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/ktDocXmlPlotTableElements.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktItem.h"
#include "document/model/ktDoc.h"

#include <wx/font.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace file_ktDocXmlDisplayGroups
{
// The older packed line style kept the width above the low 12 bits.
constexpr int kPackedStyleBase = 4096;
// ... and its style as an offset from the solid pen when it is not a pen code itself.
constexpr int kSolidPenStyle = 100;

// What a group handler reads into: the record it starts from and whether an item takes it.
class GroupHandler : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) final
    {
        if (!GetDocument())
            return;
        const std::shared_ptr<ktItem> item = reader->GetCurrentItem().lock();
        ktDisplayProperties record = item ? item->GetDisplayProperties() : reader->GetDisplayProperties();
        Apply(attributes, record);
        reader->SetDisplayProperties(record);
        if (item && ReachesItem())
        {
            item->SetDisplayProperties(record);
            AfterItem(item);
        }
    }

protected:
    virtual void Apply(wxStringToStringHashMap& attributes, ktDisplayProperties& record) = 0;
    virtual bool ReachesItem() const { return true; }
    virtual void AfterItem(const std::shared_ptr<ktItem>&) {}

    // An attribute counts only when present and not empty.
    static const wxString* Present(wxStringToStringHashMap& attributes, const char* name)
    {
        const auto found = attributes.find(name);
        return found == attributes.end() || found->second.empty() ? nullptr : &found->second;
    }
    static std::optional<int> Integer(wxStringToStringHashMap& attributes, const char* name)
    {
        const wxString* text = Present(attributes, name);
        return text ? ReadInt(*text) : std::nullopt;
    }
    static std::optional<bool> Flag(wxStringToStringHashMap& attributes, const char* name)
    {
        const wxString* text = Present(attributes, name);
        return text ? std::optional<bool>(ParseBool(*text)) : std::nullopt;
    }
    static std::optional<wxColour> Colour(wxStringToStringHashMap& attributes, const char* name)
    {
        const wxString* text = Present(attributes, name);
        wxColour colour;
        if (!text || !ParseColour(*text, colour))
            return std::nullopt;
        return colour;
    }
    // The index of the text among the words, or none.
    static std::optional<int> Word(wxStringToStringHashMap& attributes, const char* name,
                                   std::initializer_list<const char*> words)
    {
        const wxString* text = Present(attributes, name);
        if (!text)
            return std::nullopt;
        int index = 0;
        for (const char* word : words)
        {
            if (*text == word)
                return index;
            ++index;
        }
        return std::nullopt;
    }
};

int CappedWidth(int width)
{
    return std::clamp(width, 1, kMaxLineWidth);
}

// A packed style's own style: a pen code as it is, a small code as an offset from the solid pen.
std::optional<int> PackedStyle(int style)
{
    if (IsPenStyle(style))
        return style;
    if (IsPenStyle(kSolidPenStyle + style))
        return kSolidPenStyle + style;
    return std::nullopt;
}

int FileWeight(const wxFont& font)
{
    constexpr int kFileNormal = 90;
    constexpr int kFileLight = 91;
    constexpr int kFileBold = 92;
    const int weight = font.GetNumericWeight();
    if (weight <= wxFONTWEIGHT_LIGHT)
        return kFileLight;
    if (weight >= wxFONTWEIGHT_SEMIBOLD)
        return kFileBold;
    return kFileNormal;
}

void WriteFlag(wxXmlOutputStream& stream, const wxString& name, bool value)
{
    stream.WriteAttribute(name, static_cast<std::int32_t>(value ? 1 : 0));
}

void WriteInteger(wxXmlOutputStream& stream, const wxString& name, int value)
{
    stream.WriteAttribute(name, static_cast<std::int32_t>(value));
}
} // namespace file_ktDocXmlDisplayGroups

using file_ktDocXmlDisplayGroups::GroupHandler;

class DXH_FillProperties : public GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    void Apply(wxStringToStringHashMap& attributes, ktDisplayProperties& record) override
    {
        if (auto colour = Colour(attributes, "color"))
            record.SetFillColour(*colour);
        if (auto style = Integer(attributes, "style"))
            record.SetFillStyle(*style);
    }
};

class DXH_LineProperties : public GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    void Apply(wxStringToStringHashMap& attributes, ktDisplayProperties& record) override
    {
        using namespace file_ktDocXmlDisplayGroups;
        if (auto colour = Colour(attributes, "color"))
            record.SetLineColour(*colour);
        if (auto style = Integer(attributes, "style"); style && *style >= 0)
        {
            if (*style < kPackedStyleBase)
                record.SetLineStyle(*style);
            else
            {
                if (auto own = PackedStyle(*style % kPackedStyleBase))
                    record.SetLineStyle(*own);
                record.SetLineWidth(CappedWidth(*style / kPackedStyleBase));
            }
        }
        // Read after the style, so that it wins over a packed width.
        if (auto width = Integer(attributes, "width"))
            record.SetLineWidth(CappedWidth(*width));
    }
};

class DXH_ArrowProperties : public GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    void Apply(wxStringToStringHashMap& attributes, ktDisplayProperties& record) override
    {
        if (auto placement = Integer(attributes, "arrow_placement"))
            record.SetArrowPlacement(*placement);
        if (auto show = Flag(attributes, "show_arrowheads"))
            record.SetShowArrowheads(*show);
    }
};

class DXH_PointProperties : public GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    void Apply(wxStringToStringHashMap& attributes, ktDisplayProperties& record) override
    {
        if (auto colour = Colour(attributes, "color"))
            record.SetPointColour(*colour);
        if (auto size = Integer(attributes, "size"))
            record.SetPointSize(*size);
    }
};

class DXH_TextProperties : public GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    void Apply(wxStringToStringHashMap& attributes, ktDisplayProperties& record) override
    {
        if (auto colour = Colour(attributes, "color"))
            record.SetTextColour(*colour);
        if (Present(attributes, "size"))
            record.SetTextFont(ParseFont(attributes["size"], attributes["family"], attributes["style"],
                                         attributes["weight"], attributes["underline"], attributes["name"]));
    }
};

class DXH_VisibleProperties : public GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    void Apply(wxStringToStringHashMap& attributes, ktDisplayProperties& record) override
    {
        if (auto visible = Flag(attributes, "visible"))
            record.SetVisible(*visible);
        // A condition that does not parse is refused by the setter and leaves the record.
        if (const wxString* condition = Present(attributes, "visibility_condition"))
            record.SetVisibleCondition(*condition, 0);
    }
    void AfterItem(const std::shared_ptr<ktItem>& item) override { GetDocument()->UpdateVisibilityCondition(item); }
};

class DXH_MiscProperties : public GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    void Apply(wxStringToStringHashMap& attributes, ktDisplayProperties& record) override
    {
        if (auto style = Word(attributes, "line_eq_style", {"homogeneous", "slope_intercept"}))
            record.SetLineEquationStyle(*style);
        if (auto pinned = Flag(attributes, "pinned"))
            record.SetPinned(*pinned);
        if (auto permanent = Flag(attributes, "permanent"))
            record.SetPermanent(*permanent);
        if (auto degrees = Integer(attributes, "angle_degrees"))
            record.SetAngleDegrees(*degrees);
        if (auto transparency = Integer(attributes, "transparency"))
            record.SetTransparency(*transparency);
        if (auto smartboard = Flag(attributes, "smartboard"))
            record.SetSmartboard(*smartboard);
        if (auto count = Integer(attributes, "tic_count"))
            record.SetTicCount(*count);
        if (auto hide = Flag(attributes, "hide_symbol"))
            record.SetHideSymbol(*hide);
        if (auto style = Integer(attributes, "angle_congruence_style"))
            record.SetAngleCongruenceStyle(*style);
    }
};

class DXH_EnvelopeProperties : public GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    void Apply(wxStringToStringHashMap& attributes, ktDisplayProperties& record) override
    {
        if (auto transparency = Integer(attributes, "transparency"))
            record.SetTransparency(*transparency);
        if (auto hide = Flag(attributes, "hide_during_drag"))
            record.SetHideDuringDrag(*hide);
    }
};

class DXH_MathProperties : public GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    void Apply(wxStringToStringHashMap& attributes, ktDisplayProperties& record) override
    {
        if (auto mode = Word(attributes, "angle_mode", {"radians", "degrees"}))
            record.SetAngleMode(*mode);
        if (auto type = Word(attributes, "precision_type", {"significant_figures", "decimal_places"}))
            record.SetPrecisionType(*type);
        if (auto complexity = Integer(attributes, "iv_complexity"))
            record.SetIntVarComplexity(*complexity);
        if (auto digits = Integer(attributes, "decimal_digits"))
            record.SetDecimalDigits(*digits);
    }
    bool ReachesItem() const override { return false; }
};

class DXH_AxisProperties : public GroupHandler
{
public:
    using GroupHandler::GroupHandler;

protected:
    void Apply(wxStringToStringHashMap& attributes, ktDisplayProperties& record) override
    {
        if (auto units = Word(attributes, "units", {"decimal", "degrees", "radians", "radians3"}))
            record.SetAxisUnits(*units);
        if (auto subdivisions = Integer(attributes, "subdivisions"))
            record.SetAxisSubdivisions(*subdivisions);
        if (auto labels = Integer(attributes, "labels"))
            record.SetAxisLabels(*labels != 0);
    }
};

void RegisterDisplayPropertyElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("fill_properties", std::make_shared<DXH_FillProperties>(&reader));
    reader.RegisterHandler("line_properties", std::make_shared<DXH_LineProperties>(&reader));
    reader.RegisterHandler("arrow_properties", std::make_shared<DXH_ArrowProperties>(&reader));
    reader.RegisterHandler("point_properties", std::make_shared<DXH_PointProperties>(&reader));
    reader.RegisterHandler("text_properties", std::make_shared<DXH_TextProperties>(&reader));
    reader.RegisterHandler("visible_properties", std::make_shared<DXH_VisibleProperties>(&reader));
    reader.RegisterHandler("misc_properties", std::make_shared<DXH_MiscProperties>(&reader));
    reader.RegisterHandler("envelope_properties", std::make_shared<DXH_EnvelopeProperties>(&reader));
    reader.RegisterHandler("math_properties", std::make_shared<DXH_MathProperties>(&reader));
    reader.RegisterHandler("axis_properties", std::make_shared<DXH_AxisProperties>(&reader));
}

// --- writing ---

bool IsGroupWritten(const ktDisplayProperties& properties, ktDisplayKind kind, ktPropertyMask flags)
{
    if (IsForcingDisplayProperties())
        return (GetDisplayPropertyMask(kind) & flags) != 0;
    return properties.IsSet(flags);
}

void WriteColourAttribute(wxXmlOutputStream& stream, const wxString& name, const wxColour& colour)
{
    const unsigned rgb = (static_cast<unsigned>(colour.Red()) << 16) | (static_cast<unsigned>(colour.Green()) << 8) |
                         static_cast<unsigned>(colour.Blue());
    stream.WriteAttribute(name, wxString::Format("%06x", rgb));
}

void WriteFontAttributes(wxXmlOutputStream& stream, const wxString& prefix, const wxFont& font)
{
    using namespace file_ktDocXmlDisplayGroups;
    WriteInteger(stream, prefix + "size", font.IsOk() ? font.GetPointSize() : 0);
    WriteInteger(stream, prefix + "family", font.IsOk() ? static_cast<int>(font.GetFamily()) : wxFONTFAMILY_DEFAULT);
    WriteInteger(stream, prefix + "style", font.IsOk() ? static_cast<int>(font.GetStyle()) : wxFONTSTYLE_NORMAL);
    WriteInteger(stream, prefix + "weight", font.IsOk() ? FileWeight(font) : 90);
    WriteFlag(stream, prefix + "underline", font.IsOk() && font.GetUnderlined());
    stream.WriteAttribute(prefix + "name", font.IsOk() ? font.GetFaceName() : wxString());
}

void WriteDisplayPropertyGroups(wxXmlOutputStream& stream, const ktDisplayProperties& properties,
                                ktDisplayKind kind)
{
    using namespace file_ktDocXmlDisplayGroups;
    namespace F = DisplayFlag;
    if (!IsForcingDisplayProperties() && !properties.IsSet(F::AllRecordFlags))
        return;
    const auto counts = [&](ktPropertyMask flags, ktDisplayKind asKind) {
        return IsGroupWritten(properties, asKind, flags);
    };
    const auto count = [&](ktPropertyMask flags) { return counts(flags, kind); };

    if (count(F::FillGroup))
    {
        stream.StartElement("fill_properties");
        if (count(F::FillColour))
            WriteColourAttribute(stream, "color", properties.GetFillColour(kind));
        if (count(F::FillStyle))
            WriteInteger(stream, "style", properties.GetFillStyle(kind));
        stream.EndElement();
    }
    if (count(F::LineGroup))
    {
        stream.StartElement("line_properties");
        if (count(F::LineColour))
            WriteColourAttribute(stream, "color", properties.GetLineColour(kind));
        if (count(F::LineStyle))
            WriteInteger(stream, "style", properties.GetLineStyle(kind));
        if (count(F::LineWidth))
            WriteInteger(stream, "width", properties.GetLineWidth(kind));
        stream.EndElement();
    }
    if (count(F::ArrowGroup))
    {
        stream.StartElement("arrow_properties");
        if (count(F::ArrowPlacement))
            WriteInteger(stream, "arrow_placement", properties.GetArrowPlacement(kind));
        if (count(F::ShowArrowheads))
            WriteFlag(stream, "show_arrowheads", properties.GetShowArrowheads(kind));
        stream.EndElement();
    }
    if (count(F::PointGroup))
    {
        stream.StartElement("point_properties");
        if (count(F::PointColour))
            WriteColourAttribute(stream, "color", properties.GetPointColour(kind));
        if (count(F::PointSize))
            WriteInteger(stream, "size", properties.GetPointSize(kind));
        stream.EndElement();
    }
    if (count(F::TextGroup))
    {
        stream.StartElement("text_properties");
        if (count(F::TextColour))
            WriteColourAttribute(stream, "color", properties.GetTextColour(kind));
        if (count(F::TextFont))
            WriteFontAttributes(stream, wxString(), properties.GetTextFont(kind));
        stream.EndElement();
    }
    const wxString condition = properties.GetVisibleCondition(kind, 0);
    const bool conditionCounts = count(F::VisibleCondition) && !condition.empty();
    if (count(F::Visible) || conditionCounts)
    {
        stream.StartElement("visible_properties");
        if (count(F::Visible))
            WriteFlag(stream, "visible", properties.GetVisible(kind));
        if (conditionCounts)
            stream.WriteAttribute("visibility_condition", condition);
        stream.EndElement();
    }
    if (count(F::MiscGroup))
    {
        stream.StartElement("misc_properties");
        if (count(F::LineEquationStyle))
        {
            const int style = properties.GetLineEquationStyle(kind);
            if (style == 0 || style == 1)
                stream.WriteAttribute("line_eq_style", style == 0 ? "homogeneous" : "slope_intercept");
        }
        if (count(F::Pinned))
            WriteFlag(stream, "pinned", properties.GetPinned(kind));
        if (count(F::Permanent))
            WriteFlag(stream, "permanent", properties.GetPermanent(kind));
        if (count(F::AngleDegrees))
            WriteInteger(stream, "angle_degrees", properties.GetAngleDegrees(kind));
        if (count(F::Transparency))
            WriteInteger(stream, "transparency", properties.GetTransparency(kind));
        if (count(F::Smartboard))
            WriteFlag(stream, "smartboard", properties.GetSmartboard(kind));
        if (count(F::TicCount))
            WriteInteger(stream, "tic_count", properties.GetTicCount(kind));
        if (count(F::HideSymbol))
            WriteFlag(stream, "hide_symbol", properties.GetHideSymbol(kind));
        if (count(F::AngleCongruenceStyle))
            WriteInteger(stream, "angle_congruence_style", properties.GetAngleCongruenceStyle(kind));
        stream.EndElement();
    }
    if (count(F::EnvelopeGroup))
    {
        stream.StartElement("envelope_properties");
        if (count(F::Transparency))
            WriteInteger(stream, "transparency", properties.GetTransparency(kind));
        if (count(F::HideDuringDrag))
            WriteFlag(stream, "hide_during_drag", properties.GetHideDuringDrag(kind));
        stream.EndElement();
    }
    // The number format is the numeric defaults' kind's, whatever the item's.
    const bool angleMode = count(F::AngleMode);
    const bool complexity = count(F::IntVarComplexity);
    const bool precision = counts(F::PrecisionType, DisplayKind::Math);
    const bool digits = counts(F::DecimalDigits, DisplayKind::Math);
    if (angleMode || complexity || precision || digits)
    {
        stream.StartElement("math_properties");
        if (angleMode)
        {
            const int mode = properties.GetAngleMode(kind);
            if (mode == 0 || mode == 1)
                stream.WriteAttribute("angle_mode", mode == 0 ? "radians" : "degrees");
        }
        if (precision)
        {
            const int type = properties.GetPrecisionType(DisplayKind::Math);
            if (type == 0 || type == 1)
                stream.WriteAttribute("precision_type", type == 0 ? "significant_figures" : "decimal_places");
        }
        if (complexity)
            WriteInteger(stream, "iv_complexity", properties.GetIntVarComplexity(kind));
        if (digits)
            WriteInteger(stream, "decimal_digits", properties.GetDecimalDigits(DisplayKind::Math));
        stream.EndElement();
    }
    WritePlotAndTableGroups(stream, properties, kind);
}

void WriteAxisPropertyGroup(wxXmlOutputStream& stream, const ktDisplayProperties& properties, ktDisplayKind kind)
{
    using namespace file_ktDocXmlDisplayGroups;
    namespace F = DisplayFlag;
    if (!IsForcingDisplayProperties() && !properties.IsSet(F::AllRecordFlags))
        return;
    const bool units = IsGroupWritten(properties, kind, F::AxisUnits);
    const bool labels = IsGroupWritten(properties, kind, F::AxisLabels);
    const bool subdivisions = properties.IsSet(F::AxisSubdivisions);
    if (!units && !labels && !subdivisions)
        return;
    stream.StartElement("axis_properties");
    if (units)
    {
        static const char* const kWords[] = {"decimal", "degrees", "radians", "radians3"};
        const int code = properties.GetAxisUnits(kind);
        if (code >= 0 && code < static_cast<int>(std::size(kWords)))
            stream.WriteAttribute("units", kWords[code]);
    }
    if (subdivisions)
        WriteInteger(stream, "subdivisions", properties.GetAxisSubdivisions(kind));
    if (labels)
        WriteInteger(stream, "labels", properties.GetAxisLabels(kind) ? 1 : 0);
    stream.EndElement();
}

void WriteAttachMode(wxXmlOutputStream& stream, int mode)
{
    if (mode == 0)
        stream.WriteAttribute("attach_mode", "constant_distance");
    else if (mode == 1)
        stream.WriteAttribute("attach_mode", "constant_clearance");
}
