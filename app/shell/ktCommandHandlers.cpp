// The element handlers of the command script (ktCommandParser.h): one class per element name,
// each a few lines over the interpreter's lookups. An element whose names or values do not
// resolve does nothing; no handler reports an error of its own.

#include "app/shell/ktCommandParser.h"
#include "app/shell/ktScriptPrint.h"

#include "engine/core/Builders.h"
#include "engine/core/KRName.h"
#include "engine/core/RValue.h"
#include "engine/facade/Corvane.h"
#include "engine/geometry/NumericVector.h"
#include "engine/simplify/Pipelines.h"
#include "engine/simplify/StagedSimplification.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/GraphObject.h"
#include "engine/solver/GraphTypeCodes.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

namespace
{
using CommandAttributes = wxStringToStringHashMap;
using CommandHandler = ktCommandParser::ktCommandHandler;

// A script's object as a counted handle, for the facade's calls.
KRGObject ScriptObject(gobject* object)
{
    return KRGObject(object);
}

// Gives an object the script made the name the script chose; two objects of different kinds
// may share a name, as a segment may be named like a point.
void NameScriptObject(Corvane& engine, const KRGObject& object, const wxString& name)
{
    engine.RenameObject(object, KRName(name.ToStdWstring()), true);
}

// The exact result of the arithmetic: numbers folded (1 + 2 is 3, 1 / 3 the rational 1/3),
// symbols kept.
SymScalar ExactResult(const SymScalar& expression)
{
    return expression.Node() ? expression.Node()->Evaluate() : expression;
}

// A coordinate of a new point: the number truncated toward zero, when an integer holds it.
bool TruncatedCoordinate(double value, int& out)
{
    const double truncated = std::trunc(value);
    if (truncated < static_cast<double>(INT_MIN) || truncated > static_cast<double>(INT_MAX))
        return false;
    out = static_cast<int>(truncated);
    return true;
}

class CH_NewDocument : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;
    void EndElement(const wxString&, wxString) override { Parser().PopEngine(); }

protected:
    void Run(CommandAttributes&) override { Parser().PushEngine(); }
};

class CH_ResolveConstraints : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;

protected:
    void Run(CommandAttributes&) override
    {
        if (Corvane* engine = Parser().CurrentEngine())
            engine->ResolveConstraints();
    }
};

class CH_Point : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;

protected:
    void Run(CommandAttributes& attributes) override
    {
        const wxString name = attributes["name"];
        double x = 0, y = 0;
        if (name.empty() || !Coordinate(name, attributes["x"], x) || !Coordinate(name, attributes["y"], y))
            return;
        if (gobject* existing = Parser().FindObjectOfType(name, graph_type::gpoint))
        {
            if (auto* point = dynamic_cast<gpoint*>(existing))
                point->SetLocation(s_point(x, y));
            return;
        }
        Corvane* engine = Parser().CurrentEngine();
        int ix = 0, iy = 0;
        if (!engine)
            return;
        if (!TruncatedCoordinate(x, ix) || !TruncatedCoordinate(y, iy))
        {
            Parser().Refuse(L"\"Point\" " + name + L": a new point's coordinates must fit an integer.");
            return;
        }
        if (!Parser().MayAddObject())
            return;
        const KRGObject point = engine->AddPoint(SymScalar(ix), SymScalar(iy), false);
        if (point)
            NameScriptObject(*engine, point, name);
    }

private:
    bool Coordinate(const wxString& name, const wxString& text, double& value)
    {
        const ScriptNumber read = ReadScriptNumber(text, value);
        if (read == ScriptNumber::OutOfRange)
            Parser().Refuse(L"\"Point\" " + name + L": the coordinate \"" + text + L"\" is not a finite number.");
        return read == ScriptNumber::Finite;
    }
};

class CH_Segment : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;

protected:
    void Run(CommandAttributes& attributes) override
    {
        const wxString name = attributes["name"];
        if (name.empty())
            return;
        gobject* first = Parser().FindObjectOfType(attributes["point1"], graph_type::gpoint);
        gobject* second = Parser().FindObjectOfType(attributes["point2"], graph_type::gpoint);
        Corvane* engine = Parser().CurrentEngine();
        if (!first || !second || !engine || Parser().FindObjectOfType(name, graph_type::gsegment))
            return;
        if (!Parser().MayAddObject())
            return;
        const KRGObject segment = engine->AddSegment(ScriptObject(first), ScriptObject(second), false);
        if (segment)
            NameScriptObject(*engine, segment, name);
    }
};

