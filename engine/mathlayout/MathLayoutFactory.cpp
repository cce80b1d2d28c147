#include "engine/mathlayout/MathLayoutFactory.h"

#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIParentheses.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISummation.h"
#include "engine/mathlayout/MUISuperscript.h"

KRMUIObject MathLayoutFactory::MakeString(const std::wstring& text)
{
    return KRMUIObject(new MUIString(text));
}

KRMUIObject MathLayoutFactory::MakeRow(const std::vector<KRMUIObject>& items)
{
    auto* row = new MUILinearObject();
    KRMUIObject held(row);
    for (const KRMUIObject& item : items)
        row->Add(item);
    return held;
}

KRMUIObject MathLayoutFactory::MakeParentheses(const KRMUIObject& child)
{
    return KRMUIObject(new MUIParentheses(child));
}

KRMUIObject MathLayoutFactory::MakeSubscript(const KRMUIObject& base, const KRMUIObject& subscript)
{
    return KRMUIObject(new MUISubscript(base, subscript));
}

KRMUIObject MathLayoutFactory::MakeSuperscript(const KRMUIObject& base, const KRMUIObject& superscript)
{
    return KRMUIObject(new MUISuperscript(base, superscript));
}

KRMUIObject MathLayoutFactory::MakeDivide(const KRMUIObject& numerator, const KRMUIObject& denominator)
{
    return KRMUIObject(new MUIDivide(numerator, denominator));
}

KRMUIObject MathLayoutFactory::MakeSqrt(const KRMUIObject& child)
{
    return KRMUIObject(new MUISqrt(child));
}

KRMUIObject MathLayoutFactory::MakeAbs(const KRMUIObject& child)
{
    return KRMUIObject(new MUIAbs(child));
}

KRMUIObject MathLayoutFactory::MakeArray(const MUICellGrid& cells)
{
    auto* array = new MUIArray(cells.Rows(), cells.Columns());
    KRMUIObject held(array);
    for (int r = 0; r < cells.Rows(); ++r)
        for (int c = 0; c < cells.Columns(); ++c)
            array->SetCell(r, c, cells.Get(r, c));
    return held;
}

KRMUIObject MathLayoutFactory::MakePiecewise(const KRMUIObject& child)
{
    return KRMUIObject(new MUIPiecewise(child));
}

KRMUIObject MathLayoutFactory::MakeSummation(const KRMUIObject& upper, const KRMUIObject& lower,
                                             const KRMUIObject& body)
{
    return KRMUIObject(new MUISummation(upper, lower, body));
}

KRMUIObject MathLayoutFactory::MakeIntegration(const KRMUIObject& upper, const KRMUIObject& lower,
                                               const KRMUIObject& body)
{
    return KRMUIObject(new MUIIntegration(upper, lower, body));
}

void RegisterMathLayout()
{
    static MathLayoutFactory factory;
    RegisterMUIFactory(&factory);
}
