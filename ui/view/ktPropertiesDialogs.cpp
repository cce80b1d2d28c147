#include "ui/view/ktPropertiesDialogs.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/model/ktDoc.h"

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include <algorithm>
#include <utility>

namespace file_ktPropertiesDialogs
{
// The least form of each dialog: a property grid over the record's properties that the mask
// offers, the OK and Cancel buttons under it. The controls are made for each showing and
// taken down after it; only what the user changed is written back, so that a property the
// record takes from the defaults keeps following them.
class GridShowing
{
public:
    explicit GridShowing(wxDialog& dialog) : dialog_(dialog)
    {
        grid_ = new wxPropertyGrid(&dialog_, wxID_ANY, wxDefaultPosition, wxSize(380, 360),
                                   wxPG_SPLITTER_AUTO_CENTER | wxPG_DEFAULT_STYLE);
        grid_->SetName("properties");
    }
    GridShowing(const GridShowing&) = delete;
    GridShowing& operator=(const GridShowing&) = delete;
    ~GridShowing()
    {
        dialog_.SetSizer(nullptr);
        dialog_.DestroyChildren();
    }

    wxPropertyGrid& Grid() { return *grid_; }

    int Run()
    {
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(grid_, 1, wxEXPAND | wxALL, 8);
        column->Add(dialog_.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
        dialog_.SetSizerAndFit(column);
        grid_->SetFocus();
        return dialog_.wxDialog::ShowModal();
    }

    // A property named after its page and field, so that two pages never share a name.
    static wxString Name(int page, const char* field) { return wxString::Format("%d.%s", page, field); }

    bool Changed(const wxString& name, const wxVariant& before) const
    {
        const wxPGProperty* property = grid_->GetPropertyByName(name);
        return property && property->GetValue() != before;
    }
    wxVariant Value(const wxString& name) const { return grid_->GetPropertyValue(name); }

private:
    wxDialog& dialog_;
    wxPropertyGrid* grid_;
};

const wxChar* const kLineStyleNames[] = {wxT("Solid"), wxT("Dotted"), wxT("Long dash"), wxT("Short dash"),
                                         wxT("Dot and dash"), nullptr};
const long kLineStyles[] = {wxPENSTYLE_SOLID, wxPENSTYLE_DOT, wxPENSTYLE_LONG_DASH, wxPENSTYLE_SHORT_DASH,
                            wxPENSTYLE_DOT_DASH};

// One record's editable properties and what they held when shown.
struct RecordRows
{
    int page;
    ktDisplayKind kind;
    ktPropertyMask mask;
    std::vector<std::pair<wxString, wxVariant>> shown;

    void Add(GridShowing& showing, wxPGProperty* property)
    {
        showing.Grid().Append(property);
        shown.emplace_back(property->GetName(), property->GetValue());
    }

    void Show(GridShowing& showing, const ktDisplayProperties& record, const wxString& caption)
    {
        namespace flag = DisplayFlag;
        const auto name = [this](const char* field) { return GridShowing::Name(page, field); };
        showing.Grid().Append(new wxPropertyCategory(caption, name("page")));
        if (mask & flag::LineColour)
            Add(showing, new wxColourProperty(wxGetTranslation("Line colour"), name("line colour"),
                                              record.GetLineColour(kind)));
        if (mask & flag::LineWidth)
            Add(showing, new wxIntProperty(wxGetTranslation("Line width"), name("line width"), record.GetLineWidth(kind)));
        if (mask & flag::LineStyle)
        {
            wxPGChoices choices(kLineStyleNames, kLineStyles);
            Add(showing, new wxEnumProperty(wxGetTranslation("Line style"), name("line style"), choices,
                                            record.GetLineStyle(kind)));
        }
        if (mask & flag::FillColour)
            Add(showing, new wxColourProperty(wxGetTranslation("Fill colour"), name("fill colour"),
                                              record.GetFillColour(kind)));
        if (mask & flag::Transparency)
            Add(showing, new wxIntProperty(wxGetTranslation("Transparency (%)"), name("transparency"),
                                           record.GetTransparency(kind)));
        if (mask & flag::PointColour)
            Add(showing, new wxColourProperty(wxGetTranslation("Point colour"), name("point colour"),
                                              record.GetPointColour(kind)));
        if (mask & flag::PointSize)
            Add(showing, new wxIntProperty(wxGetTranslation("Point size"), name("point size"), record.GetPointSize(kind)));
        if (mask & flag::TextColour)
            Add(showing, new wxColourProperty(wxGetTranslation("Text colour"), name("text colour"),
                                              record.GetTextColour(kind)));
        if (mask & flag::DecimalDigits)
            Add(showing, new wxIntProperty(wxGetTranslation("Decimal digits"), name("decimal digits"),
                                           record.GetDecimalDigits(kind)));
        if (mask & flag::Visible)
            Add(showing, new wxBoolProperty(wxGetTranslation("Visible"), name("visible"), record.GetVisible(kind)));
    }

