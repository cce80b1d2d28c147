// The figure browser's panels: the text links, the display panels and the main panel's pages.

#include "gallery/ui/ktLoadFigureFromDBDialog.h"

#include "gallery/store/ktRemoteFigureRepository.h"

#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>

#include <algorithm>

namespace
{

const wxColour kPanelBackground(255, 255, 255);
const wxColour kPictureFrame(100, 100, 100);
const wxColour kMainFrame(140, 140, 140);
constexpr int kNameFontPoints = 17;

// Texts from the library file and the service are shown as they are, never as mnemonics.
wxString PlainLabel(const wxString& text)
{
    return wxControl::EscapeMnemonics(text);
}

ktLoadFigureFromDBDialog& TheDialog()
{
    return *ktLoadFigureFromDBDialog::s_instance;
}

} // namespace

const wxColour ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::kSelectedFill(100, 100, 150);
const wxColour ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::kCutFill(200, 200, 200);

// ---- TextLink

ktLoadFigureFromDBDialog::TextLink::TextLink(wxWindow* parent, int kind_, int id_, int remoteId_, const wxString& text)
    : wxStaticText(parent, wxID_ANY, PlainLabel(text), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE,
                   "staticText"),
      kind(kind_), id(id_), remoteId(remoteId_)
{
    FitLabelToText(*this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { OnLeftDown(event); });
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) { OnMouseWheel(event); });
}

void ktLoadFigureFromDBDialog::TextLink::OnLeftDown(wxMouseEvent&)
{
    TheDialog().FollowLink(kind, id, remoteId);
}

void ktLoadFigureFromDBDialog::TextLink::OnMouseWheel(wxMouseEvent& event)
{
    TheDialog().OnMouseWheel(event);
}

// ---- RepositoryObjectDisplayPanel

ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::RepositoryObjectDisplayPanel(
    std::unique_ptr<ktRepositoryObject> record_, wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"), record(std::move(record_))
{
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { OnKeyDown(event); });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { OnMouse(event); });
    Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) { OnMouse(event); });
    Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { OnPaint(event); });
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) { OnMouseWheel(event); });
}

void ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
}

void ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
}

void ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnMouseWheel(wxMouseEvent& event)
{
    TheDialog().OnMouseWheel(event);
}

void ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::OnMouse(wxMouseEvent&) {}

void ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::Select() {}

void ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::LayoutContents() {}

int ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::GetKind() const
{
    return kNoPanel;
}

ktRepositoryFigure* ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::GetFigure() const
{
    return nullptr;
}

ktRepositoryCategory* ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::GetCategory() const
{
    return nullptr;
}

bool ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::IsSelected() const
{
    return false;
}

bool ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::IsCut() const
{
    return TheDialog().cutPanel == this;
}

void ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::CreateNameLink(const wxString& text)
{
    nameLink = new TextLink(this, TextLink::kInertLink, record->id, record->remoteId, text);
    if (!s_nameFont.IsOk())
    {
        s_nameFont = nameLink->GetFont();
        s_nameFont.SetPointSize(kNameFontPoints);
    }
    nameLink->SetFont(s_nameFont);
    FitLabelToText(*nameLink);
}

wxColour ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::FillColour() const
{
    if (IsCut())
        return kCutFill;
    return IsSelected() ? kSelectedFill : kPanelBackground;
}

void ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::DrawHighlight(wxDC& dc, const wxColour& fill) const
{
    const wxSize size = GetClientSize();
    const wxBrush previous = dc.GetBrush();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    dc.DrawRoundedRectangle(1, 1, size.x - 2, size.y - 2, 5);
    dc.SetBrush(previous);
}

void ktLoadFigureFromDBDialog::RepositoryObjectDisplayPanel::SetLabelBackground(const wxColour& colour)
{
    // Setting the same colour again would repaint the label on every paint of the panel.
    if (nameLink && nameLink->GetBackgroundColour() != colour)
        nameLink->SetBackgroundColour(colour);
}

// ---- FigureDisplayPanel

ktLoadFigureFromDBDialog::FigureDisplayPanel::FigureDisplayPanel(std::unique_ptr<ktRepositoryFigure> figure,
                                                                 wxWindow* parent)
    : RepositoryObjectDisplayPanel(std::move(figure), parent)
{
    SetBackgroundColour(kPanelBackground);
    CreateNameLink(record->name);
}

