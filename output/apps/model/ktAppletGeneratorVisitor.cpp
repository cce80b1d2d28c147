#include "output/apps/model/ktAppletGeneratorVisitor.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktCircle.h"
#include "document/items/ktConic.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktLineCacheItem.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/items/ktPolygon.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocAppGenerators.h"
#include "engine/facade/Corvane.h"
#include "engine/mechanics/MechanicsSettings.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/solver/GraphObject.h"
#include "output/apps/model/AppletFont.h"
#include "output/apps/model/AppletGeometryLine.h"
#include "output/apps/model/AppletGeometryPoint.h"
#include "output/apps/model/AppletGeometryPolygon.h"
#include "output/apps/model/AppletModel.h"
#include "output/apps/model/ktAppletObjectCreator.h"
#include "ui/toolkit/wxHTTPEx.h"

#include <wx/font.h>

namespace
{
// The canvas sides the export dialog offers; a document's value outside them is replaced.
constexpr std::uint32_t kAppMinCanvasSide = 30;
constexpr std::uint32_t kAppMaxCanvasSide = 1500;
// The display kind whose fill colour and transparency are the app's background.
constexpr ktDisplayKind kBackgroundKind = 36;

int CheckedCanvasSide(std::uint32_t side)
{
    return static_cast<int>(side < kAppMinCanvasSide || side > kAppMaxCanvasSide ? ktAppletSettings::kDefaultCanvasSize
                                                                                  : side);
}

gobject* EngineObjectWithType(const KRGObject& object, int code)
{
    gobject* engineObject = object.Get();
    return engineObject && engineObject->type_code() == code ? engineObject : nullptr;
}

void ReplaceAll(std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    for (std::size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

ktAppletGeneratorVisitor::ktAppletGeneratorVisitor(ktDoc* document, const ktAppletSettings& appletSettings,
                                                   int targetCode)
    : document(document), targetCode(targetCode)
{
    settings = appletSettings;
    Corvane* engine = document ? document->GetEngine() : nullptr;
    if (!engine)
        return;
    model = engine->NewAppletModel().release();
    model->canvasWidth = CheckedCanvasSide(settings.width);
    model->canvasHeight = CheckedCanvasSide(settings.height);
    model->title = settings.title.ToStdWstring();
    model->header = ToHtmlText(settings.header.ToStdWstring());
    model->footer = ToHtmlText(settings.footer.ToStdWstring());
    const ktDisplayProperties defaults;
    const wxColour background = defaults.GetFillColour(kBackgroundKind);
    model->backgroundRed = background.Red();
    model->backgroundGreen = background.Green();
    model->backgroundBlue = background.Blue();
    model->backgroundTransparency = defaults.GetTransparency(kBackgroundKind);
    // The simulation controls of the apps read both.
    model->simulation = settings.simWanted;
    if (MechanicsSystem* mechanics = document->GetMechanicsSystem())
        model->SetTimeVariable(mechanics->Settings().GetTimeSymbol());
}

ktAppletGeneratorVisitor::~ktAppletGeneratorVisitor()
{
    delete model;
}

std::wstring ktAppletGeneratorVisitor::ToHtmlText(const std::wstring& text)
{
    std::wstring html = text;
    ReplaceAll(html, L"\\n", text.find(L"</") == std::wstring::npos ? L"<br/>" : L"");
    return html;
}

AppletFont ktAppletGeneratorVisitor::MakeAppletFont(const wxFont& font)
{
    AppletFont record;
    record.size = font.IsOk() ? font.GetPointSize() : record.size;
    if (!font.IsOk())
        return record;
    switch (font.GetFamily())
    {
    case wxFONTFAMILY_DECORATIVE: record.family = 1; break;
    case wxFONTFAMILY_ROMAN: record.family = 2; break;
    case wxFONTFAMILY_SCRIPT: record.family = 3; break;
    case wxFONTFAMILY_SWISS: record.family = 4; break;
    case wxFONTFAMILY_MODERN:
    case wxFONTFAMILY_TELETYPE: record.family = 5; break;
    default: record.family = 0; break;
    }
    const wxFontStyle style = font.GetStyle();
    record.italic = style == wxFONTSTYLE_ITALIC || style == wxFONTSTYLE_SLANT ? 1 : 0;
    const wxFontWeight weight = font.GetWeight();
    record.weight = weight == wxFONTWEIGHT_LIGHT ? 1 : weight == wxFONTWEIGHT_BOLD ? 2 : 0;
    record.underline = false;
    record.face.clear();
    return record;
}

void ktAppletGeneratorVisitor::CopyItemStyle(const ktDisplayProperties& properties, ktDisplayKind kind,
                                             AppletGeometryObject* object)
{
    ktAppletObjectCreator::CopyItemStyle(properties, kind, object);
}

bool ktAppletGeneratorVisitor::IsVisible(ktItem& item) const
{
    return item.GetDisplayProperties().GetVisible(item.GetDisplayKind());
}

bool ktAppletGeneratorVisitor::AngleFlag() const
{
    return !document || document->documentKind != 1;
}

void ktAppletGeneratorVisitor::CreateVisible(ktItem& item)
{
    if (!model || !IsVisible(item))
        return;
    ktAppletObjectCreator creator(model);
    std::shared_ptr<ktItem> none;
    item.Accept(creator, none);
    if (creator.createdObject)
        model->drawList.push_back(creator.createdObject);
}

void ktAppletGeneratorVisitor::SetBoundsFromSettings()
{
    if (settings.autoScale)
        return;
    model->SetFirstBounds(settings.bounds);
    model->SetSecondBounds(settings.canvasRegion);
}

void ktAppletGeneratorVisitor::Generate()
{
    Corvane* engine = document ? document->GetEngine() : nullptr;
    if (!engine || !model)
        return;
    document->VisitItems(*this, true);
    AddVariableInputs();
    AddOutputs();
    SetBoundsFromSettings();
    if (targetCode == 0)
        resultText = engine->WriteJavaApplet(*model, settings.name.ToStdWstring());
    else if (targetCode == 1)
        resultText = engine->WriteMathematicaApp(*model);
}

void ktAppletGeneratorVisitor::VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>&) { CreateVisible(item); }
void ktAppletGeneratorVisitor::VisitArc(ktArc& item, const std::weak_ptr<ktItem>&) { CreateVisible(item); }
void ktAppletGeneratorVisitor::VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>&)
{
    CreateVisible(item);
}
void ktAppletGeneratorVisitor::VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>&)
{
    CreateVisible(item);
}
void ktAppletGeneratorVisitor::VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>&)
{
    CreateVisible(item);
}
void ktAppletGeneratorVisitor::VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>&) { CreateVisible(item); }
void ktAppletGeneratorVisitor::VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>&) { CreateVisible(item); }
void ktAppletGeneratorVisitor::VisitConic(ktConic& item, const std::weak_ptr<ktItem>&) { CreateVisible(item); }
void ktAppletGeneratorVisitor::VisitLineInfinite(ktLineInfinite& item, const std::weak_ptr<ktItem>&)
{
    CreateVisible(item);
}
void ktAppletGeneratorVisitor::VisitVector(ktVector& item, const std::weak_ptr<ktItem>&) { CreateVisible(item); }
void ktAppletGeneratorVisitor::VisitPolygon(ktPolygon& item, const std::weak_ptr<ktItem>&) { CreateVisible(item); }

