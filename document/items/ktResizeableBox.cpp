#include "document/items/ktResizeableBox.h"

#include "document/items/ktBoxWindows.h"
#include "document/items/ktViewTransform.h"
#include "engine/solver/VariableArray.h"

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace file_ktResizeableBox
{
bool ToolkitShiftDown()
{
    return wxGetKeyState(WXK_SHIFT);
}

ktResizeableBox::ShiftKeyReader shiftKeyReader = &ToolkitShiftDown;

// The grid on which two boxes are compared, in view units.
constexpr double kEquivalenceCell = 0.0001;
} // namespace file_ktResizeableBox

ktResizeableBox::ktResizeableBox(double left, double top, double boxWidth, double boxHeight, KRGObject object)
    : x(left), y(top), width(boxWidth), height(boxHeight), aspectRatio(boxHeight > 0 ? boxWidth / boxHeight : 0),
      engineObject(std::move(object))
{
}

void ktResizeableBox::SetAspectRatio(int mode, double ratio)
{
    aspectMode = mode;
    aspectRatio = ratio;
}

void ktResizeableBox::SetShiftKeyReader(ShiftKeyReader reader)
{
    file_ktResizeableBox::shiftKeyReader = reader ? reader : &file_ktResizeableBox::ToolkitShiftDown;
}

bool ktResizeableBox::IsShiftDown()
{
    return file_ktResizeableBox::shiftKeyReader();
}

void ktResizeableBox::ResizeBy(const s_vector& displacement, int count)
{
    const double dx = displacement.x.value;
    const double dy = displacement.y.value;
    if (count <= 1 && edgeFlags != ktBoxEdge::All)
    {
        double left = x;
        double top = y;
        double right = x + width;
        double bottom = y + height;
        if (edgeFlags & ktBoxEdge::Left)
            left += dx;
        if (edgeFlags & ktBoxEdge::Top)
            top += dy;
        if (edgeFlags & ktBoxEdge::Right)
            right += dx;
        if (edgeFlags & ktBoxEdge::Bottom)
            bottom += dy;
        wxRealRect dragged(wxRealPoint(left, top), wxRealPoint(right, bottom));
        ApplyAspectRatio(dragged, edgeFlags);
        x = dragged.x;
        y = dragged.y;
        width = dragged.width;
        height = dragged.height;
    }
    else
    {
        x += dx;
        y += dy;
    }
    anchored = false;
}

void ktResizeableBox::ApplyAspectRatio(wxRealRect& rectangle, int edges) const
{
    if (!(aspectRatio > 0) || !(rectangle.width > 0) || !(rectangle.height > 0) || !IsShiftDown())
        return;
    const bool sideDragged = (edges & (ktBoxEdge::Left | ktBoxEdge::Right)) != 0;
    const bool endDragged = (edges & (ktBoxEdge::Top | ktBoxEdge::Bottom)) != 0;
    switch (aspectMode)
    {
    case ktBoxAspect::HeightFollowsWidth:
        rectangle.height = rectangle.width / aspectRatio;
        break;
    case ktBoxAspect::WidthFollowsHeight:
        rectangle.width = rectangle.height * aspectRatio;
        break;
    case ktBoxAspect::FollowDraggedEdge:
        if (sideDragged)
            rectangle.height = rectangle.width / aspectRatio;
        else if (endDragged)
            rectangle.width = rectangle.height * aspectRatio;
        break;
    default:
        break;
    }
}

bool ktResizeableBox::IsEquivalentTo(const std::shared_ptr<ktItem>& other) const
{
    const auto* box = dynamic_cast<const ktResizeableBox*>(other.get());
    if (!box || box == this)
        return false;
    return wxRealRect(x, y, width, height)
        .EqualsOnGrid(wxRealRect(box->x, box->y, box->width, box->height), file_ktResizeableBox::kEquivalenceCell);
}

void ktResizeableBox::SetAnchor(const s_point& world)
{
    anchor = world;
    anchored = true;
}

wxRealRect ktResizeableBox::GetRect(const ktViewTransform& transform)
{
    if (GetDisplayProperties().GetPinned(GetDisplayKind()) || !anchored)
        UpdateAnchorFromRect(transform);
    else
        UpdateRectFromAnchor(transform);
    return wxRealRect(x, y, width, height);
}