// Both objects the element names, in the current engine; false when either is missing or no
// document is open.
bool FindTwoObjects(ktCommandParser& parser, CommandAttributes& attributes, KRGObject& first, KRGObject& second,
                    Corvane*& engine)
{
    gobject* a = parser.FindObject(attributes["obj1"]);
    gobject* b = parser.FindObject(attributes["obj2"]);
    engine = parser.CurrentEngine();
    if (!a || !b || !engine)
        return false;
    first = ScriptObject(a);
    second = ScriptObject(b);
    return true;
}

// Keeps a result under "dest" when the element gives one.
void KeepResult(ktCommandParser& parser, CommandAttributes& attributes, const SymScalar& result)
{
    if (const wxString dest = attributes["dest"]; !dest.empty())
        parser.SetVariable(dest, result);
}

// A constraint between two objects, by what the facade is asked; a valued one reads its
// "value" after both objects are found and before the engine is asked for room.
class CH_TwoObjectConstraint : public CommandHandler
{
public:
    using Add = void (*)(Corvane&, const KRGObject&, const KRGObject&, const SymScalar&);
    CH_TwoObjectConstraint(ktCommandParser* parser, bool valued, Add add)
        : CommandHandler(parser), valued_(valued), add_(add)
    {
    }

protected:
    void Run(CommandAttributes& attributes) override
    {
        KRGObject a, b;
        Corvane* engine = nullptr;
        SymScalar value;
        if (!FindTwoObjects(Parser(), attributes, a, b, engine))
            return;
        if (valued_ && !Parser().GetValue(attributes["value"], value))
            return;
        if (Parser().MayAddObject())
            add_(*engine, a, b, value);
    }

private:
    bool valued_;
    Add add_;
};

void ScriptAddDistance(Corvane& engine, const KRGObject& a, const KRGObject& b, const SymScalar& value)
{
    engine.AddDistance(a, b, value);
}

void ScriptAddAngle(Corvane& engine, const KRGObject& a, const KRGObject& b, const SymScalar& value)
{
    engine.AddAngle(a, b, value, 1, 1, false);
}

void ScriptAddCongruence(Corvane& engine, const KRGObject& a, const KRGObject& b, const SymScalar&)
{
    engine.AddCongruence(a, b);
}

void ScriptAddIncidence(Corvane& engine, const KRGObject& a, const KRGObject& b, const SymScalar&)
{
    engine.AddIncidence(a, b);
}

void ScriptAddPerpendicular(Corvane& engine, const KRGObject& a, const KRGObject& b, const SymScalar&)
{
    engine.AddPerpendicularConstraint(a, b);
}

class CH_SelectObject : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;

protected:
    void Run(CommandAttributes& attributes) override
    {
        const wxString name = attributes["name"];
        if (name.empty())
            return;
        gobject* object = Parser().FindObject(name);
        if (!object || !Parser().CurrentEngine())
            return;
        // The selection mark, and the mark the facade builds a polygon from.
        KRGObject held = ScriptObject(object);
        held.SetSelected(true);
        Corvane::MarkObject(held);
    }
};

class CH_MakePolygonFromSelection : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;

protected:
    void Run(CommandAttributes& attributes) override
    {
        Corvane* engine = Parser().CurrentEngine();
        const wxString dest = attributes["dest"];
        if (!engine || dest.empty() || !Parser().MayAddObject())
            return;
        bool added = false;
        const KRGObject polygon = engine->AddPolygon(added, 1);
        if (added && polygon)
            NameScriptObject(*engine, polygon, dest);
    }
};

class CH_MeasureArea : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;

protected:
    void Run(CommandAttributes& attributes) override
    {
        gobject* object = Parser().FindObject(attributes["obj"]);
        Corvane* engine = Parser().CurrentEngine();
        const wxString dest = attributes["dest"];
        if (object && engine && !dest.empty())
            Parser().SetVariable(dest, engine->MeasureArea(ScriptObject(object)));
    }
};

