// The plot and table elements: their writing and their reading.

#include "document/fileformat/ktDocXmlPlotTableElements.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktValue.h"
#include "document/fileformat/ktDocXmlDisplayGroups.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktItem.h"
#include "document/items/ktResizeableBox.h"
#include "document/items/ktVisualOutputData.h"
#include "document/model/ktDoc.h"
#include "document/model/ktVariable.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/SymVector.h"
#include "ui/toolkit/RealGeometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace file_ktDocXmlPlotTableElements
{
using Handler = ktDocXmlParser::ktDocXmlHandler;

// The keys under which the enclosing elements collect their children's values.
constexpr const char* kLayerKey = "plot_layer";
constexpr const char* kColumnKey = "table_column";
constexpr const char* kLayerPropertiesElement = "plot_layer_properties";

// A column width or row height beyond this is not a size anyone chose.
constexpr int kMaxCellSize = 100000;

// What the handlers of one reader share from a box element's start to its end: the element's
// own output data, and whether a box element is open (its groups then reach the box or, when
// it built nothing, nothing; outside one, with no item current, they fill the record being
// read, as inside "settings").
struct BoxReading
{
    std::shared_ptr<ktPlotData> plot;
    std::shared_ptr<ktTableData> table;
    bool open = false;
    // The boxes whose variable was not the document's yet, and whether the read's finishing
    // step that settles them is there.
    std::vector<std::weak_ptr<ktItem>> unsettled;
    bool settling = false;
};

// An attribute counts only when present and not empty.
const wxString* Present(wxStringToStringHashMap& attributes, const char* name)
{
    const auto found = attributes.find(name);
    return found == attributes.end() || found->second.empty() ? nullptr : &found->second;
}

std::optional<double> Real(wxStringToStringHashMap& attributes, const char* name)
{
    return Handler::ReadReal(AttributeText(attributes, name));
}

std::optional<int> Integer(wxStringToStringHashMap& attributes, const char* name)
{
    return Handler::ReadInt(AttributeText(attributes, name));
}

void ReadColour(wxStringToStringHashMap& attributes, const char* name, wxColour& colour)
{
    if (const wxString* text = Present(attributes, name))
        Handler::ParseColour(*text, colour);
}

// The six font attributes behind the prefix, read only when the size is there.
std::optional<wxFont> ReadFont(wxStringToStringHashMap& attributes, const wxString& prefix)
{
    const auto text = [&](const char* name) { return AttributeText(attributes, (prefix + name).utf8_str().data()); };
    if (text("size").empty())
        return std::nullopt;
    return Handler::ParseFont(text("size"), text("family"), text("style"), text("weight"), text("underline"),
                              text("name"));
}

// The box's rectangle; what does not read stays 0.
wxRealRect ReadRectangle(wxStringToStringHashMap& attributes)
{
    s_point corner(0.0, 0.0);
    Handler::ParsePoint(AttributeText(attributes, "x"), AttributeText(attributes, "y"), corner);
    return wxRealRect(corner.x.value, corner.y.value, Real(attributes, "width").value_or(0.0),
                      Real(attributes, "height").value_or(0.0));
}

// The document's variable of that name, as a copy; none for a name the document lacks.
std::shared_ptr<const ktVariable> FindVariable(ktDoc& document, const wxString& name)
{
    if (name.empty())
        return nullptr;
    auto variable = std::make_shared<ktVariable>();
    if (!document.GetVariableContainer().GetVariable(name.ToStdWstring(), *variable))
        return nullptr;
    return variable;
}

// The box's data, whichever the box.
ktVisualOutputData* DataOf(ktItem& item)
{
    if (auto* plot = dynamic_cast<ktPlotBox*>(&item))
        return plot->GetPlot().get();
    if (auto* table = dynamic_cast<ktTableBox*>(&item))
        return table->GetVisualOutputData().get();
    return nullptr;
}

// Once the variables section is in: each unsettled box takes its variable, and a box whose
// variable the document still lacks goes, as if it had never been built.
void SettleVariables(ktDoc& document, BoxReading& box)
{
    bool refreshed = false;
    for (const std::weak_ptr<ktItem>& handle : box.unsettled)
    {
        const std::shared_ptr<ktItem> item = handle.lock();
        ktVisualOutputData* data = item ? DataOf(*item) : nullptr;
        if (!data)
            continue;
        const wxString name(data->GetVariableName().AsString());
        std::shared_ptr<const ktVariable> variable = FindVariable(document, name);
        if (!variable && !refreshed)
        {
            document.GetVariableContainer().Refresh();
            refreshed = true;
            variable = FindVariable(document, name);
        }
        if (variable)
            data->SetVariable(variable, variable->name);
        else
            document.RemoveItem(handle);
    }
    box.unsettled.clear();
    box.settling = false;
}

// A measurement's result of the name, else an expression's; a name the paste changed is
// looked for under its new name.
bool FindNamedResult(ktDoc& document, const ktDocXmlParser& reader, const wxString& written, ktResult& result)
{
    const wxString name = reader.GetPastedResultName(written);
    return document.FindMeasurementResult(name, result) || document.FindExpressionResult(name, result);
}

// A table cell computes in the engine's own variables: a scalar is rewritten through the
// engine, a vector or point becomes the vector of its two rewritten coordinates.
void Consolidate(ktResult& result, Corvane& engine)
{
    const SymExpression form = result.currentValue.GetExpression(0);
    if (form.IsEmpty())
        return;
    const int kind = form.Object()->Kind();
    if (kind == SymKind::Scalar)
    {
        const SymScalar* scalar = ScalarIn(form);
        if (!scalar)
            return;
        SymScalar consolidated = *scalar;
        engine.ConsolidateVariables(consolidated);
        result.currentValue.Assign(SymExpression(consolidated), 0);
    }
    else if (kind == SymKind::Vector || kind == SymKind::Point)
    {
        const auto* vector = dynamic_cast<const SymVector*>(form.Object());
        if (!vector)
            return;
        SymScalar x = vector->GetX();
        SymScalar y = vector->GetY();
        engine.ConsolidateVariables(x);
        engine.ConsolidateVariables(y);
        result.currentValue.Assign(SymExpression(SymVector(x, y)), 0);
    }
}

// The default plot and table properties: those of the plot box's and the table box's kinds.
ktPlotProperties DefaultPlotProperties()
{
    const ktDisplayProperties* defaults = GetDefaultDisplayProperties(DisplayKind::Plots);
    return defaults ? defaults->GetPlotProperties(DisplayKind::Plots) : ktPlotProperties();
}

ktTableProperties DefaultTableProperties()
{
    const ktDisplayProperties* defaults = GetDefaultDisplayProperties(DisplayKind::Table);
    return defaults ? defaults->GetTableProperties(DisplayKind::Table) : ktTableProperties();
}

// The common start of both box elements: no item is current while the box is not built, and
// the children's values of the box before are gone.
class BoxHandler : public Handler
{
public:
    BoxHandler(ktDocXmlParser* owner, std::shared_ptr<BoxReading> shared) : Handler(owner), box(std::move(shared)) {}

protected:
    // The common start; false when the element names no variable and builds nothing.
    bool Begin(const wxString& element, wxStringToStringHashMap& attributes)
    {
        using namespace file_ktDocXmlPlotTableElements;
        reader->RegisterItem(element, {}, -1);
        reader->ClearAllChildValues();
        box->open = true;
        name_ = AttributeText(attributes, "var");
        variable_ = FindVariable(*GetDocument(), name_);
        return !name_.empty();
    }

    // The data takes the variable; one the document does not hold yet may come in the
    // variables section, after the items: the box is settled once the text is read.
    void TakeVariable(ktVisualOutputData& data)
    {
        data.SetVariable(variable_, variable_ ? variable_->name : KRName(name_.ToStdWstring()));
    }

    void Built(const wxString& id, const std::weak_ptr<ktItem>& made)
    {
        reader->RegisterItem(id, made, -1);
        if (variable_ || made.expired())
            return;
        box->unsettled.push_back(made);
        if (box->settling)
            return;
        box->settling = true;
        ktDoc* document = GetDocument();
        std::shared_ptr<BoxReading> shared = box;
        reader->AddFinishingStep(
            [document, shared] { file_ktDocXmlPlotTableElements::SettleVariables(*document, *shared); });
    }

    // The box the end binds; none when the start built nothing.
    std::shared_ptr<ktItem> End()
    {
        box->open = false;
        return reader->GetCurrentItem().lock();
    }

    std::shared_ptr<BoxReading> box;

private:
    wxString name_;
    std::shared_ptr<const ktVariable> variable_;
};

// Sets the group's record on the current item, or on the record being read outside a box
// element; inside a box element that built nothing, nothing changes.
template <class Apply>
void ApplyGroup(ktDocXmlParser& reader, const BoxReading& box, Apply apply)
{
    if (const std::shared_ptr<ktItem> item = reader.GetCurrentItem().lock())
    {
        ktDisplayProperties record = item->GetDisplayProperties();
        apply(record);
        reader.SetDisplayProperties(record);
        item->SetDisplayProperties(record);
        return;
    }
    if (box.open)
        return;
    ktDisplayProperties record = reader.GetDisplayProperties();
    apply(record);
    reader.SetDisplayProperties(record);
}

// --- writing ---

void WriteRectangle(wxXmlOutputStream& stream, const ktResizeableBox& item)
{
    stream.WriteAttribute("x", item.x);
    stream.WriteAttribute("y", item.y);
    stream.WriteAttribute("width", item.width);
    stream.WriteAttribute("height", item.height);
}

wxString VariableName(const ktVisualOutputData& data)
{
    return wxString(data.GetVariableName().AsString());
}

void WriteInteger(wxXmlOutputStream& stream, const char* name, int value)
{
    stream.WriteAttribute(name, static_cast<std::int32_t>(value));
}
} // namespace file_ktDocXmlPlotTableElements