void ktAppletGeneratorVisitor::VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>&)
{
    if (item.GetEngineObject().as_circle())
        CreateVisible(item);
}

void ktAppletGeneratorVisitor::VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>&)
{
    if (item.GetEngineObject().as_segment())
        CreateVisible(item);
}

void ktAppletGeneratorVisitor::VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>&)
{
    gobject* line = item.GetEngineObject().as_line();
    if (!model || !line || !IsVisible(item))
        return;
    SymScalarAppletGeometryAxis* axis = model->AddAxis(line);
    if (!axis)
        return;
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    const ktDisplayKind kind = item.GetDisplayKind();
    CopyItemStyle(properties, kind, axis);
    const wxColour text = properties.GetTextColour(kind);
    axis->textRed = text.Red();
    axis->textGreen = text.Green();
    axis->textBlue = text.Blue();
    axis->kind = item.axisIdentifier;
    axis->units = properties.GetAxisUnits(kind);
    axis->showLabels = properties.GetAxisLabels(kind);
    model->drawList.push_back(axis);
}

void ktAppletGeneratorVisitor::VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>&)
{
    const std::shared_ptr<ktPoint> parent = std::dynamic_pointer_cast<ktPoint>(item.GetParent(0).lock());
    gobject* point = parent ? EngineObjectWithType(parent->GetEngineObject(), 6) : nullptr;
    if (!model || !point || !IsVisible(item))
        return;
    AppletGeometryPoint* object = model->AddLabelledPoint(point, item.GetLabelText().ToStdWstring());
    if (!object)
        return;
    // The point's own visit puts it on the draw list, if it is shown.
    const ktDisplayProperties& properties = item.GetDisplayProperties();
    const ktDisplayKind kind = item.GetDisplayKind();
    const wxColour text = properties.GetTextColour(kind);
    object->labelRed = text.Red();
    object->labelGreen = text.Green();
    object->labelBlue = text.Blue();
    object->labelFont = MakeAppletFont(properties.GetTextFont(kind));
    object->labelSize = properties.GetPointSize(kind);
}