void ktLoadFigureFromDBDialog::FigureDisplayPanel::LayoutContents()
{
    constexpr int labelWidth = kWidth - 5;
    nameLink->SetSize(labelWidth, nameLink->GetSize().y);
    nameLink->SetLabelText(record->name);
    nameLink->Wrap(labelWidth);
    FitLabelToText(*nameLink);
    const wxRect label = nameLink->GetRect();
    SetSize(kWidth, PictureSize(record->picture).y + 30 + label.height + label.y);
    nameLink->Move(5, 5);
}

void ktLoadFigureFromDBDialog::FigureDisplayPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintOn(dc);
}

void ktLoadFigureFromDBDialog::FigureDisplayPanel::PaintOn(wxDC& dc)
{
    const wxColour fill = FillColour();
    const bool cut = IsCut();
    if (cut || IsSelected())
        DrawHighlight(dc, fill);
    SetLabelBackground(fill);

    const wxSize size = GetClientSize();
    const wxRect label = nameLink->GetRect();
    dc.SetPen(wxPen(kPictureFrame, 3, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxWHITE_BRUSH);
    const int avail = size.y - 20 - label.height - label.y;
    const int boxW = size.x - 20;
    const int boxX = (size.x - boxW) / 2;
    const int top = label.y + label.height + 5;
    const wxRect frame(boxX - 2, top - 2, boxW + 4, avail + 7);
    dc.DrawRoundedRectangle(frame, 1);

    const wxSize picture = PictureSize(record->picture);
    if (picture.x > 0 && picture.y > 0)
        dc.DrawBitmap(record->picture, boxX + (boxW - picture.x) / 2, top + (avail - picture.y) / 2, false);
    const wxBitmap& sign = GetSharedBitmap(kCutBitmap);
    if (cut && sign.IsOk())
        dc.DrawBitmap(sign, frame.x + frame.width - PictureSize(sign).x - 5, frame.y + 5, false);
}

void ktLoadFigureFromDBDialog::FigureDisplayPanel::OnMouse(wxMouseEvent& event)
{
    if (event.ButtonDClick())
    {
        if (TheDialog().mode == kImportMode)
            TheDialog().OpenFigure(record->id, record->remoteId);
        return;
    }
    Select();
}

void ktLoadFigureFromDBDialog::FigureDisplayPanel::Select()
{
    TheDialog().SelectPanel(this);
}

int ktLoadFigureFromDBDialog::FigureDisplayPanel::GetKind() const
{
    return kFigurePanel;
}

ktRepositoryFigure* ktLoadFigureFromDBDialog::FigureDisplayPanel::GetFigure() const
{
    return static_cast<ktRepositoryFigure*>(record.get());
}

bool ktLoadFigureFromDBDialog::FigureDisplayPanel::IsSelected() const
{
    const ktRepositoryFigure* selected = TheDialog().selectedFigure;
    return selected && selected == record.get();
}

// ---- CategoryDisplayPanel

ktLoadFigureFromDBDialog::CategoryDisplayPanel::CategoryDisplayPanel(std::unique_ptr<ktRepositoryCategory> category,
                                                                     wxWindow* parent)
    : RepositoryObjectDisplayPanel(std::move(category), parent)
{
    SetBackgroundColour(kPanelBackground);
    CreateNameLink(LabelText(*GetCategory()));
}

wxString ktLoadFigureFromDBDialog::CategoryDisplayPanel::LabelText(const ktRepositoryCategory& category)
{
    // -1 and -2 both say that the figures were not counted.
    if (category.numFigures == -1 || category.numFigures == -2)
        return category.name;
    return category.name + " (" + wxString::Format("%d", category.numFigures) + ")";
}

void ktLoadFigureFromDBDialog::CategoryDisplayPanel::LayoutContents()
{
    if (nameLink->GetSize().x > kWrapWidth)
    {
        nameLink->Wrap(kWrapWidth);
        FitLabelToText(*nameLink);
    }
    const wxSize folder = PictureSize(GetSharedBitmap(kFolderBitmap));
    const wxSize sign = PictureSize(GetSharedBitmap(kCutBitmap));
    const wxSize label = nameLink->GetSize();
    SetSize(std::max(folder.x + 10, sign.x + 5 + label.x), folder.y + label.y + 20);
    nameLink->Move((GetClientSize().x - label.x) / 2, 5);
}

void ktLoadFigureFromDBDialog::CategoryDisplayPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintOn(dc);
}