using file_ktDocXmlPlotTableElements::BoxHandler;
using file_ktDocXmlPlotTableElements::BoxReading;

class DXH_Plot : public BoxHandler
{
public:
    using BoxHandler::BoxHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlPlotTableElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        // Every element its own data, so no two boxes share one.
        box->plot = std::make_shared<ktPlotData>();
        if (!Begin(element, attributes))
            return;
        ktPlotData& data = *box->plot;
        const wxRealRect rectangle = ReadRectangle(attributes);
        data.scaleX = Real(attributes, "x_scale").value_or(data.scaleX);
        data.scaleY = Real(attributes, "y_scale").value_or(data.scaleY);
        data.panX = Real(attributes, "x_pan").value_or(data.panX);
        data.panY = Real(attributes, "y_pan").value_or(data.panY);
        data.min = Real(attributes, "min").value_or(data.min);
        data.max = Real(attributes, "max").value_or(data.max);
        const std::optional<double> left = Real(attributes, "boundary_x");
        const std::optional<double> top = Real(attributes, "boundary_y");
        const std::optional<double> width = Real(attributes, "boundary_width");
        const std::optional<double> height = Real(attributes, "boundary_height");
        if (left && top && width && height)
            data.bounds = wxRealRect(*left, *top, *width, *height);
        TakeVariable(data);
        std::weak_ptr<ktItem> made;
        document->AddPlotBox(made, rectangle, box->plot);
        Built(AttributeText(attributes, "id"), made);
    }

    void EndElement(const wxString&, wxString) override
    {
        using namespace file_ktDocXmlPlotTableElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const std::shared_ptr<ktItem> item = End();
        if (!item || !box->plot)
            return;
        ktPlotData& data = *box->plot;
        const int layers = reader->CountChildValues(kLayerKey);
        for (int i = 0; i < layers; ++i)
        {
            ktResult result;
            if (FindNamedResult(*document, *reader, reader->GetChildValue(kLayerKey, i), result))
                data.AddResult(result);
        }
        data.properties = item->GetDisplayProperties().GetPlotProperties(item->GetDisplayKind());
        if (auto* plot = dynamic_cast<ktPlotBox*>(item.get()))
            plot->SetPlot(box->plot);
    }
};