void ktAppletGeneratorVisitor::VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>&)
{
    gobject* ngon = EngineObjectWithType(item.GetEngineObject(), 77);
    if (!model || !ngon || !IsVisible(item))
        return;
    AppletGeometryPolygon* polygon = model->AddRegularPolygon(ngon);
    if (!polygon)
        return;
    CopyItemStyle(item.GetDisplayProperties(), item.GetDisplayKind(), polygon);
    model->drawList.push_back(polygon);
}

ktJavaScriptGeneratorVisitor::ktJavaScriptGeneratorVisitor(ktDoc* document, const ktAppletSettings& settings,
                                                           int pageOption, const std::wstring& pageOptionText,
                                                           int pageFlag)
    : ktAppletGeneratorVisitor(document, settings, 2), pageOption(pageOption), pageOptionText(pageOptionText),
      pageFlag(pageFlag)
{
}

void ktJavaScriptGeneratorVisitor::Generate()
{
    if (!document || !document->GetEngine() || !model)
        return;
    document->VisitItems(*this, true);
    model->objects.ResolveReferences(*model);
    AddVariableInputs();
    AddFunctionInputs();
    AddOutputs();
    SetBoundsFromSettings();
    WriteApp();
}

void ktJavaScriptGeneratorVisitor::WriteApp()
{
    ktURLEncoder encoder;
    pageHead.clear();
    pageTail.clear();
    resultText = document->GetEngine()->WriteJavaScriptApp(*model, pageHead, pageTail, pageOptionText, pageFlag,
                                                           settings.name.ToStdWstring(), encoder, AngleFlag(),
                                                           pageOption);
}

ktLuaGeneratorVisitor::ktLuaGeneratorVisitor(ktDoc* document, const ktAppletSettings& settings)
    : ktJavaScriptGeneratorVisitor(document, settings, 0, std::wstring(), 0)
{
}

void ktLuaGeneratorVisitor::WriteApp()
{
    resultText = document->GetEngine()->WriteLuaApp(*model, settings.name.ToStdWstring(), AngleFlag());
}

std::wstring ktURLEncoder::Encode(const std::wstring& text)
{
    return UrlEncode(wxString(text)).ToStdWstring();
}

namespace
{
// The document's app entries, each one visitor run over the document's stored settings.
class ktAppGenerationDriver : public ktDocAppGenerators
{
public:
    std::wstring GenerateJavaApplet(ktDoc& document) override
    {
        ktAppletGeneratorVisitor visitor(&document, document.appletSettings, 0);
        visitor.Generate();
        return visitor.resultText;
    }
    std::wstring GenerateMathematicaApp(ktDoc& document) override
    {
        ktAppletGeneratorVisitor visitor(&document, document.appletSettings, 1);
        visitor.Generate();
        return visitor.resultText;
    }
    std::wstring GenerateHtmlApp(ktDoc& document, int pageOption, const std::wstring& pageOptionText, int pageFlag,
                                 std::wstring& head, std::wstring& tail) override
    {
        ktJavaScriptGeneratorVisitor visitor(&document, document.appletSettings, pageOption, pageOptionText,
                                             pageFlag);
        visitor.Generate();
        head = visitor.pageHead;
        tail = visitor.pageTail;
        return visitor.resultText;
    }
    std::wstring GenerateLuaApp(ktDoc& document) override
    {
        ktLuaGeneratorVisitor visitor(&document, document.appletSettings);
        visitor.Generate();
        return visitor.resultText;
    }
};
} // namespace

void RegisterAppGenerationDriver()
{
    static ktAppGenerationDriver driver;
    RegisterDocAppGenerators(&driver);
}