void ktResizeableBox::UpdateRectFromAnchor(const ktViewTransform& transform)
{
    if (!anchored)
        return;
    const s_point view = transform.WorldToView(anchor);
    x = view.x.value;
    y = view.y.value;
}

void ktResizeableBox::UpdateAnchorFromRect(const ktViewTransform& transform)
{
    SetAnchor(transform.ViewToWorld(s_point(x, y)));
}

void ktResizeableBox::GetScreenRect(const ktViewTransform& transform, wxRect& rectangle) const
{
    const wxPoint topLeft = transform.ViewToScreenPixel(s_point(x, y));
    const wxPoint bottomRight = transform.ViewToScreenPixel(s_point(x + width, y + height));
    rectangle = wxRect(topLeft, bottomRight);
}

ktPicture::ktPicture(double left, double top, double boxWidth, double boxHeight, KRGObject object)
    : ktResizeableBox(left, top, boxWidth, boxHeight, std::move(object))
{
}

bool ktPicture::SetImageFromFile(const wxString& fileName)
{
    return SetKey(ktImageManager::GetInstance()->AddFromFile(fileName));
}

bool ktPicture::SetImage(const wxImage& image)
{
    return SetKey(ktImageManager::GetInstance()->AddFromImage(image));
}

bool ktPicture::SetImageFromData(const wxString& data, const wxString& fileName)
{
    return SetKey(ktImageManager::GetInstance()->AddFromData(data, fileName));
}

bool ktPicture::SetKey(const wxString& key)
{
    if (!ktImageManager::GetInstance()->Contains(key))
        return false;
    pictureKey_ = key;
    UpdateAspectFromImage();
    return true;
}

std::shared_ptr<wxImageEx> ktPicture::GetImage() const
{
    return GetImageVariant(0);
}

std::shared_ptr<wxImageEx> ktPicture::GetImageVariant(int variant) const
{
    return ktImageManager::GetInstance()->GetImage(pictureKey_, variant);
}

wxString ktPicture::GetFileName() const
{
    return ktImageManager::GetInstance()->GetPath(pictureKey_);
}

const wxString& ktPicture::GetImageData() const
{
    return ktImageManager::GetInstance()->GetData(pictureKey_);
}

bool ktPicture::HasImage() const
{
    const auto image = GetImage();
    return image && image->IsOk();
}

void ktPicture::UpdateAspectFromImage()
{
    const auto image = GetImage();
    if (image && image->IsOk() && image->GetWidth() > 0 && image->GetHeight() > 0)
        SetAspectRatio(ktBoxAspect::FollowDraggedEdge, static_cast<double>(image->GetWidth()) / image->GetHeight());
}

void ktPicture::FitToImage()
{
    const auto image = GetImage();
    if (!image || !image->IsOk() || width <= 0 || height <= 0 || image->GetWidth() <= 0 || image->GetHeight() <= 0)
        return;
    const double pictureRatio = static_cast<double>(image->GetWidth()) / image->GetHeight();
    const double boxRatio = width / height;
    if (pictureRatio > boxRatio)
        height = width / pictureRatio;
    else if (pictureRatio < boxRatio)
        width = height * pictureRatio;
}

void ktPicture::SetMaskColour(const wxColour& colour)
{
    const auto image = GetImage();
    if (image && image->IsOk() && colour.IsOk())
        image->SetMaskColour(colour.Red(), colour.Green(), colour.Blue());
}

ktPlotBox::ktPlotBox(double left, double top, double boxWidth, double boxHeight, KRGObject object, int windowId,
                     std::shared_ptr<ktPlotData> data)
    : ktResizeableBox(left, top, boxWidth, boxHeight, std::move(object)), windowId_(windowId), data_(std::move(data))
{
    if (HasPlotWindowMaker())
        frame_ = std::make_unique<ktPlotFrame>(windowId_, data_);
}

ktPlotBox::~ktPlotBox() = default;

std::shared_ptr<ktPlot> ktPlotBox::GetPlotWindow() const
{
    return frame_ ? frame_->GetPlot() : nullptr;
}

