#include "engine/parser/AlgebraParser.h"

#include "engine/algebra/ClosedFormSum.h"
#include "engine/algebra/Conditionals.h"
#include "engine/algebra/Derivatives.h"
#include "engine/algebra/FunctionLookup.h"
#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/Integral.h"
#include "engine/algebra/Lists.h"
#include "engine/algebra/Relations.h"
#include "engine/algebra/SimplifyRequests.h"
#include "engine/algebra/SolveRequests.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/KRName.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/PrintOptions.h"
#include "engine/core/RValue.h"
#include "engine/core/Variables.h"
#include "engine/parser/AlgebraParseContext.h"

#include "AlgebraGrammar.hpp"

#include <map>
#include <memory>
#include <utility>

namespace
{
// The reserved names in the order they are entered; a name entered twice keeps its first id.
const std::map<std::wstring, int>& ReservedNames()
{
    static const std::map<std::wstring, int> table = [] {
        using namespace AlgebraFunctionId;
        const std::pair<const wchar_t*, int> entries[] = {
            {L"cos", Cos},           {L"sin", Sin},
            {L"tan", Tan},           {L"cosh", Cosh},
            {L"sinh", Sinh},         {L"tanh", Tanh},
            {L"arccos", ArcCos},     {L"arcsin", ArcSin},
            {L"arctan", ArcTan},     {L"arccosh", ArcCosh},
            {L"arcsinh", ArcSinh},   {L"arctanh", ArcTanh},
            {L"cos", Cos},           {L"sin", Sin},
            {L"tan", Tan},           {L"sqrt", Sqrt},
            {L"log", Log},           {L"ln", Log},
            {L"exp", Exp},           {L"abs", Abs},
            {L"signum", Signum},     {L"expand", Expand},
            {L"gcd", GCD},           {L"simplify", Simplify},
            {L"diff", Diff},         {L"implicitize", Implicitize},
            {L"solve", Solve},       {L"piecewise", Piecewise},
            {L"integrate", Integrate}, {L"sum", Sum},
            {L"floor", Floor},       {L"ceil", Ceil},
            {L"taylor", Taylor},     {L"interpolate", Interpolate},
        };
        std::map<std::wstring, int> built;
        for (const auto& [name, id] : entries)
            built.emplace(name, id);
        return built;
    }();
    return table;
}

// The arguments of a named function: the elements of a list, in order, positions past the
// last wrapping round to the first; any other node is one argument, whose positions are the
// node's own operands.
class Arguments
{
public:
    explicit Arguments(const SymScalar& whole) : whole_(whole), list_(ListRValue::From(whole.Node())) {}

    // The element count; 1 for a node that is no list.
    int Count() const { return list_ ? list_->OperandCount() : 1; }
    // The single argument of a function of one argument.
    SymScalar Single() const { return list_ && Count() >= 1 ? list_->Operands().CopyAt(0) : whole_; }
    // Position 0 to 3.
    SymScalar At(int position) const
    {
        if (list_)
            return Count() > 0 ? list_->Operands().CopyAt(position % Count()) : SymScalar();
        RValue* node = whole_.Node();
        if (!node)
            return whole_;
        switch (position)
        {
        case 0: return node->GetOperand1();
        case 1: return node->GetOperand2();
        case 2: return node->GetOperand3();
        default: return node->GetOperand4();
        }
    }
    ListRValue* List() const { return list_; }

private:
    const SymScalar& whole_;
    ListRValue* list_;
};

bool IsCondition(const SymScalar& scalar)
{
    return scalar.Node() && scalar.Node()->IsBoolean();
}

// piecewise({value, condition}, ..., {value, otherwise}); false when the list is not one of
// pieces.
bool MakePiecewise(const Arguments& arguments, SymScalar& result)
{
    ListRValue* items = arguments.List();
    if (!items || items->OperandCount() < 2)
        return false;
    auto* piecewise = new PiecewiseRValue();
    SymScalar held(piecewise);
    for (const SymScalar& item : items->Operands())
    {
        ListRValue* entries = ListRValue::From(item.Node());
        if (!entries)
            continue;
        const int count = entries->OperandCount();
        if (count < 1 || count > 2)
            return false;
        const SymScalar value = entries->Operands().CopyAt(0);
        if (IsCondition(value))
            return false;
        if (count == 1)
            continue;
        SymScalar condition = entries->Operands().CopyAt(1);
        if (IsCondition(condition))
            piecewise->AppendOperand(SymScalar(new PieceRValue(value, condition)));
        else if (condition.AsString(kNumberFormatDefault) == L"otherwise")
            piecewise->AppendOperand(SymScalar(new OtherwiseRValue(value)));
        else
            return false;
    }
    result = SymScalar(piecewise);
    return true;
}

// interpolate({x0, y0, x1, y1, ...}, argument); false for anything else.
bool MakeInterpolation(const Arguments& arguments, SymScalar& result)
{
    if (arguments.Count() != 2 || !arguments.List())
        return false;
    const SymScalar points = arguments.At(0);
    ListRValue* data = ListRValue::From(points.Node());
    if (!data || data->OperandCount() < 4 || data->OperandCount() % 2 != 0)
        return false;
    InterpolatingFunctionMaker* maker = GetInterpolatingFunctionMaker();
    if (!maker)
        return false;
    SymFunction function(maker->Make(data->Operands()));
    result = SymScalar(new InterpolationFunction(function, arguments.At(1)));
    return true;
}
} // namespace