    static wxColour Colour(const wxVariant& value)
    {
        wxColour colour;
        colour << value;
        return colour;
    }

    // Writes back what the user changed, within the ranges a record holds.
    void Take(const GridShowing& showing, ktDisplayProperties& record) const
    {
        for (const auto& [property, before] : shown)
        {
            if (!showing.Changed(property, before))
                continue;
            const wxVariant value = showing.Value(property);
            const wxString field = property.AfterFirst('.');
            const int number = static_cast<int>(value.GetType() == "long" ? value.GetLong() : 0);
            if (field == "line colour")
                record.SetLineColour(Colour(value));
            else if (field == "line width")
                record.SetLineWidth(std::clamp(number, 0, 100));
            else if (field == "line style")
                record.SetLineStyle(number);
            else if (field == "fill colour")
                record.SetFillColour(Colour(value));
            else if (field == "transparency")
                record.SetTransparency(std::clamp(number, 0, 100));
            else if (field == "point colour")
                record.SetPointColour(Colour(value));
            else if (field == "point size")
                record.SetPointSize(std::clamp(number, 1, 100));
            else if (field == "text colour")
                record.SetTextColour(Colour(value));
            else if (field == "decimal digits")
                record.SetDecimalDigits(std::clamp(number, 0, 15));
            else if (field == "visible")
                record.SetVisible(value.GetBool());
        }
    }
};

// The result settings' switches, by the names the grid shows them under.
struct ResultSwitch
{
    const char* field;
    const char* label;
    bool ktResultSettings::*member;
};
const ResultSwitch kResultSwitches[] = {
    {"diagram", "Show on diagram", &ktResultSettings::diagram},
    {"output", "Show in output window", &ktResultSettings::output},
    {"name", "Show name", &ktResultSettings::showName},
    {"intermediate", "Show intermediate variables", &ktResultSettings::intermediate},
    {"assumptions", "Use assumptions", &ktResultSettings::assumptions},
    {"substitute", "Substitute intermediate variables", &ktResultSettings::substitute},
};
} // namespace file_ktPropertiesDialogs

// --- display properties ---

ktDisplayPropertiesDialog::ktDisplayPropertiesDialog(wxWindow* parent, const ktDisplayProperties& record,
                                                     ktDisplayKind kind, ktPropertyMask mask,
                                                     const ktResultSettings* settings, int flags)
    : wxDialog(parent, wxID_ANY, wxString()), flags_(flags)
{
    pages_.push_back(Page{record, kind, mask});
    if (settings)
        settings_ = *settings;
}

int ktDisplayPropertiesDialog::ShowModal()
{
    using namespace file_ktPropertiesDialogs;
    GridShowing showing(*this);
    std::vector<RecordRows> rows;
    for (int page = 0; page < GetPageCount(); ++page)
    {
        rows.push_back(RecordRows{page, pages_[page].kind, pages_[page].mask, {}});
        rows.back().Show(showing, pages_[page].record,
                         page == 0 ? wxGetTranslation("Display") : wxString::Format(wxGetTranslation("Page %d"), page + 1));
    }
    std::vector<std::pair<wxString, wxVariant>> switches;
    if (settings_)
    {
        showing.Grid().Append(new wxPropertyCategory(wxGetTranslation("Result"), "result"));
        for (const ResultSwitch& row : kResultSwitches)
        {
            auto* property = new wxBoolProperty(wxGetTranslation(row.label), wxString("result.") + row.field,
                                                (*settings_).*row.member);
            showing.Grid().Append(property);
            switches.emplace_back(property->GetName(), property->GetValue());
        }
    }
    if (GetTitle().empty())
        SetTitle(wxGetTranslation("Properties"));
    const int answer = showing.Run();
    if (answer != wxID_OK)
        return answer;
    for (const RecordRows& page : rows)
        page.Take(showing, pages_[page.page].record);
    if (settings_)
        for (std::size_t i = 0; i < switches.size(); ++i)
            if (showing.Changed(switches[i].first, switches[i].second))
            {
                const bool on = showing.Value(switches[i].first).GetBool();
                if (kResultSwitches[i].member == &ktResultSettings::output)
                    settings_->SetShowInOutput(on);
                else
                    (*settings_).*kResultSwitches[i].member = on;
            }
    return answer;
}

int ktDisplayPropertiesDialog::AddPage(const ktDisplayProperties& record, ktDisplayKind kind, ktPropertyMask mask)
{
    pages_.push_back(Page{record, kind, mask});
    return GetPageCount() - 1;
}

ktDisplayProperties& ktDisplayPropertiesDialog::EditedRecord(int page)
{
    return page >= 0 && page < GetPageCount() ? pages_[page].record : pages_.front().record;
}

ktDisplayKind ktDisplayPropertiesDialog::GetPageKind(int page) const
{
    return page >= 0 && page < GetPageCount() ? pages_[page].kind : pages_.front().kind;
}

ktPropertyMask ktDisplayPropertiesDialog::GetPageMask(int page) const
{
    return page >= 0 && page < GetPageCount() ? pages_[page].mask : pages_.front().mask;
}

// --- plot and table properties ---

ktPlotPropertiesDialog::ktPlotPropertiesDialog(wxWindow* parent, const wxString& title, const ktPlotData& plot,
                                               const wxSize& boxSize)
    : wxDialog(parent, wxID_ANY, title), plot_(std::make_shared<ktPlotData>(plot)), boxSize_(boxSize)
{
}

int ktPlotPropertiesDialog::ShowModal()
{
    using namespace file_ktPropertiesDialogs;
    GridShowing showing(*this);
    auto* title = new wxStringProperty(wxGetTranslation("Title"), "title", plot_->properties.title);
    showing.Grid().Append(title);
    const int answer = showing.Run();
    if (answer == wxID_OK)
        plot_->properties.title = showing.Value("title").GetString();
    return answer;
}

ktTablePropertiesDialog::ktTablePropertiesDialog(wxWindow* parent, const wxString& title, const ktTableData& table,
                                                 const wxSize& boxSize)
    : wxDialog(parent, wxID_ANY, title), table_(std::make_shared<ktTableData>(table)), boxSize_(boxSize)
{
}

int ktTablePropertiesDialog::ShowModal()
{
    using namespace file_ktPropertiesDialogs;
    GridShowing showing(*this);
    showing.Grid().Append(new wxStringProperty(wxGetTranslation("Title"), "title", table_->properties.title));
    const int answer = showing.Run();
    if (answer == wxID_OK)
        table_->properties.title = showing.Value("title").GetString();
    return answer;
}

// --- preferences ---

ktSettingsDialog::ktSettingsDialog(wxWindow* parent, int resultSizeLevel)
    : wxDialog(parent, wxID_ANY, wxString()), defaults_(kDisplayKindCount)
{
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
        if (const ktDisplayProperties* record = GetDefaultDisplayProperties(kind))
            defaults_[kind] = *record;
    SetResultSizeLevel(resultSizeLevel);
}

int ktSettingsDialog::ShowModal()
{
    using namespace file_ktPropertiesDialogs;
    GridShowing showing(*this);
    if (GetTitle().empty())
        SetTitle(wxGetTranslation("Preferences"));
    showing.Grid().Append(new wxPropertyCategory(wxGetTranslation("Results"), "results"));
    auto* level = new wxIntProperty(wxGetTranslation("Largest result shown on the diagram (0-6)"), "level", level_);
    showing.Grid().Append(level);
    const wxVariant before = level->GetValue();
    // The default styles of the kinds a figure shows most.
    const std::pair<ktDisplayKind, const char*> kinds[] = {
        {DisplayKind::Point, "Points"}, {DisplayKind::Line, "Lines"}, {DisplayKind::Text, "Text"}};
    std::vector<RecordRows> rows;
    for (const auto& [kind, caption] : kinds)
    {
        rows.push_back(RecordRows{kind + 1, kind,
                                  DisplayFlag::LineColour | DisplayFlag::LineWidth | DisplayFlag::PointColour |
                                      DisplayFlag::PointSize | DisplayFlag::TextColour,
                                  {}});
        if (kind != DisplayKind::Line)
            rows.back().mask &= ~(DisplayFlag::LineColour | DisplayFlag::LineWidth);
        if (kind != DisplayKind::Point)
            rows.back().mask &= ~(DisplayFlag::PointColour | DisplayFlag::PointSize);
        if (kind != DisplayKind::Text)
            rows.back().mask &= ~DisplayFlag::TextColour;
        rows.back().Show(showing, EditedDefaults(kind), wxGetTranslation(caption));
    }
    const int answer = showing.Run();
    if (answer != wxID_OK)
        return answer;
    if (showing.Changed("level", before))
    {
        const int old = level_;
        SetResultSizeLevel(static_cast<int>(showing.Value("level").GetLong()));
        calculationChanged_ = calculationChanged_ || level_ != old;
    }
    for (const RecordRows& row : rows)
        row.Take(showing, EditedDefaults(row.kind));
    return answer;
}

ktDisplayProperties& ktSettingsDialog::EditedDefaults(ktDisplayKind kind)
{
    return kind >= 0 && kind < kDisplayKindCount ? defaults_[kind] : defaults_.front();
}

void ktSettingsDialog::ApplySettings()
{
    for (ktDisplayKind kind = 0; kind < kDisplayKindCount; ++kind)
        if (ktDisplayProperties* record = GetDefaultDisplayProperties(kind))
            *record = defaults_[kind];
}

void ktSettingsDialog::SetResultSizeLevel(int level)
{
    if (level >= ktDiagramWeight::MinLevel && level <= ktDiagramWeight::MaxLevel)
        level_ = level;
}
