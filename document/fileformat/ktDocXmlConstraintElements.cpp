// The constraint elements built so far: their writing and their reading.

#include "document/fileformat/ktDocXmlConstraintElements.h"

#include "document/fileformat/ktDocXmlOutputVisitor.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/fileformat/xml/wxXmlOutputStream.h"
#include "document/items/ktIncidence.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "engine/solver/GraphObject.h"

#include <memory>

namespace file_ktDocXmlConstraintElements
{
wxString AttributeText(wxStringToStringHashMap& attributes, const char* name)
{
    const auto found = attributes.find(name);
    return found == attributes.end() ? wxString() : found->second;
}
} // namespace file_ktDocXmlConstraintElements

class DXH_Incidence : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        using file_ktDocXmlConstraintElements::AttributeText;
        ktDoc* document = GetDocument();
        if (!document)
            return;
        const wxString pointId = AttributeText(attributes, "point");
        const wxString curveId = AttributeText(attributes, "curve");
        const std::weak_ptr<ktItem> point = pointId.empty() ? std::weak_ptr<ktItem>() : reader->FindItem(pointId);
        const std::weak_ptr<ktItem> curve = curveId.empty() ? std::weak_ptr<ktItem>() : reader->FindItem(curveId);
        std::weak_ptr<ktItem> item = document->AddIncidence(point, curve);
        if (item.expired())
            item = FindPointOnCurve(*document, point, curve);
        reader->RegisterItem(AttributeText(attributes, "id"), item, ParseInt(AttributeText(attributes, "index")));
        reader->SetDrawIndex(ParseInt(AttributeText(attributes, "draw_index")));
    }

private:
    // The edit finds an earlier incidence only when it is a plain incidence edge; the one an
    // arc puts on each end point for a conic is a point-on-curve edge, which the engine will
    // not make twice. That one is the element's item.
    static std::weak_ptr<ktItem> FindPointOnCurve(ktDoc& document, const std::weak_ptr<ktItem>& point,
                                                  const std::weak_ptr<ktItem>& curve)
    {
        const std::shared_ptr<ktItem> p = point.lock();
        const std::shared_ptr<ktItem> c = curve.lock();
        if (!p || !c || !document.GetItemSet())
            return {};
        const KRGObject pointObject = p->GetEngineObject();
        const KRGObject curveObject = c->GetEngineObject();
        if (!pointObject || !curveObject)
            return {};
        for (const auto& item : document.GetItemSet()->GetItems())
            if (const auto* incidence = dynamic_cast<ktIncidence*>(item.get()))
                if (incidence->GetPointObject().Get() == pointObject.Get() &&
                    incidence->GetCurveObject().Get() == curveObject.Get())
                    return item;
        return {};
    }
};

// Appends the id text, as it is, to the enclosing element's list of parents.
class DXH_Parent : public ktDocXmlParser::ktDocXmlHandler
{
public:
    using ktDocXmlHandler::ktDocXmlHandler;

    void StartElement(const wxString&, wxStringToStringHashMap& attributes) override
    {
        if (GetDocument())
            reader->AddChildValue(ktDocXmlParser::kParentKey,
                                  file_ktDocXmlConstraintElements::AttributeText(attributes, "id"));
    }
};

void RegisterConstraintElements(ktDocXmlParser& reader)
{
    reader.RegisterHandler("incidence", std::make_shared<DXH_Incidence>(&reader));
    reader.RegisterHandler("parent", std::make_shared<DXH_Parent>(&reader));
}

void ktDocXmlOutputVisitor::VisitIncidence(ktIncidence& item, const std::weak_ptr<ktItem>& handle)
{
    if (!Gate(item, handle, WritePass::Constraints, WriteRule::Pair) || !stream_ || !document_)
        return;
    stream_->StartElement("incidence");
    stream_->WriteAttribute("id", GetItemId(handle));
    stream_->WriteAttribute("draw_index", static_cast<std::int32_t>(GetDrawIndex(handle)));
    stream_->WriteAttribute("index", static_cast<std::int32_t>(GetItemIndex(handle)));
    stream_->WriteAttribute("point", GetOwnerId(item.GetPointObject().Get()));
    stream_->WriteAttribute("curve", GetOwnerId(item.GetCurveObject().Get()));
    EndItemElement(item);
}