std::shared_ptr<ktPlotData> ktPlotBox::GetPlot() const
{
    if (const auto plot = GetPlotWindow())
        return plot->GetData();
    return data_;
}

void ktPlotBox::SetPlot(const std::shared_ptr<ktPlotData>& data)
{
    data_ = data;
    if (const auto plot = GetPlotWindow())
        plot->SetData(data);
}

namespace file_ktResizeableBoxData
{
// Whether the data's variable is among the variables, by name.
bool NamesVariable(const ktVisualOutputData* data, const VariableArray& variables)
{
    if (!data || data->GetVariableName().AsString().empty())
        return false;
    for (int i = 0; i < variables.Count(); ++i)
        if (variables.GetName(i) == data->GetVariableName())
            return true;
    return false;
}

// The data's results of that name take the value: without a window the data is all the box
// shows, and all the document text keeps.
void TakeResult(ktVisualOutputData* data, const ktResult& result)
{
    if (!data)
        return;
    for (ktResult& held : data->results)
        if (held.name == result.name)
        {
            const KRName name = held.name;
            held = result;
            held.name = name;
        }
}

void RenameResults(ktVisualOutputData* data, const std::wstring& oldName, const std::wstring& newName)
{
    if (!data || oldName == newName)
        return;
    for (ktResult& held : data->results)
        if (held.name.AsString() == oldName)
            held.name = KRName(newName);
}
} // namespace file_ktResizeableBoxData

// Without a window the box answers from its own data, so that the document does not take a
// box whose variable and results are all there for one that follows nothing, and remove it.
bool ktPlotBox::DependsOnVariables(const VariableArray& variables) const
{
    if (const auto plot = GetPlotWindow())
        return plot->DependsOnVariables(variables);
    return file_ktResizeableBoxData::NamesVariable(data_.get(), variables);
}

void ktPlotBox::UpdateForVariables(const VariableArray& variables)
{
    if (const auto plot = GetPlotWindow())
        plot->UpdateForVariables(variables);
}

void ktPlotBox::UpdateResult(const ktResult& result)
{
    if (const auto plot = GetPlotWindow())
        plot->UpdateResult(result);
    else
        file_ktResizeableBoxData::TakeResult(data_.get(), result);
}

bool ktPlotBox::RefreshResults()
{
    // Nothing is drawn without a window, so nothing needs drawing again.
    const auto plot = GetPlotWindow();
    return plot && plot->RefreshResults();
}

bool ktPlotBox::HasResults() const
{
    if (const auto plot = GetPlotWindow())
        return plot->HasResults();
    return data_ && !data_->results.empty();
}

void ktPlotBox::RenameResult(const std::wstring& oldName, const std::wstring& newName)
{
    if (const auto plot = GetPlotWindow())
        plot->RenameResult(oldName, newName);
    else
        file_ktResizeableBoxData::RenameResults(data_.get(), oldName, newName);
}

void ktPlotBox::RemoveOutput(const std::wstring& outputName)
{
    if (const auto plot = GetPlotWindow())
        plot->RemoveOutput(outputName);
    else if (data_)
        std::erase_if(data_->results, [&](const ktResult& held) { return held.name.AsString() == outputName; });
}

void ktPlotBox::Draw(wxDC& dc, const wxRect& area, unsigned char alpha)
{
    if (const auto plot = GetPlotWindow())
        plot->Draw(dc, area, alpha, scale);
}

ktTableBox::ktTableBox(double left, double top, double boxWidth, double boxHeight, KRGObject object, int windowId,
                       std::shared_ptr<ktTableData> data)
    : ktResizeableBox(left, top, boxWidth, boxHeight, std::move(object)), windowId_(windowId), data_(std::move(data))
{
    if (HasTableWindowMaker())
        frame_ = std::make_unique<ktTableFrame>(windowId_, data_);
}

ktTableBox::~ktTableBox() = default;

std::shared_ptr<ktTable> ktTableBox::GetTableWindow() const
{
    return frame_ ? frame_->GetTable() : nullptr;
}

bool ktTableBox::DependsOnVariables(const VariableArray& variables) const
{
    if (const auto table = GetTableWindow())
        return table->DependsOnVariables(variables);
    return file_ktResizeableBoxData::NamesVariable(data_.get(), variables);
}