void ktLoadFigureFromDBDialog::CategoryDisplayPanel::PaintOn(wxDC& dc)
{
    const wxColour fill = FillColour();
    const wxSize size = GetClientSize();
    const bool cut = IsCut();
    if (cut || IsSelected())
    {
        DrawHighlight(dc, fill);
        SetLabelBackground(fill);
        if (cut)
        {
            const wxBitmap& sign = GetSharedBitmap(kCutBitmap);
            const int signWidth = PictureSize(sign).x;
            const wxRect label = nameLink->GetRect();
            if (label.x + label.width > size.x - signWidth)
                nameLink->Move(size.x - signWidth - nameLink->GetClientSize().x, 5);
            if (sign.IsOk())
                dc.DrawBitmap(sign, size.x - signWidth - 1, 0, false);
        }
    }
    else
        SetLabelBackground(fill);

    const wxBitmap& folder = GetSharedBitmap(kFolderBitmap);
    if (folder.IsOk())
    {
        const wxRect label = nameLink->GetRect();
        dc.DrawBitmap(folder, (size.x - PictureSize(folder).x) / 2, label.y + label.height + 10, false);
    }
}

void ktLoadFigureFromDBDialog::CategoryDisplayPanel::OnMouse(wxMouseEvent& event)
{
    if (event.ButtonDClick() && !IsCut())
    {
        TheDialog().OpenCategory(record->id, record->remoteId);
        return;
    }
    Select();
}

void ktLoadFigureFromDBDialog::CategoryDisplayPanel::Select()
{
    TheDialog().SelectPanel(this);
}

int ktLoadFigureFromDBDialog::CategoryDisplayPanel::GetKind() const
{
    return kCategoryPanel;
}

ktRepositoryCategory* ktLoadFigureFromDBDialog::CategoryDisplayPanel::GetCategory() const
{
    return static_cast<ktRepositoryCategory*>(record.get());
}

bool ktLoadFigureFromDBDialog::CategoryDisplayPanel::IsSelected() const
{
    const ktRepositoryCategory* selected = TheDialog().selectedCategory;
    return selected && selected == record.get();
}

// ---- FigureDetailDisplayPanel

ktLoadFigureFromDBDialog::FigureDetailDisplayPanel::FigureDetailDisplayPanel(std::unique_ptr<ktRepositoryFigure> figure,
                                                           wxWindow* parent)
    : FigureDisplayPanel(std::move(figure), parent)
{
    const ktRepositoryFigure& shown = *GetFigure();
    footerText = new wxStaticText(this, wxID_ANY, PlainLabel(shown.footer), wxDefaultPosition, wxDefaultSize, 0,
                                  "staticText");
    headerText = new wxStaticText(this, wxID_ANY, PlainLabel(shown.header), wxDefaultPosition, wxDefaultSize, 0,
                                  "staticText");
}

void ktLoadFigureFromDBDialog::FigureDetailDisplayPanel::LayoutContents()
{
    const ktRepositoryFigure& shown = *GetFigure();
    const int width = GetParent()->GetClientSize().x - 40;
    const int textWidth = width - 10;
    int x = (textWidth - nameLink->GetSize().x) / 2;
    if (x < 0)
    {
        nameLink->Wrap(textWidth);
        FitLabelToText(*nameLink);
        x = 0;
    }
    nameLink->Move(5 + x, 5);

    headerText->SetLabelText(shown.header);
    headerText->Wrap(textWidth);
    FitLabelToText(*headerText);
    footerText->SetLabelText(shown.footer);
    footerText->Wrap(textWidth);
    FitLabelToText(*footerText);
    const wxRect label = nameLink->GetRect();
    headerText->Move(0, label.y + label.height + 5);
    const wxRect header = headerText->GetRect();
    footerText->Move(0, header.y + header.height + PictureSize(shown.picture).y + 20);
    const wxRect footer = footerText->GetRect();
    SetSize(width, footer.y + footer.height + 10);
}

void ktLoadFigureFromDBDialog::FigureDetailDisplayPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintOn(dc);
}

void ktLoadFigureFromDBDialog::FigureDetailDisplayPanel::PaintOn(wxDC& dc)
{
    const wxBitmap& picture = record->picture;
    if (!picture.IsOk())
        return;
    const wxRect header = headerText->GetRect();
    dc.DrawBitmap(picture, (GetClientSize().x - PictureSize(picture).x) / 2, header.y + header.height + 10, false);
}

void ktLoadFigureFromDBDialog::FigureDetailDisplayPanel::OnMouse(wxMouseEvent& event)
{
    if (event.ButtonDClick())
        TheDialog().ImportSelectedFigure();
}