class CH_MeasureDistance : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;

protected:
    void Run(CommandAttributes& attributes) override
    {
        KRGObject a, b;
        Corvane* engine = nullptr;
        const wxString dest = attributes["dest"];
        if (FindTwoObjects(Parser(), attributes, a, b, engine) && !dest.empty())
            Parser().SetVariable(dest, engine->MeasureDistance(a, b));
    }
};

class CH_SymScalar : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;

protected:
    void Run(CommandAttributes& attributes) override
    {
        const wxString name = attributes["name"];
        const wxString text = attributes["value"];
        double value = 0;
        if (name.empty() || text.empty())
            return;
        const ScriptNumber read = ReadScriptNumber(text, value);
        if (read == ScriptNumber::OutOfRange)
            Parser().Refuse(L"\"SymScalar\" " + name + L": the value \"" + text + L"\" is not a finite number.");
        if (read != ScriptNumber::Finite)
            return;
        Parser().SetVariable(name, SymScalar(name.ToStdWstring(), KRReal(value), false));
    }
};

// The arithmetic of two values: r = src1 op src2, kept under "dest" when it is given.
class CH_Binary : public CommandHandler
{
public:
    using Operation = SymScalar (*)(const SymScalar&, const SymScalar&);
    CH_Binary(ktCommandParser* parser, Operation operation) : CommandHandler(parser), operation_(operation) {}

protected:
    void Run(CommandAttributes& attributes) override
    {
        SymScalar a, b;
        if (!Parser().GetValue(attributes["src1"], a) || !Parser().GetValue(attributes["src2"], b))
            return;
        const SymScalar result = ExactResult(operation_(a, b));
        KeepResult(Parser(), attributes, result);
    }

private:
    Operation operation_;
};

// The functions of one value.
class CH_Unary : public CommandHandler
{
public:
    using Operation = SymScalar (*)(const SymScalar&);
    CH_Unary(ktCommandParser* parser, Operation operation) : CommandHandler(parser), operation_(operation) {}

protected:
    void Run(CommandAttributes& attributes) override
    {
        SymScalar a;
        if (!Parser().GetValue(attributes["src"], a))
            return;
        const SymScalar result = ExactResult(operation_(a));
        KeepResult(Parser(), attributes, result);
    }

private:
    Operation operation_;
};

class CH_FullSubstituteAndSimplifyMorpher : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;

protected:
    void Run(CommandAttributes& attributes) override
    {
        SymScalar source;
        if (!Parser().GetVariable(attributes["src"], source))
            return;
        FullSubstituteAndSimplifyMorpher morpher;
        SymScalar result;
        morpher.Morph(result, source);
        KeepResult(Parser(), attributes, result);
    }
};

class CH_SimplifyExpressionComparison : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;

protected:
    void Run(CommandAttributes& attributes) override
    {
        SymScalar a, b;
        if (!Parser().GetValue(attributes["src1"], a) || !Parser().GetValue(attributes["src2"], b))
            return;
        SimplifyExpressionComparison comparison;
        const SymScalar result(comparison.AreEqual(a, b) ? 1 : 0);
        KeepResult(Parser(), attributes, result);
    }
};

class CH_Print : public CommandHandler
{
public:
    using CommandHandler::CommandHandler;

protected:
    void Run(CommandAttributes& attributes) override
    {
        const wxString format = attributes["format"];
        const wxString arg = attributes["arg"];
        ktPrintValue value;
        if (!arg.empty() && !Describe(arg, attributes["type"], value))
            return;
        wxString text, reason;
        if (!ktScriptPrint::Format(format, value, text, reason))
        {
            Parser().Refuse(L"\"Print\": " + reason);
            return;
        }
        ktScriptPrint::Log(text);
    }

private:
    // The variable's value in the form its type asks for; a name no variable has is the
    // integer 0.
    bool Describe(const wxString& arg, const wxString& type, ktPrintValue& value)
    {
        SymScalar scalar;
        Parser().GetVariable(arg, scalar);
        const KRReal real = scalar.CachedValue();
        // Infinities carry 1 and -1; an indeterminate value is no number.
        const double number = real.kind == KRReal::Indeterminate ? std::nan("") : real.value;
        if (type == L"double" || type == L"float")
        {
            value.kind = ktPrintValue::Real;
            value.real = number;
            return true;
        }
        if (type == L"int" || type == L"long")
        {
            const double truncated = std::trunc(number);
            // Beyond what an integer holds (and not a number at all) nothing is printed.
            if (!(truncated >= -9.2e18 && truncated <= 9.2e18))
            {
                Parser().Refuse(L"\"Print\": the value of \"" + arg + L"\" does not fit an integer.");
                return false;
            }
            value.kind = ktPrintValue::Integer;
            value.integer = static_cast<std::int64_t>(truncated);
            return true;
        }
        value.kind = ktPrintValue::Text;
        if (type == L"bool")
            value.text = std::trunc(number) != 0 ? L"true" : L"false";
        else
            value.text = scalar.AsString(15);
        return true;
    }
};

