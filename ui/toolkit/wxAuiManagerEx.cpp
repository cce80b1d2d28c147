#include "ui/toolkit/wxAuiManagerEx.h"

#include <wx/aui/dockart.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/statusbr.h>
#include <wx/tokenzr.h>

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace
{
// Splits at the separator, except where it is escaped with a backslash as the toolkit escapes
// "|" and ";" inside names and captions.
std::vector<std::wstring> SplitUnescaped(const std::wstring& text, wchar_t separator)
{
    std::vector<std::wstring> parts(1);
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == L'\\' && i + 1 < text.size())
        {
            parts.back() += text[i];
            parts.back() += text[++i];
        }
        else if (text[i] == separator)
            parts.emplace_back();
        else
            parts.back() += text[i];
    }
    return parts;
}

bool ParseNumber(const std::wstring& text, long low, long high)
{
    if (text.empty() || text.size() > 12)
        return false;
    std::string ascii;
    for (wchar_t c : text)
    {
        if (c != L'-' && (c < L'0' || c > L'9'))
            return false;
        ascii += static_cast<char>(c);
    }
    long value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    return error == std::errc() && end == ascii.data() + ascii.size() && value >= low && value <= high;
}

// Coordinates and sizes beyond this are no screen's; the toolkit would try to make such windows.
constexpr long Extent = 1000000;

bool IsWellFormedDock(const std::wstring& record)
{
    // dock_size(direction,layer,row)=size
    const std::wstring head = L"dock_size(";
    const size_t close = record.find(L")=");
    if (record.compare(0, head.size(), head) != 0 || close == std::wstring::npos)
        return false;
    const std::vector<std::wstring> place = SplitUnescaped(record.substr(head.size(), close - head.size()), L',');
    return place.size() == 3 && ParseNumber(place[0], 0, 5) && ParseNumber(place[1], 0, 1000) &&
           ParseNumber(place[2], 0, 1000) && ParseNumber(record.substr(close + 2), -1, Extent);
}

bool IsWellFormedPane(const std::wstring& record)
{
    bool named = false;
    for (const std::wstring& field : SplitUnescaped(record, L';'))
    {
        const size_t equals = field.find(L'=');
        if (equals == std::wstring::npos)
            return false;
        const std::wstring key = field.substr(0, equals);
        const std::wstring value = field.substr(equals + 1);
        if (key == L"name")
            named = !value.empty();
        else if (key == L"caption")
            continue;
        else if (key == L"state")
        {
            if (!ParseNumber(value, 0, 0x7fffffffL))
                return false;
        }
        else if (key == L"dir")
        {
            if (!ParseNumber(value, 0, 5))
                return false;
        }
        else if (key == L"layer" || key == L"row" || key == L"pos")
        {
            if (!ParseNumber(value, -1, 100000))
                return false;
        }
        else if (key == L"prop")
        {
            if (!ParseNumber(value, 0, 100000000))
                return false;
        }
        else
        {
            static const std::array<const wchar_t*, 10> sizes = {L"bestw", L"besth", L"minw",   L"minh",   L"maxw",
                                                                 L"maxh",  L"floatx", L"floaty", L"floatw", L"floath"};
            bool known = false;
            for (const wchar_t* size : sizes)
                known = known || key == size;
            if (!known || !ParseNumber(value, -Extent, Extent))
                return false;
        }
    }
    return named;
}
} // namespace

bool IsWellFormedPerspective(const wxString& perspective)
{
    const std::wstring text = perspective.ToStdWstring();
    std::vector<std::wstring> records = SplitUnescaped(text, L'|');
    // The toolkit ends every record with "|", so a whole string ends with an empty part.
    if (records.size() < 2 || !records.back().empty())
        return false;
    records.pop_back();
    if (records.front() != L"layout2")
        return false;
    for (size_t i = 1; i < records.size(); ++i)
    {
        const std::wstring& record = records[i];
        if (record.empty())
            return false;
        if (record.compare(0, 9, L"dock_size") == 0 ? !IsWellFormedDock(record) : !IsWellFormedPane(record))
            return false;
    }
    return true;
}

wxAuiManagerEx::wxAuiManagerEx(wxWindow* managedWindow, unsigned int flags) : wxAuiManager(managedWindow, flags) {}

void wxAuiManagerEx::Update()
{
    if (auto* frame = dynamic_cast<wxFrame*>(GetManagedWindow()))
    {
        if (wxStatusBar* status = frame->GetStatusBar())
        {
            status->Refresh(true);
            status->Update();
        }
    }
    wxAuiManager::Update();
}

wxAuiPaneInfo& wxAuiManagerEx::GetPaneByWindowId(int id)
{
    wxAuiPaneInfoArray& panes = GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
    {
        wxAuiPaneInfo& pane = panes.Item(i);
        if (pane.window && pane.window->GetId() == id)
            return pane;
    }
    return wxAuiNullPaneInfo;
}

wxAuiPaneInfo& wxAuiManagerEx::FindPane(const wxString& name)
{
    wxAuiPaneInfoArray& panes = GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
    {
        wxAuiPaneInfo& pane = panes.Item(i);
        if (pane.name == name)
            return pane;
    }
    return wxAuiNullPaneInfo;
}

void wxAuiManagerEx::FloatLostPanes()
{
    wxAuiManager::Update();
    wxWindow* managed = GetManagedWindow();
    if (!managed)
        return;
    wxRect frame = managed->GetScreenRect();
    int step = 20;
    if (wxAuiDockArt* art = GetArtProvider())
        step = art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) + art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
    frame.height -= step;

    wxPoint place = frame.GetTopLeft();
    bool changed = false;
    wxAuiPaneInfoArray& panes = GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
    {
        wxAuiPaneInfo& pane = panes.Item(i);
        if (!pane.IsShown() || pane.IsFloating() || !pane.window)
            continue;
        // An empty rectangle intersects nothing, so a window of no size counts as lost too.
        if (pane.window->GetScreenRect().Intersects(frame))
            continue;
        pane.Float().FloatingPosition(place);
        place.y += step;
        changed = true;
    }
    if (changed)
        wxAuiManager::Update();
}

bool wxAuiManagerEx::LoadPerspective(const wxString& perspective, bool update)
{
    if (!IsWellFormedPerspective(perspective))
        return false;
    const bool loaded = wxAuiManager::LoadPerspective(perspective, update);
    wxAuiPaneInfoArray& panes = GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        panes.Item(i).Caption(wxGetTranslation(panes.Item(i).name));
    return loaded;
}