class DXH_PlotLayer : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (GetDocument())
            reader->AddChildValue(file_ktDocXmlPlotTableElements::kLayerKey, AttributeText(attributes, "layer_exp"));
    }
};

class DXH_PlotProperties : public ktDocXmlParser::ktDocXmlHandler
{
public:
    DXH_PlotProperties(ktDocXmlParser* owner, std::shared_ptr<BoxReading> shared)
        : ktDocXmlHandler(owner), box_(std::move(shared))
    {
    }

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlPlotTableElements;
        if (!GetDocument())
            return;
        record_ = DefaultPlotProperties();
        ReadColour(attributes, "title_color", record_.titleColour);
        if (const wxString* title = Present(attributes, "title"))
            record_.title = *title;
        // Without its size the title font stays unset, whatever else of it is there.
        record_.titleFont = ReadFont(attributes, "title_font_").value_or(wxFont());
        ReadColour(attributes, "axes_color", record_.axesColour);
        ReadColour(attributes, "axes_font_color", record_.axesTextColour);
        if (const std::optional<wxFont> font = ReadFont(attributes, wxString()))
            record_.axesFont = *font;
        record_.axesWidth = Integer(attributes, "axes_width").value_or(record_.axesWidth);
        record_.axesStyle = Integer(attributes, "axes_style").value_or(record_.axesStyle);
        // The layers of an earlier group do not reach this one.
        for (int layer = 0; layer < ktPlotProperties::kLayerCount; ++layer)
            reader->ClearChildValues(LayerKey(layer));
    }

    void EndElement(const wxString&, wxString) override
    {
        using namespace file_ktDocXmlPlotTableElements;
        if (!GetDocument())
            return;
        for (int layer = 0; layer < ktPlotProperties::kLayerCount; ++layer)
        {
            const wxString key = LayerKey(layer);
            if (reader->CountChildValues(key) != 3)
                continue;
            wxColour colour = record_.GetLayerColour(layer);
            ParseColour(reader->GetChildValue(key, 0), colour);
            const int width = ReadInt(reader->GetChildValue(key, 1)).value_or(record_.GetLayerLineThickness(layer));
            const int style = ReadInt(reader->GetChildValue(key, 2)).value_or(record_.GetLayerLineStyle(layer));
            record_.SetLayerColour(layer, colour, width, style);
        }
        ApplyGroup(*reader, *box_, [this](ktDisplayProperties& record) { record.SetPlotProperties(record_); });
    }

    // The key under which a layer's three values are collected.
    static wxString LayerKey(int layer)
    {
        return wxString::Format("%s_%d", file_ktDocXmlPlotTableElements::kLayerPropertiesElement, layer);
    }