AlgebraParser::AlgebraParser(bool unknownNamesAllowed) : unknownNamesAllowed_(unknownNamesAllowed)
{
}

AlgebraParser::~AlgebraParser() = default;

int AlgebraParser::ReservedFunctionId(const std::wstring& name)
{
    const auto& table = ReservedNames();
    const auto found = table.find(name);
    return found == table.end() ? AlgebraFunctionId::None : found->second;
}

SymExpression AlgebraParser::Parse(const std::wstring& text, bool evaluate)
{
    errorCode_ = 0;
    errorMessage_.clear();
    errorOffset_ = 0;

    AlgebraParseContext context(text, this);
    if (algebra_grammar_parse(&context) != 0 && !context.Failed())
        context.SyntaxError();
    if (context.Failed())
    {
        errorCode_ = context.Result().code;
        errorMessage_ = context.Result().message;
        errorOffset_ = context.Result().offset;
        return SymExpression(SymScalar(new RVError(errorCode_)));
    }

    SymExpression value = context.TakeResult();
    if (SymScalar* scalar = ScalarIn(value); scalar && EqualRValue::From(scalar->Node()))
        value = SymExpression(MakeFunctionDefinition(*scalar));
    if (value.IsEmpty())
        return SymExpression(SymScalar(new RVError(0)));
    if (evaluate)
    {
        // Typed requests can ask for more than the engine gives (an expansion or a gcd past
        // their term limits): the request then stays as typed.
        try
        {
            value = value.Object()->EvaluateAsExpression();
        }
        catch (const AlgebraException&)
        {
        }
    }
    return value;
}

SymExpression AlgebraParser::ApplyNamedFunction(const std::wstring& name, const SymExpression& argument)
{
    SymScalar* scalar = ScalarIn(argument);
    if (!scalar)
        return argument;
    SymScalar result;
    if (!ApplyNamed(name, *scalar, result))
        return SymExpression();
    return SymExpression(result);
}

