#include "output/apps/layout/AppletMathLayout.h"

#include "engine/core/Unfinished.h"
#include "output/apps/layout/MathCanvas.h"
#include "output/apps/layout/SymFormulaLayout.h"
#include "output/apps/layout/SymMathDisplaySystem.h"
#include "output/apps/model/AppletMathExpression.h"

#include <memory>

namespace file_AppletMathLayout
{
// The display system of one formula, current while it lives.
class CurrentSystem : public AppletFormulaLayout::Scope
{
public:
    CurrentSystem(const std::wstring& objectName, MathCanvas& canvas) : system_(objectName, &canvas), current_(system_)
    {
    }

private:
    SymMathDisplaySystem system_;
    CurrentSymMathDisplaySystemScope current_;
};

class AppletMathLayout : public AppletFormulaLayout
{
public:
    std::unique_ptr<AppletMathCanvas> MakeCanvas(Target target, const std::wstring& context, IndentWriter& writer,
                                                 const std::wstring& colour, const std::wstring& x,
                                                 const std::wstring& y) override
    {
        if (target == Target::Lua)
            return std::make_unique<LuaMathCanvas>(context, writer, colour, x, y);
        return std::make_unique<JavaScriptMathCanvas>(context, writer, colour, x, y);
    }

    std::unique_ptr<Scope> MakeCurrentDisplaySystem(const std::wstring& objectName, AppletMathCanvas& canvas,
                                                    const AppletFont& font) override
    {
        auto* mathCanvas = dynamic_cast<MathCanvas*>(&canvas);
        if (mathCanvas == nullptr)
            Unfinished("a math canvas of the app formula layout");
        // The font first: the display system measures its glyphs as it is made.
        mathCanvas->font = font;
        return std::make_unique<CurrentSystem>(objectName, *mathCanvas);
    }

    void LayOut(const SymKRMUIObject& layout, int level) override { Measure(*layout, level); }

    void Place(const SymKRMUIObject& layout, int level, const SymScalar& x, const SymScalar& y) override
    {
        ::Place(*layout, level, x, y);
    }

    void Draw(const SymKRMUIObject& layout, int level, const SymScalar& x, const SymScalar& y,
              SymScalarList& values) override
    {
        ::Draw(*layout, level, x, y, values);
    }
};
} // namespace file_AppletMathLayout

void RegisterAppletMathLayout()
{
    static file_AppletMathLayout::AppletMathLayout layout;
    RegisterAppletFormulaLayout(&layout);
}