private:
    std::shared_ptr<BoxReading> box_;
    ktPlotProperties record_;
};

class DXH_PlotLayerProperties : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        // Only the ten digits as written name a layer: "03", "10", " 3" and "-1" name none,
        // and are not kept.
        const wxString id = AttributeText(attributes, "id");
        if (id.length() != 1 || id[0] < '0' || id[0] > '9')
            return;
        const wxString key = element + "_" + id;
        reader->ClearChildValues(key);
        reader->AddChildValue(key, AttributeText(attributes, "layer_color"));
        reader->AddChildValue(key, AttributeText(attributes, "layer_width"));
        reader->AddChildValue(key, AttributeText(attributes, "layer_style"));
    }
};

class DXH_Table : public BoxHandler
{
public:
    using BoxHandler::BoxHandler;

    void StartElement(const wxString& element, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlPlotTableElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        box->table = std::make_shared<ktTableData>();
        reader->GetTableColumnWidths().clear();
        reader->GetTableRowHeights().clear();
        if (!Begin(element, attributes))
            return;
        ktTableData& data = *box->table;
        const wxRealRect rectangle = ReadRectangle(attributes);
        data.scrollX = Integer(attributes, "scroll_x").value_or(data.scrollX);
        data.scrollY = Integer(attributes, "scroll_y").value_or(data.scrollY);
        data.min = Real(attributes, "min").value_or(data.min);
        data.max = Real(attributes, "max").value_or(data.max);
        // Each row is a row of the grid: a count beyond the cap is refused, not obeyed.
        const std::optional<int> rows = Integer(attributes, "rows");
        if (rows && *rows >= 0 && *rows <= ktTableData::kMaxRows)
            data.rows = *rows;
        TakeVariable(data);
        std::weak_ptr<ktItem> made;
        document->AddTableBox(made, rectangle, box->table);
        Built(AttributeText(attributes, "id"), made);
    }

