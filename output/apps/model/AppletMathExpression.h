#pragma once

// A typeset expression of the figure (an expression annotation) in an exported app: a formula
// drawn at a fixed world place by the HTML and the Lua app. The formula is not drawn from
// sizes measured now: its symbolic layout (the twin of the desktop layout, SymMUIObject.h)
// states every size and position through variables for the widths and heights of its text
// runs, which the app measures with the fonts of the machine that shows it. So the object
// lets the app formula layout (AppletFormulaLayout, below) lay the twin out and draw it onto a
// math canvas that records the drawing calls, has the target's code generator write the
// measurements and the computed positions, and then appends the recorded calls.
//
// The HTML app's bounds take the formula's anchor; the Lua app's bounds, the Java applet and
// Mathematica get nothing. Texts of the formula are the canvases' to escape.

#include "engine/core/SymScalar.h"
#include "engine/mathlayout/SymMUIObject.h"
#include "output/apps/model/AppletFont.h"
#include "output/apps/model/AppletGeometryObject.h"

#include <memory>
#include <string>

class SymScalarList;

// A target's recorder of a formula's drawing calls, which it writes into the writer it was
// made over (the app formula layout makes them).
class AppletMathCanvas
{
public:
    explicit AppletMathCanvas(IndentWriter& writer) : writer_(writer) {}
    virtual ~AppletMathCanvas() = default;
    AppletMathCanvas(const AppletMathCanvas&) = delete;
    AppletMathCanvas& operator=(const AppletMathCanvas&) = delete;

    IndentWriter& Writer() const { return writer_; }

private:
    IndentWriter& writer_;
};

// What a typeset expression asks of the app formula layout, which the app program writers'
// layer implements and registers at start-up. Everything runs on the main thread for one
// draw section.
class AppletFormulaLayout
{
public:
    enum class Target { JavaScript, Lua };

    // Ends what it began when destroyed.
    class Scope
    {
    public:
        virtual ~Scope() = default;
    };

    virtual ~AppletFormulaLayout() = default;

    // The target's canvas recording into the writer, drawing into the context named, in the
    // colour text given, at the anchor texts x and y.
    virtual std::unique_ptr<AppletMathCanvas> MakeCanvas(Target target, const std::wstring& context,
                                                         IndentWriter& writer, const std::wstring& colour,
                                                         const std::wstring& x, const std::wstring& y) = 0;
    // A display system named after the object over the canvas, holding the font before any
    // glyph is measured, current until the scope ends; the system current before is current
    // again then.
    virtual std::unique_ptr<Scope> MakeCurrentDisplaySystem(const std::wstring& objectName, AppletMathCanvas& canvas,
                                                            const AppletFont& font) = 0;
    // Through the current display system: measures the twin at the level, places it at
    // (x, y), and draws it there, appending the layout's size and position values.
    virtual void LayOut(const SymKRMUIObject& layout, int level) = 0;
    virtual void Place(const SymKRMUIObject& layout, int level, const SymScalar& x, const SymScalar& y) = 0;
    virtual void Draw(const SymKRMUIObject& layout, int level, const SymScalar& x, const SymScalar& y,
                      SymScalarList& values) = 0;
};

// Null unregisters.
void RegisterAppletFormulaLayout(AppletFormulaLayout* layout);
// Null while none is registered.
AppletFormulaLayout* GetAppletFormulaLayout();

class AppletMathExpression : public AppletGeometryObject
{
public:
    AppletMathExpression(double anchorX, double anchorY, const SymKRMUIObject& layout)
        : anchorX(anchorX), anchorY(anchorY), layout(layout)
    {
    }

    // 15 significant digits ("0.0" within 1e-12 of zero); the runtime's word when not finite.
    std::wstring AnchorXText() const;
    std::wstring AnchorYText() const;

    // The condition only.
    void CollectDefinitions(SymScalarList& definitions) override;
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteJavaScriptBounds(IndentWriter& w) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    bool HasVisibilityCondition() const override { return hasCondition; }

    // Lays the formula out at the origin through a display system over the canvas, has the
    // generator write the measurements and the positions the drawing reads, then appends the
    // canvas's drawing calls. Stops the program (Unfinished) while no formula layout is
    // registered; the draw entries write nothing then.
    //
    // Lua allows 200 active locals in a function, and every formula's values are written into
    // the one drawing function: so in Lua each formula's code stands in a block of its own
    // ("do" ... "end"), which ends its locals, and a formula with more definitions than
    // kMaxLuaLocals writes them as globals (names of the formula's own, so no other is hit).
    void WriteLayoutCode(IndentWriter& w, const std::wstring& context, AppletMathCanvas& canvas,
                         CodeGenerator& generator, AppletFormulaLayout::Target target);
    static constexpr int kMaxLuaLocals = 180;

    double anchorX;
    double anchorY;
    SymScalar condition;
    bool hasCondition = false;
    SymKRMUIObject layout;
    // Set by the generation driver from the item's text font.
    AppletFont font;

private:
    // The draw of either target: the canvas over a fresh writer, the generator, the layout code.
    void WriteDraw(IndentWriter& w, const std::wstring& context, AppletFormulaLayout::Target target,
                   const std::wstring& colour, CodeGenerator& generator);
};