SymScalar ScriptSum(const SymScalar& a, const SymScalar& b) { return a + b; }
SymScalar ScriptDifference(const SymScalar& a, const SymScalar& b) { return a - b; }
SymScalar ScriptProduct(const SymScalar& a, const SymScalar& b) { return a * b; }
SymScalar ScriptQuotient(const SymScalar& a, const SymScalar& b) { return a / b; }
SymScalar ScriptSine(const SymScalar& a) { return sin(a, false); }
SymScalar ScriptCosine(const SymScalar& a) { return cos(a, false); }
SymScalar ScriptRoot(const SymScalar& a) { return sqrt(a); }
} // namespace

void RegisterCommandHandlers(ktCommandParser& parser)
{
    ktCommandParser* p = &parser;
    parser.AddHandler("Add", std::make_shared<CH_Binary>(p, ScriptSum));
    parser.AddHandler("Angle", std::make_shared<CH_TwoObjectConstraint>(p, true, ScriptAddAngle));
    parser.AddHandler("Congruence", std::make_shared<CH_TwoObjectConstraint>(p, false, ScriptAddCongruence));
    parser.AddHandler("Cos", std::make_shared<CH_Unary>(p, ScriptCosine));
    parser.AddHandler("Distance", std::make_shared<CH_TwoObjectConstraint>(p, true, ScriptAddDistance));
    parser.AddHandler("Div", std::make_shared<CH_Binary>(p, ScriptQuotient));
    parser.AddHandler("FullSubstituteAndSimplifyMorpher", std::make_shared<CH_FullSubstituteAndSimplifyMorpher>(p));
    parser.AddHandler("Incidence", std::make_shared<CH_TwoObjectConstraint>(p, false, ScriptAddIncidence));
    parser.AddHandler("MakePolygonFromSelection", std::make_shared<CH_MakePolygonFromSelection>(p));
    parser.AddHandler("MeasureArea", std::make_shared<CH_MeasureArea>(p));
    parser.AddHandler("MeasureDistance", std::make_shared<CH_MeasureDistance>(p));
    parser.AddHandler("Mult", std::make_shared<CH_Binary>(p, ScriptProduct));
    parser.AddHandler("NewDocument", std::make_shared<CH_NewDocument>(p));
    parser.AddHandler("PerpendicularConstraint",
                      std::make_shared<CH_TwoObjectConstraint>(p, false, ScriptAddPerpendicular));
    parser.AddHandler("Point", std::make_shared<CH_Point>(p));
    parser.AddHandler("Print", std::make_shared<CH_Print>(p));
    parser.AddHandler("ResolveConstraints", std::make_shared<CH_ResolveConstraints>(p));
    parser.AddHandler("Segment", std::make_shared<CH_Segment>(p));
    parser.AddHandler("SelectObject", std::make_shared<CH_SelectObject>(p));
    parser.AddHandler("SimplifyExpressionComparison", std::make_shared<CH_SimplifyExpressionComparison>(p));
    parser.AddHandler("Sin", std::make_shared<CH_Unary>(p, ScriptSine));
    parser.AddHandler("Sqrt", std::make_shared<CH_Unary>(p, ScriptRoot));
    parser.AddHandler("Sub", std::make_shared<CH_Binary>(p, ScriptDifference));
    parser.AddHandler("SymScalar", std::make_shared<CH_SymScalar>(p));
}
