// The shape, text and label elements built so far: their writing and their reading.

#include "document/fileformat/ktDocXmlShapeElements.h"

#include "document/display/ktDisplayProperties.h"
#include "document/fileformat/ktDocXmlDisplayGroups.h"
#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktLabel.h"
#include "engine/geometry/NumericVector.h"

#include <cmath>
#include <limits>
#include <memory>

namespace file_ktDocXmlShapeElements
{
double ShapeReal(const KRReal& value)
{
    return value.IsFinite() ? value.value : std::numeric_limits<double>::quiet_NaN();
}
} // namespace file_ktDocXmlShapeElements

class DXH_Label : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString& name, wxStringToStringHashMap& attributes) override
    {
        if (!GetDocument())
            return;
        hasPlace_ = ParsePoint(AttributeText(attributes, "x"), AttributeText(attributes, "y"), place_);
        state = ParseAttachMode(attributes);
        drawIndex = ParseInt(AttributeText(attributes, "draw_index"));
        // No item is current while the groups and the parents are read.
        reader->RegisterItem(name, {}, -1);
        reader->ClearAllChildValues();
    }

    void EndElement(const wxString& name, wxString) override
    {
        if (!GetDocument())
            return;
        const std::weak_ptr<ktItem> label = reader->FindLabelOfParent();
        if (label.expired())
            return;
        // The record the groups built goes first: making the label current clears it.
        const ktDisplayProperties record = reader->GetDisplayProperties();
        reader->RegisterItem(name, label, -1);
        reader->SetDrawIndex(drawIndex);
        ApplyAttachMode(label);
        // A place that does not read leaves the label where its point put it.
        if (hasPlace_)
            SetAttachedPosition(label, place_);
        ApplyDisplayProperties(label, record);
    }

private:
    s_point place_;
    bool hasPlace_ = false;
};

void RegisterShapeElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("label", std::make_shared<DXH_Label>(&reader));
}

void ktDocXmlOutputVisitor::VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle)
{
    using namespace file_ktDocXmlShapeElements;
    if (!Gate(item, handle, WritePass::Labels, WriteRule::Attached) || !stream_)
        return;
    stream_->StartElement("label");
    const s_point place = WriteAttachment(item);
    stream_->WriteAttribute("x", ShapeReal(place.x));
    stream_->WriteAttribute("y", ShapeReal(place.y));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    WriteParents(item);
    EndItemElement(item);
}
