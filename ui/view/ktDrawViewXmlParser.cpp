#include "ui/view/ktDrawViewXmlParser.h"

#include "document/display/ktPropertyMask.h"
#include "document/fileformat/ktDocXmlParser.h"
#include "document/model/ktDoc.h"
#include "ui/rendering/ktZoom.h"
#include "ui/view/ktDrawView.h"

#include <memory>
#include <optional>

class ktDrawViewXmlParser::ktDrawViewXmlHandler : public ktXMLHandler
{
public:
    explicit ktDrawViewXmlHandler(ktDrawViewXmlParser* owner) : reader(owner) {}

protected:
    ktDrawViewXmlParser* reader;
};

namespace file_ktDrawViewXmlParser
{
using Handler = ktDrawViewXmlParser::ktDrawViewXmlHandler;
using Attributes = wxStringToStringHashMap;

double Real(Attributes& attributes, const char* name)
{
    return ktDocXmlParser::ktDocXmlHandler::ReadReal(attributes[name]).value_or(0.0);
}

// An absent coordinate is 0; one that is there but no finite number is none at all, so that
// a broken pan or origin is passed over instead of reaching the transform as NaN.
std::optional<double> Coordinate(Attributes& attributes, const char* name)
{
    const wxString& text = attributes[name];
    if (text.empty())
        return 0.0;
    return ktDocXmlParser::ktDocXmlHandler::ReadReal(text);
}

int Int(Attributes& attributes, const char* name)
{
    return ktDocXmlParser::ktDocXmlHandler::ReadInt(attributes[name]).value_or(0);
}

// The colour the text names, or the fallback when it names none.
wxColour Colour(const wxString& text, const wxColour& fallback)
{
    wxColour colour;
    return !text.empty() && colour.Set(text) ? colour : fallback;
}

class DVXH_DrawView : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const wxString&, Attributes&) override { reader->insideDrawView = true; }
    void EndElement(const wxString&, wxString) override { reader->insideDrawView = false; }
};

class DVXH_Geometry : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const wxString&, Attributes& attributes) override
    {
        ktDrawView* view = reader->GetView();
        if (!reader->insideDrawView || !view)
            return;
        // Origin and scale belong to a transform with its final base scale.
        view->InitZoomResolution();
        const std::optional<double> x = Coordinate(attributes, "originx");
        const std::optional<double> y = Coordinate(attributes, "originy");
        if (x && y)
            view->SetGeometryOrigin(s_point(*x, *y), false);
        if (!attributes["scale"].empty())
            view->SetGeometryScaleUniform(Real(attributes, "scale"));
        else if (!attributes["scalex"].empty() && !attributes["scaley"].empty())
            view->SetGeometryScale(Real(attributes, "scalex"), Real(attributes, "scaley"), false);
        if (const wxString& axes = attributes["axes_visible"]; !axes.empty())
            view->GetAxesRecord().SetVisible(ParseBool(axes));
        if (const wxString& grid = attributes["grid_visible"]; !grid.empty())
            view->GetMajorGridRecord().SetVisible(ParseBool(grid));
    }
};

class DVXH_Style : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const wxString&, Attributes& attributes) override
    {
        ktDrawView* view = reader->GetView();
        if (!reader->insideDrawView || !view)
            return;
        reader->insideStyle = true;
        ktDisplayProperties& background = view->GetBackgroundRecord();
        if (const wxString& text = attributes["background_color"]; !text.empty())
            background.SetFillColour(Colour("#" + text, background.GetFillColour(DisplayKind::Background)));
        if (!attributes["background_transparency"].empty())
            background.SetTransparency(Int(attributes, "background_transparency"));
    }
    void EndElement(const wxString&, wxString) override { reader->insideStyle = false; }
};

class DVXH_Grid : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const wxString&, Attributes& attributes) override
    {
        ktDrawView* view = reader->GetView();
        if (!reader->insideStyle || !view)
            return;
        const bool major = ParseBool(attributes["major"]);
        const ktDisplayProperties& record = major ? view->GetMajorGridRecord() : view->GetMinorGridRecord();
        const wxColour colour =
            Colour(attributes["color"], record.GetLineColour(major ? DisplayKind::MajorGrid : DisplayKind::MinorGrid));
        view->SetGridStyle(major, colour, Int(attributes, "style"), Int(attributes, "width"),
                           Int(attributes, "subdivisions"));
    }
};

class DVXH_Display : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const wxString&, Attributes& attributes) override
    {
        ktDrawView* view = reader->GetView();
        if (!reader->insideDrawView || !view)
            return;
        view->InitZoomResolution();
        const std::optional<double> x = Coordinate(attributes, "panx");
        const std::optional<double> y = Coordinate(attributes, "pany");
        // An absent zoom reads as 0 and is refused with every other the transform cannot take.
        const double zoom = Real(attributes, "zoom");
        if (!x || !y || !(zoom >= ktZoom::kMinZoom && zoom <= ktZoom::kMaxZoom))
            return;
        view->SetZoomAndPan(zoom, s_vector(*x, *y), false);
        // Shown at once but not marked: the pan and zoom are how the file was left, and merely
        // opening it must not make the document ask to be saved.
        view->UpdateScrollRange();
        view->OnUpdate(view, nullptr);
    }
};

// The document's own element: its id and title belong to the document being opened. A paste
// or an undo step reads the same element from the clipboard or a snapshot, whose id and title
// must not replace the document's own.
class DVXH_Document : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const wxString&, Attributes& attributes) override
    {
        reader->insideDrawView = false;
        ktDrawView* view = reader->GetView();
        ktDoc* document = view ? view->GetDoc() : nullptr;
        if (!document || !document->opening)
            return;
        if (const std::optional<int> id = ktDocXmlParser::ktDocXmlHandler::ReadInt(attributes["id"]))
            document->documentId = *id;
        if (const wxString& title = attributes["title"]; !title.empty())
            document->SetTitle(title);
    }
    void EndElement(const wxString&, wxString) override { reader->insideDrawView = false; }
};
} // namespace file_ktDrawViewXmlParser

ktDrawViewXmlParser::ktDrawViewXmlParser(ktDrawView* view) : view_(view)
{
    using namespace file_ktDrawViewXmlParser;
    AddHandler("draw_view", std::make_shared<DVXH_DrawView>(this));
    AddHandler("geometry", std::make_shared<DVXH_Geometry>(this));
    AddHandler("style", std::make_shared<DVXH_Style>(this));
    AddHandler("grid", std::make_shared<DVXH_Grid>(this));
    AddHandler("display", std::make_shared<DVXH_Display>(this));
    AddHandler("document", std::make_shared<DVXH_Document>(this));
}

bool ktDrawViewXmlParser::ParseFile(const wxString& path)
{
    return view_ && ktXMLParser::ParseFile(path);
}

bool ktDrawViewXmlParser::ParseBuffer(const void* bytes, std::size_t count)
{
    return view_ && ktXMLParser::ParseBuffer(bytes, count);
}