void ktLoadFigureFromDBDialog::FigureDetailDisplayPanel::Select() {}

int ktLoadFigureFromDBDialog::FigureDetailDisplayPanel::GetKind() const
{
    return kDetailPanel;
}

bool ktLoadFigureFromDBDialog::FigureDetailDisplayPanel::IsSelected() const
{
    return false;
}

// ---- MainPanel

ktLoadFigureFromDBDialog::MainPanel::MainPanel(ktLoadFigureFromDBDialog* dialog)
    : wxScrolledWindow(dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_SIMPLE | wxWANTS_CHARS,
                       "panel"),
      dialog_(dialog)
{
    SetScrollRate(0, 7);
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) { OnKeyDown(event); });
    Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { OnPaint(event); });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { OnLeftDown(event); });
}

void ktLoadFigureFromDBDialog::MainPanel::OnPaint(wxPaintEvent&)
{
    SetCursor(wxNullCursor);
    wxPaintDC dc(this);
    PaintOn(dc);
}

void ktLoadFigureFromDBDialog::MainPanel::PaintOn(wxDC& dc)
{
    dc.SetBrush(wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID));
    dc.SetPen(wxPen(kMainFrame, 3, wxPENSTYLE_SOLID));
    const int clientWidth = GetClientSize().x;
    const int virtualHeight = GetVirtualSize().y;
    // The frame is drawn in window coordinates, moved by the scrolled distance, so that it
    // scrolls with the panels.
    const int range = GetScrollRange(wxVERTICAL);
    int offset = 0;
    if (range > 0)
        offset = std::max(0, int(double(GetScrollPos(wxVERTICAL)) / range * virtualHeight));
    dc.DrawRoundedRectangle(10, 10 - offset, clientWidth - 20, virtualHeight - 20, 10);
}

void ktLoadFigureFromDBDialog::MainPanel::OnKeyDown(wxKeyEvent& event)
{
    event.Skip();
}

void ktLoadFigureFromDBDialog::MainPanel::OnLeftDown(wxMouseEvent&)
{
    dialog_->SelectPanel(nullptr);
}

ktLoadFigureFromDBDialog::MainPanel::Page& ktLoadFigureFromDBDialog::MainPanel::CurrentPage()
{
    return pages.back();
}

bool ktLoadFigureFromDBDialog::MainPanel::ShowCurrentPage(bool show)
{
    if (pages.empty())
        return false;
    for (RepositoryObjectDisplayPanel* panel : pages.back())
        panel->Show(show);
    return true;
}

