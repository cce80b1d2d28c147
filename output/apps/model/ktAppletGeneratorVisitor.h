#pragma once

// The app generation driver: turns one document into the model of an interactive app and hands
// it to the program writer of the chosen target (Java applet, Mathematica, HTML page with
// JavaScript, Lua). A visitor serves one run: construct over the document and a copy of its
// app settings, generate, read the texts, destroy. It walks the document's items, making the
// visible geometry, labels, axes and mechanics glyphs into app objects (most through
// ktAppletObjectCreator), then adds the input and output controls the settings' records ask
// for (ktAppletInputsOutputs.cpp) and calls the writer through the facade. A document without
// an engine gives no model and empty texts. Main thread only.

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktAppletSettings.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/AppProgramWriters.h"
#include "engine/geometry/NumericVector.h"

#include <memory>
#include <string>

class AppletGeometryObject;
class AppletModel;
class ktDoc;
class ktResult;
class wxFont;
struct AppletFont;

class ktAppletGeneratorVisitor : public ktItemVisitor
{
public:
    // Target codes: 0 the Java applet, 1 Mathematica; the JavaScript and Lua visitors use 2.
    ktAppletGeneratorVisitor(ktDoc* document, const ktAppletSettings& settings, int targetCode);
    virtual ~ktAppletGeneratorVisitor();
    ktAppletGeneratorVisitor(const ktAppletGeneratorVisitor&) = delete;
    ktAppletGeneratorVisitor& operator=(const ktAppletGeneratorVisitor&) = delete;

    // The Java applet and Mathematica run; any other target code writes no program.
    void Generate();

    // The escaped line breaks ("\" "n") the settings keep become "<br/>", or are dropped from a
    // text that already holds HTML (one with "</"); real newlines stay.
    static std::wstring ToHtmlText(const std::wstring& text);
    static AppletFont MakeAppletFont(const wxFont& font);
    static void CopyItemStyle(const ktDisplayProperties& properties, ktDisplayKind kind,
                              AppletGeometryObject* object);

    // Every shown output of the document, the first map's before the second's, each in name order.
    void AddOutputs();
    void AddOutput(const std::wstring& name, const ktResult& result, const ktDisplayProperties& properties);
    // The sliders, advance buttons and text boxes of the Java applet and Mathematica targets.
    void AddVariableInputs();

    void VisitArc(ktArc& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCartesianFunction(ktCartesianFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitConic(ktConic& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitCircle(ktCircle& item, const std::weak_ptr<ktItem>& handle) override;
    // A drag handle of the Java applet and Mathematica targets, on a constraint holding a
    // shown point at two different variables.
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLabel(ktLabel& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineAxis(ktLineAxis& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineInfinite(ktLineInfinite& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLineSegment(ktLineSegment& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitLocus(ktLocus& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitNgon(ktNgon& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitParametricCurve(ktParametricCurve& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPoint(ktPoint& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPolarFunction(ktPolarFunction& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPolygon(ktPolygon& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVector(ktVector& item, const std::weak_ptr<ktItem>& handle) override;
    // Typeset formulas, pictures and the mechanics glyphs, inputs and outputs
    // (ktAppletGeneratorVisits.cpp).
    void VisitExpressionAnnotation(ktExpressionAnnotation& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitPicture(ktPicture& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAppliedForce(ktAppliedForce& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitAppliedTorque(ktAppliedTorque& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitMass(ktMass& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitSpringDamperActuatorLinear(ktSpringDamperActuatorLinear& item,
                                         const std::weak_ptr<ktItem>& handle) override;
    void VisitSpringDamperActuatorRotational(ktSpringDamperActuatorRotational& item,
                                             const std::weak_ptr<ktItem>& handle) override;
    void VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitVelocityAcceleration(ktVelocityAcceleration& item, const std::weak_ptr<ktItem>& handle) override;

    // Owned; null without an engine.
    AppletModel* model = nullptr;
    ktDoc* document;
    ktAppletSettings settings;
    std::wstring resultText;
    int targetCode;

protected:
    // The item's object through a fresh creator, appended to the draw list when visible.
    void CreateVisible(ktItem& item);
    bool IsVisible(ktItem& item) const;
    // Whether the document is a figure, not a graph document: the writers' angle flag.
    bool AngleFlag() const;
    void SetBoundsFromSettings();
    // A shown item's glyph or object: the item's style, then onto the draw list.
    void AppendStyled(ktItem& item, AppletGeometryObject* object);
    // Where the settings' view puts a point of the view in the app's world; the point itself
    // without a view.
    s_point ToAppWorld(const s_point& view) const;
};

class ktJavaScriptGeneratorVisitor : public ktAppletGeneratorVisitor
{
public:
    ktJavaScriptGeneratorVisitor(ktDoc* document, const ktAppletSettings& settings, int pageOption,
                                 const std::wstring& pageOptionText, int pageFlag);

    void Generate();
    virtual void WriteApp();

    // The inputs of the JavaScript and Lua targets: every shown input record, in name order.
    void AddVariableInputs();
    // The function definition boxes (UI types 5 and 6).
    void AddFunctionInputs();

    // Drag handles come from the input records in these targets.
    void VisitCoordinateConstraint(ktCoordinateConstraint&, const std::weak_ptr<ktItem>&) override {}

    std::wstring pageHead;
    std::wstring pageTail;
    int pageOption;
    std::wstring pageOptionText;
    int pageFlag;

private:
    void AddDraggablePoint(const ktExportVariableSettings& record, const SymScalar& symbol, const KRReal& minimum,
                           const KRReal& maximum, const KRReal& value);
};

class ktLuaGeneratorVisitor : public ktJavaScriptGeneratorVisitor
{
public:
    ktLuaGeneratorVisitor(ktDoc* document, const ktAppletSettings& settings);
    void WriteApp() override;
};

// The HTML writer's URL encoder: the toolkit's URL encoding.
class ktURLEncoder : public CEURLEncoderInterface
{
public:
    std::wstring Encode(const std::wstring& text) override;
};

// The range rule of sliders, advance buttons and timers: a value outside the range widens it
// by half the value's size, and an empty range becomes one unit wide.
void ApplyAppRangeRule(KRReal& minimum, KRReal& maximum, const KRReal& value);
// The app's mode code of a variable's animation mode.
int AppAnimationModeCode(int animationMode);

// Registers the driver behind the document's app entries (ktDocAppGenerators.h).
void RegisterAppGenerationDriver();
