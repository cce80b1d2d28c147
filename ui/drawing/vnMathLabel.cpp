#include "ui/drawing/vnMathLabel.h"

#include "engine/core/FormulaLayout.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymExpression.h"
#include "engine/mathlayout/MUIEditor.h"
#include "engine/mathlayout/MathDisplaySystem.h"
#include "ui/drawing/vnDC.h"
#include "ui/drawing/vnMath2D.h"
#include "ui/drawing/vnMathStyle.h"
#include "ui/drawing/vnNumericText.h"

namespace
{
bool CanMeasure(const vnMath2D* renderer)
{
    return renderer != nullptr && renderer->GetDC() != nullptr && renderer->GetDC()->GetDC() != nullptr;
}
} // namespace

vnMathLabel::vnMathLabel(vnMath2D* renderer, const KRMUIObject& layout, const wxPoint& position, int alignment,
                         const vnMathStyle&)
{
    int size[2] = {0, 0};
    if (CanMeasure(renderer) && layout.Get() != nullptr)
        AdoptFormula(renderer, layout, size);
    Place(size, position, alignment);
}

vnMathLabel::vnMathLabel(vnMath2D* renderer, const SymExpression& expression, const wxPoint& position, int alignment,
                         const vnMathStyle& style)
{
    int size[2] = {0, 0};
    SymExpressionObject* object = expression.Object();
    if (CanMeasure(renderer) && object != nullptr)
    {
        if (style.mode == vnMathStyle::kNumericMode)
        {
            text = vnExpressionNumericText(expression, style.numberFormat);
            renderer->TextExtent(text.ToStdWstring(), 0, size[0], size[1]);
        }
        else
        {
            ExpressionOutputOptions options;
            options.withDefinitions = style.layoutFlag != 0;
            options.degrees = 0;
            options.numberFormat = style.numberFormat;
            options.variableValues = 1;
            const KRMUIObject layout = object->ToMUI(options);
            if (!layout.IsEmpty())
                AdoptFormula(renderer, layout, size);
        }
    }
    Place(size, position, alignment);
}

vnMathLabel::~vnMathLabel() = default;

void vnMathLabel::AdoptFormula(vnMath2D* renderer, const KRMUIObject& layout, int size[2])
{
    const ScopedMathDisplay current(renderer);
    formula = std::make_unique<MUIEditor>(layout);
    formula->Measure();
    const MUIBox& box = formula->Root()->Box();
    size[0] = box.width + 1;
    size[1] = box.height + 1;
}

void vnMathLabel::Place(const int size[2], const wxPoint& position, int alignment)
{
    const int width = size[0];
    const int height = size[1];
    if (alignment == kCentred)
    {
        centre = position;
        rect = wxRect(position.x - width / 2, position.y - height / 2, width, height);
    }
    else if (alignment == kTopLeft)
    {
        rect = wxRect(position.x, position.y, width, height);
        centre = wxPoint(position.x + width / 2, position.y + height / 2);
    }
}

wxRect vnMathLabel::GetRect() const
{
    wxSize size = rect.GetSize();
    if (formula)
    {
        const MUIBox& box = formula->Root()->Box();
        size = wxSize(box.width + 1, box.height + 1);
    }
    return wxRect(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
}

ScopedMathDisplay vnMathLabel::UseDisplaySystem(MathDisplaySystem* system) const
{
    return ScopedMathDisplay(formula ? system : CurrentMathDisplay());
}