void ktLoadFigureFromDBDialog::MainPanel::ShowProgress(int value)
{
    wxGauge* gauge = dialog_->bottomPanel ? dialog_->bottomPanel->gauge : nullptr;
    if (!dialog_->InServiceMode() || !gauge)
        return;
    gauge->SetValue(value);
    gauge->Refresh();
    gauge->Update();
    // The toolkit paints a native gauge only from its event loop: let paint and layout events
    // through, no user input.
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

bool ktLoadFigureFromDBDialog::MainPanel::AddPage(ktCategoryList categories, ktFigureList figures, bool sort)
{
    ShowCurrentPage(false);
    const size_t total = figures.size() + categories.size();
    size_t k = 0;
    // The first half of the gauge belongs to the download; building the panels fills the rest.
    const auto step = [&] { ShowProgress(int(float(++k) / float(total) * 50.0f) + 50); };
    Page figurePanels;
    for (std::unique_ptr<ktRepositoryFigure>& figure : figures)
    {
        step();
        auto* panel = new FigureDisplayPanel(std::move(figure), this);
        panel->LayoutContents();
        figurePanels.push_back(panel);
    }
    Page page;
    for (std::unique_ptr<ktRepositoryCategory>& category : categories)
    {
        step();
        auto* panel = new CategoryDisplayPanel(std::move(category), this);
        panel->LayoutContents();
        page.push_back(panel);
    }
    if (sort)
    {
        const auto byName = [](const RepositoryObjectDisplayPanel* a, const RepositoryObjectDisplayPanel* b) {
            return a->record->name.CmpNoCase(b->record->name) < 0;
        };
        std::stable_sort(page.begin(), page.end(), byName);
        std::stable_sort(figurePanels.begin(), figurePanels.end(), byName);
    }
    page.insert(page.end(), figurePanels.begin(), figurePanels.end());
    pages.push_back(std::move(page));
    pageValid.push_back(true);
    return true;
}

bool ktLoadFigureFromDBDialog::MainPanel::ShowFigureDetail(std::unique_ptr<ktRepositoryFigure> figure)
{
    if (!figure)
        return false;
    ShowCurrentPage(false);
    auto* panel = new FigureDetailDisplayPanel(std::move(figure), this);
    panel->LayoutContents();
    pages.push_back(Page{panel});
    pageValid.push_back(true);
    ShowProgress(100);
    return true;
}

void ktLoadFigureFromDBDialog::MainPanel::DestroyPage(Page& page)
{
    for (RepositoryObjectDisplayPanel* panel : page)
    {
        if (dialog_->cutPanel == panel)
            dialog_->cutPanel = nullptr;
        // A selection must never outlive its panel, whoever pops the page.
        if (dialog_->selectedPanel == panel)
        {
            dialog_->selectedPanel = nullptr;
            dialog_->selectedFigure = nullptr;
            dialog_->selectedCategory = nullptr;
        }
        panel->Destroy();
    }
    page.clear();
}

bool ktLoadFigureFromDBDialog::MainPanel::PopPage(bool force)
{
    if (pages.size() < 2 && !force)
        return false;
    if (pages.empty())
        return true;
    DestroyPage(pages.back());
    pages.pop_back();
    if (!pageValid.empty())
        pageValid.pop_back();
    ShowCurrentPage(true);
    return true;
}

bool ktLoadFigureFromDBDialog::MainPanel::PopToRoot()
{
    if (pages.empty())
        return false;
    while (pages.size() > 1)
    {
        DestroyPage(pages.back());
        pages.pop_back();
    }
    pageValid.resize(std::min<size_t>(pageValid.size(), 1));
    ShowCurrentPage(true);
    return true;
}

void ktLoadFigureFromDBDialog::MainPanel::LayoutPage()
{
    Freeze();
    Scroll(0, 0);
    const wxSize dialogSize = dialog_->GetClientSize();
    Move(0, kTopBarHeight);
    SetSize(dialogSize.x, dialogSize.y - kBottomBarHeight - kTopBarHeight);

    int y = kMargin;
    int rowHeight = 0;
    if (!pages.empty() && !CurrentPage().empty())
    {
        Page& page = CurrentPage();
        if (page.size() == 1 && page.front()->GetKind() == RepositoryObjectDisplayPanel::kDetailPanel)
        {
            RepositoryObjectDisplayPanel& detail = *page.front();
            detail.LayoutContents();
            // Room for the scroll bar the page will need.
            const wxSize size = detail.GetSize();
            if (size.y > GetSize().y - 20)
                detail.SetSize(size.x - 20, size.y);
        }

        int widest = 0;
        for (const RepositoryObjectDisplayPanel* panel : page)
            widest = std::max(widest, panel->GetSize().x);
        for (RepositoryObjectDisplayPanel* panel : page)
        {
            panel->SetSize(widest, panel->GetSize().y);
            const int kind = panel->GetKind();
            if (kind == RepositoryObjectDisplayPanel::kCategoryPanel ||
                kind == RepositoryObjectDisplayPanel::kFigurePanel)
                panel->nameLink->Move((widest - panel->nameLink->GetSize().x) / 2, 5);
        }

        // A page wider than the usable width still gets one column, at the left margin.
        const int usable = GetClientSize().x - 2 * kMargin;
        const int cols = std::max(1, usable / widest);
        const int cell = std::max(widest, usable / cols);
        size_t rowStart = 0;
        // Every panel of a finished row becomes as tall as its tallest.
        const auto closeRow = [&](size_t end) {
            for (; rowStart < end; ++rowStart)
                page[rowStart]->SetSize(page[rowStart]->GetSize().x, rowHeight);
        };
        int x = (cell - widest) / 2 + kMargin;
        for (size_t i = 0; i < page.size(); ++i)
        {
            RepositoryObjectDisplayPanel& panel = *page[i];
            if (i != 0 && i % cols == 0)
            {
                closeRow(i);
                y += kRowGap + rowHeight;
                rowHeight = 0;
                x = (cell - panel.GetSize().x) / 2 + kMargin;
            }
            panel.Move(x, y);
            x += cell;
            rowHeight = std::max(rowHeight, panel.GetSize().y);
        }
        closeRow(page.size());
    }
    SetVirtualSize(dialogSize.x, y + rowHeight + kMargin);
    Thaw();
}