void ktTableBox::UpdateForVariables(const VariableArray& variables)
{
    if (const auto table = GetTableWindow())
        table->UpdateForVariables(variables);
}

void ktTableBox::UpdateResult(const ktResult& result)
{
    if (const auto table = GetTableWindow())
        table->UpdateResult(result);
    else
        file_ktResizeableBoxData::TakeResult(data_.get(), result);
}

void ktTableBox::RenameResult(const std::wstring& oldName, const std::wstring& newName)
{
    if (const auto table = GetTableWindow())
        table->RenameResult(oldName, newName);
    else
        file_ktResizeableBoxData::RenameResults(data_.get(), oldName, newName);
}

void ktTableBox::SetTableData(const std::shared_ptr<ktTableData>& data)
{
    data_ = data;
    if (const auto table = GetTableWindow())
        table->SetData(data);
}

wxString ktTableBox::GetText() const
{
    const auto table = GetTableWindow();
    return table ? table->GetText() : wxString();
}

namespace file_ktResizeableBox
{
// A size scaled for drawing, truncated as the grid's sizes are whole pixels.
int Scaled(int size, double s)
{
    return static_cast<int>(size * s);
}

wxFont ScaledFont(const wxFont& font, double s)
{
    if (!font.IsOk())
        return font;
    wxFont scaled(font);
    const int points = Scaled(font.GetPointSize(), s);
    if (points > 0)
        scaled.SetPointSize(points);
    return scaled;
}
} // namespace file_ktResizeableBox

void ktTableBox::Draw(wxDC& dc, const wxRect& area, unsigned char alpha)
{
    const auto table = GetTableWindow();
    if (!table)
        return;
    using file_ktResizeableBox::Scaled;
    using file_ktResizeableBox::ScaledFont;
    const double s = scale;
    table->SetGridLineColour(ColourWithAlpha(table->GetGridLineColour(), alpha));
    table->SetLabelBackgroundColour(ColourWithAlpha(table->GetLabelBackgroundColour(), alpha));
    table->SetLabelTextColour(ColourWithAlpha(table->GetLabelTextColour(), alpha));
    table->SetCellBackgroundColour(ColourWithAlpha(table->GetCellBackgroundColour(), alpha));
    table->SetCellTextColour(ColourWithAlpha(table->GetCellTextColour(), alpha));

    const wxFont labelFont = table->GetLabelFont();
    const wxFont cellFont = table->GetCellFont();
    const int rowLabels = table->GetRowLabelSize();
    const int colLabels = table->GetColLabelSize();
    std::vector<int> widths(static_cast<std::size_t>(std::max(0, table->GetNumberCols())));
    std::vector<int> heights(static_cast<std::size_t>(std::max(0, table->GetNumberRows())));

    table->BeginBatch();
    table->SetLabelFont(ScaledFont(labelFont, s));
    table->SetCellFont(ScaledFont(cellFont, s));
    table->SetRowLabelSize(Scaled(rowLabels, s));
    table->SetColLabelSize(Scaled(colLabels, s));
    for (std::size_t col = 0; col < widths.size(); ++col)
    {
        widths[col] = table->GetColSize(static_cast<int>(col));
        table->SetColSize(static_cast<int>(col), Scaled(widths[col], s));
    }
    for (std::size_t row = 0; row < heights.size(); ++row)
    {
        heights[row] = table->GetRowSize(static_cast<int>(row));
        table->SetRowSize(static_cast<int>(row), Scaled(heights[row], s));
    }
    table->EndBatch();
    table->Draw(dc, area);

    table->BeginBatch();
    table->SetLabelFont(labelFont);
    table->SetCellFont(cellFont);
    table->SetRowLabelSize(rowLabels);
    table->SetColLabelSize(colLabels);
    for (std::size_t col = 0; col < widths.size(); ++col)
        table->SetColSize(static_cast<int>(col), widths[col]);
    for (std::size_t row = 0; row < heights.size(); ++row)
        table->SetRowSize(static_cast<int>(row), heights[row]);
    table->EndBatch();
}

ktText::ktText(double left, double top, double boxWidth, double boxHeight, KRGObject object)
    : ktResizeableBox(left, top, boxWidth, boxHeight, std::move(object))
{
}