    void EndElement(const wxString&, wxString) override
    {
        using namespace file_ktDocXmlPlotTableElements;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const std::shared_ptr<ktItem> item = End();
        if (!item || !box->table)
            return;
        ktTableData& data = *box->table;
        Corvane* engine = document->GetEngine();
        const int columns = reader->CountChildValues(kColumnKey);
        for (int i = 0; i < columns; ++i)
        {
            ktResult result;
            if (!FindNamedResult(*document, *reader, reader->GetChildValue(kColumnKey, i), result))
                continue;
            if (engine)
                Consolidate(result, *engine);
            data.AddResult(result);
        }
        for (const auto& [column, width] : reader->GetTableColumnWidths())
            if (width != ktTableData::kDefaultColumnWidth)
                data.columnWidths[column] = width;
        for (const auto& [row, height] : reader->GetTableRowHeights())
            if (height != ktTableData::kDefaultRowHeight)
                data.rowHeights[row] = height;
        data.properties = item->GetDisplayProperties().GetTableProperties(item->GetDisplayKind());
        if (auto* table = dynamic_cast<ktTableBox*>(item.get()))
            table->SetTableData(box->table);
    }
};

namespace file_ktDocXmlPlotTableElements
{
// An index and a size that read, within the grid's caps; none otherwise.
std::optional<std::pair<int, int>> IndexAndSize(wxStringToStringHashMap& attributes, const char* sizeName)
{
    if (!Present(attributes, sizeName))
        return std::nullopt;
    const std::optional<int> index = Integer(attributes, "index");
    const std::optional<int> size = Integer(attributes, sizeName);
    if (!index || !size || *index < 0 || *index > ktTableData::kMaxRows || *size < 0 || *size > kMaxCellSize)
        return std::nullopt;
    return std::make_pair(*index, *size);
}
} // namespace file_ktDocXmlPlotTableElements

class DXH_TableColumn : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlPlotTableElements;
        if (!GetDocument())
            return;
        reader->AddChildValue(kColumnKey, AttributeText(attributes, "name"));
        // The width stays under the written index, even when an earlier column is left out.
        if (const auto width = IndexAndSize(attributes, "width"))
            reader->GetTableColumnWidths()[width->first] = width->second;
    }
};

class DXH_TableRow : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlPlotTableElements;
        if (!GetDocument())
            return;
        if (const auto height = IndexAndSize(attributes, "height"))
            reader->GetTableRowHeights()[height->first] = height->second;
    }
};