bool AlgebraParser::ApplyNamed(const std::wstring& name, const SymScalar& argument, SymScalar& result)
{
    using namespace AlgebraFunctionId;
    const Arguments arguments(argument);
    const SymScalar a = arguments.Single();
    const int id = ReservedFunctionId(name);
    if (id == None)
    {
        if (!unknownNamesAllowed_)
            return false;
        SymFunction generic(new SymGenericFunction(KRName(name), MakePlaceholderFunction(name), 0));
        result = SymScalar(new FunctionApplication(generic, a));
        return true;
    }

    const bool several = arguments.List() && arguments.Count() >= 2;
    switch (id)
    {
    case Cos: result = cos(a, false); return true;
    case Sin: result = sin(a, false); return true;
    case Tan: result = tan(a, false); return true;
    case ArcCos: result = acos(a); return true;
    case ArcSin: result = asin(a); return true;
    case ArcTan: result = several ? atan2(arguments.At(0), arguments.At(1)) : atan(a); return true;
    case Sqrt: result = sqrt(a); return true;
    case Cosh: result = cosh(a); return true;
    case Sinh: result = sinh(a); return true;
    case Tanh: result = tanh(a); return true;
    case ArcCosh: result = acosh(a); return true;
    case ArcSinh: result = asinh(a); return true;
    case ArcTanh: result = atanh(a); return true;
    case Abs: result = fabs(a); return true;
    case Signum: result = signum(a); return true;
    case Exp: result = exp(a); return true;
    case Log: result = log(a); return true;
    case Expand: result = SymScalar(new ExpandRValue(a)); return true;
    case GCD: result = SymScalar(new GCDRValue(arguments.At(0), arguments.At(1))); return true;
    case Simplify: result = SymScalar(new SimplifyRValue(a)); return true;
    case Diff:
        result = SymScalar(new DerivativeRValue(a, several ? arguments.At(1) : SymScalar(0)));
        return true;
    case Implicitize:
        result = SymScalar(new ImplicitizeRValue(arguments.At(0), arguments.At(1), arguments.At(2)));
        return true;
    case Solve:
        result = SymScalar(new SolveRValue(arguments.At(0), arguments.At(1), KRReal(SolveRValue::kDefaultStart)));
        return true;
    case Piecewise: return MakePiecewise(arguments, result);
    case Integrate:
        if (arguments.Count() == 2 || arguments.Count() == 3)
        {
            result = SymScalar(new IndefiniteIntegralRValue(arguments.At(0), arguments.At(1)));
            return true;
        }
        if (arguments.Count() == 4)
        {
            result = SymScalar(new IntegralRValue(arguments.At(0), arguments.At(1), arguments.At(2), arguments.At(3)));
            return true;
        }
        return false;
    case Sum:
    {
        if (arguments.Count() != 3)
            return false;
        // The second argument names the index and its start: k = 1. Anything else has no
        // index to sum over.
        const SymScalar range = arguments.At(1);
        if (!EqualRValue::From(range.Node()))
            return false;
        result = SymScalar(new UnevaluatedSumRValue(arguments.At(0), range.Node()->GetOperand1(),
                                                    range.Node()->GetOperand2(), arguments.At(2)));
        return true;
    }
    case Floor: result = floor(a); return true;
    case Ceil: result = ceil(a); return true;
    case Interpolate: return MakeInterpolation(arguments, result);
    case Taylor:
    default: return false;
    }
}

SymScalar AlgebraParser::MakeFunctionDefinition(const SymScalar& equation)
{
    EqualRValue* node = EqualRValue::From(equation.Node());
    if (!node)
        return equation;
    FunctionApplication* left = FunctionApplication::From(node->First().Node());
    if (!left)
        return equation;
    SymFunction function = left->Function();
    if (!function || !dynamic_cast<SymGenericFunction*>(function.Get()))
        return equation;
    const SymScalar& x = left->Operand();
    if (!RVVariable::From(x.Node()))
        return equation;

    SymScalar parameter = x;
    parameter.MakeUnique();
    SymFunction body(new SymFunctionBody(node->Second(), parameter));
    // A body that reaches the function itself is refused, and stays an equation.
    if (!function->Define(body))
        return equation;
    return SymScalar(new FunctionDefinition(SymScalar(new FunctionApplication(function, x)),
                                            SymScalar(new FunctionApplication(body, x))));
}

SymFunction AlgebraParser::MakePlaceholderFunction(const std::wstring& name)
{
    // Every generic function starts in the default window, whose shape is the bump.
    const ValueQuad window = SymGenericFunction::DefaultWindow();
    return MakeBumpPlaceholder(name, 0, window.first.lower, window.first.upper, window.second.lower,
                               window.second.upper);
}
