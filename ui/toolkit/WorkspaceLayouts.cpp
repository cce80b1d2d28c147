#include "ui/toolkit/WorkspaceLayouts.h"

#include "ui/toolkit/ConfigHelpers.h"
#include "ui/toolkit/PaneNames.h"

#include <wx/config.h>
#include <wx/intl.h>

#include <array>

namespace
{
constexpr long ToolbarState = 2106096;
constexpr long NotebookState = 768;
constexpr long ShownPanel = 18876156;
constexpr long HiddenPanel = 18876158;

struct Floating
{
    int x = -1, y = -1, w = -1, h = -1;
};

// One pane of the built-in layouts; both share everything but state, position and where the
// pane floats.
struct BuiltInPane
{
    const char* name;
    int dir, layer, row, bestw, besth;
    long dynamicState;
    int dynamicPos;
    Floating dynamicFloating;
    long publishingState;
    int publishingPos;
};

const std::array<BuiltInPane, 10> builtInPanes = {{
    {PaneNames::MainToolbar, 1, 10, 0, 782, 34, ToolbarState, 0, {}, ToolbarState, 0},
    {PaneNames::FrameNotebook, 5, 0, 0, 430, 200, NotebookState, 0, {}, NotebookState, 0},
    {PaneNames::Draw, 2, 0, 0, 211, 94, ShownPanel, 0, {}, ShownPanel, 0},
    {PaneNames::Constrain, 2, 0, 0, 206, 66, ShownPanel, 113, {1459, 511, 222, 100}, ShownPanel, 113},
    {PaneNames::Annotate, 2, 0, 0, 206, 66, HiddenPanel, 206, {}, ShownPanel, 198},
    {PaneNames::Construct, 2, 0, 0, 206, 66, ShownPanel, 198, {1458, 598, 222, 100}, ShownPanel, 283},
    {PaneNames::Calculate, 2, 0, 0, 178, 66, ShownPanel, 283, {1460, 682, 194, 100}, HiddenPanel, 0},
    {PaneNames::Symbols, 2, 0, 0, 221, 132, ShownPanel, 368, {1460, 441, 237, 166}, ShownPanel, 368},
    {PaneNames::AnnotationSymbols, 2, 0, 0, 202, 58, HiddenPanel, 530, {}, ShownPanel, 519},
    {PaneNames::Variables, 2, 0, 0, 216, 306, ShownPanel, 519, {973, 358, 232, 340}, HiddenPanel, 0},
}};

wxString BuildPerspective(bool dynamic)
{
    wxString result = "layout2|";
    for (const BuiltInPane& pane : builtInPanes)
    {
        const Floating floating = dynamic ? pane.dynamicFloating : Floating{};
        result += wxString::Format("name=%s;caption=%s;state=%ld;dir=%d;layer=%d;row=%d;pos=%d;prop=100000;"
                                   "bestw=%d;besth=%d;minw=-1;minh=-1;maxw=-1;maxh=-1;"
                                   "floatx=%d;floaty=%d;floatw=%d;floath=%d|",
                                   pane.name, pane.name, dynamic ? pane.dynamicState : pane.publishingState, pane.dir,
                                   pane.layer, pane.row, dynamic ? pane.dynamicPos : pane.publishingPos, pane.bestw,
                                   pane.besth, floating.x, floating.y, floating.w, floating.h);
    }
    result += "dock_size(1,10,0)=36|dock_size(5,0,0)=432|dock_size(2,0,0)=223|";
    return result;
}

// The trimmed name, or empty text when the name would leave the group of named layouts: the
// configuration reads a "/" in a key as a path, so "../Current3/Current" would reach another
// setting.
wxString LayoutKey(const wxString& name)
{
    wxString trimmed = name;
    trimmed.Trim(true).Trim(false);
    if (trimmed.find('/') != wxString::npos)
        return wxString();
    return trimmed;
}
} // namespace

const wxString& PerspectiveStore::DynamicGeometryName()
{
    static const wxString name = wxGetTranslation("Dynamic Geometry");
    return name;
}

const wxString& PerspectiveStore::GeometryPublishingName()
{
    static const wxString name = wxGetTranslation("Geometry Publishing");
    return name;
}

const wxString& PerspectiveStore::DynamicGeometryPerspective()
{
    static const wxString perspective = BuildPerspective(true);
    return perspective;
}

const wxString& PerspectiveStore::GeometryPublishingPerspective()
{
    static const wxString perspective = BuildPerspective(false);
    return perspective;
}

wxString PerspectiveStore::LoadCurrent() const
{
    wxConfigBase* config = GetConfig(false);
    if (!config)
        return wxString();
    config->SetPath(basePath_ + "Current3");
    return config->Read("Current", wxString());
}

bool PerspectiveStore::SaveCurrent(const wxString& perspective) const
{
    wxConfigBase* config = GetConfig(false);
    if (!config || perspective.empty())
        return false;
    config->SetPath(basePath_ + "Current3");
    return config->Write("Current", perspective);
}

int PerspectiveStore::GetCount() const
{
    wxConfigBase* config = GetConfig(false);
    if (!config)
        return 2;
    config->SetPath(basePath_ + "Saved3");
    return static_cast<int>(config->GetNumberOfEntries(false)) + 2;
}

void PerspectiveStore::GetNames(wxArrayString& names) const
{
    if (wxConfigBase* config = GetConfig(false))
    {
        config->SetPath(basePath_ + "Saved3");
        wxString key;
        long cookie = 0;
        for (bool more = config->GetFirstEntry(key, cookie); more; more = config->GetNextEntry(key, cookie))
            names.Add(key);
    }
    names.Add(DynamicGeometryName());
    names.Add(GeometryPublishingName());
    names.Sort();
}

bool PerspectiveStore::Save(const wxString& name, const wxString& perspective) const
{
    wxConfigBase* config = GetConfig(false);
    const wxString key = LayoutKey(name);
    if (!config || key.empty() || perspective.empty())
        return false;
    config->SetPath(basePath_ + "Saved3");
    return config->Write(key, perspective);
}

bool PerspectiveStore::Delete(const wxString& name) const
{
    wxConfigBase* config = GetConfig(false);
    const wxString key = LayoutKey(name);
    if (!config || key.empty())
        return false;
    config->SetPath(basePath_ + "Saved3");
    return config->DeleteEntry(key, false);
}

wxString PerspectiveStore::Load(const wxString& name) const
{
    const wxString key = LayoutKey(name);
    if (wxConfigBase* config = GetConfig(false); config && !key.empty())
    {
        config->SetPath(basePath_ + "Saved3");
        wxString stored;
        if (config->Read(key, &stored) && !stored.empty())
            return stored;
    }
    if (name == DynamicGeometryName())
        return DynamicGeometryPerspective();
    if (name == GeometryPublishingName())
        return GeometryPublishingPerspective();
    return wxString();
}