class DXH_TableProperties : public ktDocXmlParser::ktDocXmlHandler
{
public:
    DXH_TableProperties(ktDocXmlParser* owner, std::shared_ptr<BoxReading> shared)
        : ktDocXmlHandler(owner), box_(std::move(shared))
    {
    }

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using namespace file_ktDocXmlPlotTableElements;
        if (!GetDocument())
            return;
        ktTableProperties table = DefaultTableProperties();
        ReadColour(attributes, "title_color", table.titleColour);
        if (const wxString* title = Present(attributes, "title"))
            table.title = *title;
        table.titleFont = ReadFont(attributes, "title_font_").value_or(wxFont());
        ReadColour(attributes, "table_font_color", table.textColour);
        if (const std::optional<wxFont> font = ReadFont(attributes, wxString()))
            table.font = *font;
        table.horizontalAlignment = Integer(attributes, "horz_alignment").value_or(table.horizontalAlignment);
        table.verticalAlignment = Integer(attributes, "vert_alignment").value_or(table.verticalAlignment);
        if (const std::optional<int> labels = Integer(attributes, "show_labels"))
            table.showLabels = *labels == 1;
        ApplyGroup(*reader, *box_, [&table](ktDisplayProperties& record) { record.SetTableProperties(table); });
    }

private:
    std::shared_ptr<BoxReading> box_;
};

void RegisterPlotAndTableElements(ktDocXmlParser& reader)
{
    const auto box = std::make_shared<BoxReading>();
    reader.RegisterHandler("plot", std::make_shared<DXH_Plot>(&reader, box));
    reader.RegisterHandler("plot_layer", std::make_shared<DXH_PlotLayer>(&reader));
    reader.RegisterHandler("plot_properties", std::make_shared<DXH_PlotProperties>(&reader, box));
    reader.RegisterHandler("plot_layer_properties", std::make_shared<DXH_PlotLayerProperties>(&reader));
    reader.RegisterHandler("table", std::make_shared<DXH_Table>(&reader, box));
    reader.RegisterHandler("table_column", std::make_shared<DXH_TableColumn>(&reader));
    reader.RegisterHandler("table_row", std::make_shared<DXH_TableRow>(&reader));
    reader.RegisterHandler("table_properties", std::make_shared<DXH_TableProperties>(&reader, box));
}

// --- writing ---

void WritePlotAndTableGroups(wxXmlOutputStream& stream, const ktDisplayProperties& properties, ktDisplayKind kind)
{
    using namespace file_ktDocXmlPlotTableElements;
    if (IsGroupWritten(properties, kind, DisplayFlag::PlotProperties))
    {
        const ktPlotProperties plot = properties.GetPlotProperties(kind);
        stream.StartElement("plot_properties");
        WriteColourAttribute(stream, "axes_color", plot.axesColour);
        WriteColourAttribute(stream, "axes_font_color", plot.axesTextColour);
        WriteInteger(stream, "axes_style", plot.axesStyle);
        WriteInteger(stream, "axes_width", plot.axesWidth);
        stream.WriteAttribute("title", plot.title);
        WriteColourAttribute(stream, "title_color", plot.titleColour);
        if (plot.titleFont.IsOk())
            WriteFontAttributes(stream, "title_font_", plot.titleFont);
        WriteFontAttributes(stream, wxString(), plot.axesFont);
        for (int layer = 0; layer < ktPlotProperties::kLayerCount; ++layer)
        {
            stream.StartElement(kLayerPropertiesElement);
            WriteInteger(stream, "id", layer);
            WriteColourAttribute(stream, "layer_color", plot.GetLayerColour(layer));
            WriteInteger(stream, "layer_style", plot.GetLayerLineStyle(layer));
            WriteInteger(stream, "layer_width", plot.GetLayerLineThickness(layer));
            stream.EndElement();
        }
        stream.EndElement();
    }
    if (IsGroupWritten(properties, kind, DisplayFlag::TableProperties))
    {
        const ktTableProperties table = properties.GetTableProperties(kind);
        stream.StartElement("table_properties");
        WriteFontAttributes(stream, wxString(), table.font);
        WriteColourAttribute(stream, "table_font_color", table.textColour);
        WriteInteger(stream, "show_labels", table.showLabels ? 1 : 0);
        WriteInteger(stream, "horz_alignment", table.horizontalAlignment);
        WriteInteger(stream, "vert_alignment", table.verticalAlignment);
        stream.WriteAttribute("title", table.title);
        WriteColourAttribute(stream, "title_color", table.titleColour);
        if (table.titleFont.IsOk())
            WriteFontAttributes(stream, "title_font_", table.titleFont);
        stream.EndElement();
    }
}

