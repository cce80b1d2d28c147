#include "ui/output/ktExpressionTexts.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/evaluation/ktResult.h"
#include "document/evaluation/ktResultSettings.h"
#include "document/items/ktItem.h"
#include "document/items/ktItemVisitor.h"
#include "document/model/ktDoc.h"
#include "engine/core/KRName.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/SymExpression.h"

namespace file_ktExpressionTexts
{
// The formats whose text follows the document's angle mode; the others write the stored form
// (radians), as a program or another algebra system reads it.
bool FollowsAngleMode(int format)
{
    return (format >= 1 && format <= 5) || format == 11 || format == 12;
}

class FirstResultVisitor : public ktItemVisitor
{
public:
    explicit FirstResultVisitor(int format) : format_(format) {}

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>&) override
    {
        if (found_ || !item.IsSelected() || item.GetResultCount() <= 0)
            return;
        ktResult result;
        item.GetResult(result, 0);
        if (result.status != ktResultStatus::Partial && result.status != ktResultStatus::Complete)
            return;
        found_ = true;
        text_ = ktExpressionTexts::ResultText(result, format_, item.GetValueMode() == ktValueMode::Real);
    }

    const wxString& Text() const { return text_; }

private:
    int format_;
    bool found_ = false;
    wxString text_;
};
} // namespace file_ktExpressionTexts

wxString ktExpressionTexts::ResultText(const ktResult& result, int format, bool numeric)
{
    namespace here = file_ktExpressionTexts;
    if (format < 0 || format > 22)
        return wxString();
    SymExpression expression =
        result.GetValue().GetExpression(here::FollowsAngleMode(format) ? GetDefaultAngleMode() : 0);
    // The degree form of a numeric angle is its number times 180/pi, which the label shows as
    // one number: so is it copied.
    if (numeric && expression.Object())
    {
        expression.Object()->ReevaluateReals();
        expression = expression.Object()->NumericValueAsExpression();
    }
    SymExpressionObject* object = expression.Object();
    if (!object)
        return wxString();
    LayoutOptions layout;
    layout.numberFormat = 7;
    // The function is named after the result: its own name, else the name its settings give it.
    const KRName& named = result.name.AsString().empty() ? result.settings.name : result.name;
    const AbstractName& name = named.Name();
    std::wstring text;
    switch (format)
    {
    case 0: text = object->ToMathML(true, true, layout); break;
    case 1: text = object->ToMathML(false, true, layout); break;
    case 2: text = object->ToMathML(true, false, layout); break;
    case 3: text = object->ToTeX(layout, 0); break;
    case 4: text = object->ToTeX(layout, 1); break;
    case 5: text = object->ToTeX(layout, 2); break;
    case 6: text = object->AsMathematica(); break;
    case 7: text = object->AsMaple(); break;
    case 8: text = object->AsDerive(); break;
    case 9: text = object->AsMuPAD(); break;
    case 10: text = object->AsMaxima(); break;
    case 11: text = object->AsNSpire(); break;
    case 12: text = object->AsString(kNumberFormatDefault); break;
    case 13: text = object->AsC(name.AsC()); break;
    case 14: text = object->AsCpp(name.AsC()); break;
    case 15: text = object->AsJava(name.AsJava()); break;
    case 16: text = object->AsJavaScript(name.AsJava()); break;
    case 17: text = object->AsActionScript(name.AsJava()); break;
    case 18: text = object->AsCSharp(name.AsC()); break;
    case 19: text = object->AsLua(name.AsC()); break;
    case 20: text = object->AsVB(name.AsC(), 1); break;
    case 21: text = object->AsVB(name.AsC(), 0); break;
    case 22: text = object->AsMatlab(name.AsMatlab()); break;
    default: break;
    }
    return wxString(text);
}

wxString ktExpressionTexts::MakeText(ktDoc& document, int format)
{
    file_ktExpressionTexts::FirstResultVisitor visitor(format);
    document.VisitItems(visitor, ktDoc::VisitOrder::Storage);
    return visitor.Text();
}

void StartExpressionTexts()
{
    static ktExpressionTexts texts;
    RegisterCopyTextSource(&texts);
}