void ktDocXmlOutputVisitor::VisitPlotBox(ktPlotBox& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlPlotTableElements;
    if (!Gate(item, handle, WritePass::PlotsAndTables, WriteRule::Plain) || !stream_)
        return;
    // A box without data writes the defaults of a new one.
    std::shared_ptr<ktPlotData> data = item.GetPlot();
    if (!data)
        data = std::make_shared<ktPlotData>();
    wxXmlOutputStream& stream = *stream_;
    stream.StartElement("plot");
    stream.WriteAttribute("id", GetItemId(handle));
    WriteRectangle(stream, item);
    stream.WriteAttribute("x_scale", data->scaleX);
    stream.WriteAttribute("y_scale", data->scaleY);
    stream.WriteAttribute("x_pan", data->panX);
    stream.WriteAttribute("y_pan", data->panY);
    stream.WriteAttribute("var", VariableName(*data));
    stream.WriteAttribute("min", data->min);
    stream.WriteAttribute("max", data->max);
    stream.WriteAttribute("boundary_x", data->bounds.x);
    stream.WriteAttribute("boundary_y", data->bounds.y);
    stream.WriteAttribute("boundary_width", data->bounds.width);
    stream.WriteAttribute("boundary_height", data->bounds.height);
    for (std::size_t i = 0; i < data->results.size(); ++i)
    {
        wxString name;
        data->GetResultName(name, i);
        stream.StartElement("plot_layer");
        stream.WriteAttribute("layer_exp", name);
        stream.EndElement();
    }
    EndItemElement(item);
}

void ktDocXmlOutputVisitor::VisitTableBox(ktTableBox& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlPlotTableElements;
    if (!Gate(item, handle, WritePass::PlotsAndTables, WriteRule::Plain) || !stream_)
        return;
    std::shared_ptr<ktTableData> data = item.GetVisualOutputData();
    if (!data)
        data = std::make_shared<ktTableData>();
    wxXmlOutputStream& stream = *stream_;
    stream.StartElement("table");
    stream.WriteAttribute("id", GetItemId(handle));
    WriteRectangle(stream, item);
    stream.WriteAttribute("var", VariableName(*data));
    stream.WriteAttribute("max", data->max);
    stream.WriteAttribute("min", data->min);
    WriteInteger(stream, "rows", data->rows);
    WriteInteger(stream, "scroll_x", data->scrollX);
    WriteInteger(stream, "scroll_y", data->scrollY);
    for (std::size_t i = 0; i < data->results.size(); ++i)
    {
        wxString name;
        data->GetResultName(name, i);
        stream.StartElement("table_column");
        stream.WriteAttribute("name", name);
        stream.WriteAttribute("index", static_cast<std::uint32_t>(i));
        const int width = data->GetColumnWidth(static_cast<int>(i));
        if (width != ktTableData::kDefaultColumnWidth)
            WriteInteger(stream, "width", width);
        stream.EndElement();
    }
    // Only the rows of the table whose height is not the default; the map holds no others
    // worth writing.
    for (const auto& [row, height] : data->rowHeights)
    {
        if (row < 0 || row >= data->rows || height == ktTableData::kDefaultRowHeight)
            continue;
        stream.StartElement("table_row");
        WriteInteger(stream, "index", row);
        WriteInteger(stream, "height", height);
        stream.EndElement();
    }
    EndItemElement(item);
}
