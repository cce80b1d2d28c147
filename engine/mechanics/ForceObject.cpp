#include "engine/mechanics/ForceObject.h"

#include "engine/core/NameGenerator.h"
#include "engine/core/RValueFamilies.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/solver/GraphFlags.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"

#include <cmath>
#include <numbers>
#include <vector>

SymScalar ForceObject::GetInertiaTerm(const MechanicsSettings& settings, const SymScalar& qi,
                                      const SymScalar& qj) const
{
    (void)settings, (void)qi, (void)qj;
    return SymScalar();
}

bool ForceObject::spread_deletion()
{
    for (const gobject* referenced : References())
        if (referenced && referenced->is_marked())
        {
            set_plan_flag(plan_flag::Marked, true);
            return true;
        }
    return false;
}

namespace {

const SymBasicGeomObj* PartOfKind(const gobject* object, int kind)
{
    const SymBasicGeomObj* part = GetSymGeomObj(object);
    return part && part->Kind() == kind ? part : nullptr;
}

} // namespace

const SymBasicGeomObj* SymbolicPointPart(const gobject* object)
{
    // A construction step may store a point as a circle of radius zero, and its twin then
    // has the circle's kind; the graph object still says that it is a point.
    if (object && object->type_code() == graph_type::gpoint)
        return GetSymGeomObj(object);
    return PartOfKind(object, graph_type::gpoint);
}

const SymBasicGeomObj* SymbolicLinePart(const gobject* object)
{
    return PartOfKind(object, graph_type::gline);
}

bool BodyHolds(const gobject* body, const gobject* object)
{
    if (!body || !object)
        return false;
    return body == object || body->has_part(object) || (body->is_line_like() && object->is_incident_to(body));
}

KRReal AngleStep(const KRReal& from, const KRReal& to)
{
    KRReal step = to - from;
    if (!step.IsFinite())
        return step;
    step.value = std::remainder(step.value, 2.0 * std::numbers::pi);
    return step;
}

SymPoint CurrentSymbolicPoint(const gobject* object)
{
    const SymBasicGeomObj* part = SymbolicPointPart(object);
    return part ? part->GetPoint() : SymPoint(SymScalar(), SymScalar());
}

namespace {

// How many nodes the look for q may visit before it gives up (and differentiates).
constexpr int kFreeOfBudget = 2048;

bool IsArithmeticOrElementary(int code)
{
    switch (code)
    {
    case RVType::Sum:
    case RVType::Product:
    case RVType::Difference:
    case RVType::Power:
    case RVType::Divide:
    case RVType::BinarySum:
    case RVType::BinaryProduct:
    case RVType::UMinus:
    case RVType::ATan2:
        return true;
    default:
        return code >= RVType::Log && code <= RVType::Sqrt;
    }
}

// True only when the unevaluated expression certainly does not involve the variable q:
// numbers, other variables with nothing assigned, intermediate variables whose definitions
// do not, and sums, products, powers and elementary functions of such operands. Evaluation
// brings in nothing else, so the derivative is zero. Anything the look does not know (an
// assignment, which evaluation puts in place of its variable; a user function; a request)
// counts as involving q, and so does a graph too large for the budget.
bool IsFreeOf(RValue* node, RVVariable* q, int& budget)
{
    if (!node || --budget < 0)
        return false;
    if (node->IsNumber())
        return true;
    const int code = node->TypeCode();
    if (code == RVType::Variable)
    {
        RVVariable* variable = RVVariable::From(node);
        return variable && !variable->IsAssigned() && !variable->NameEquals(q);
    }
    if (code == RVType::IntermediateVariable)
    {
        SymScalar* definition = node->IntermediateDefinitionRef();
        return definition && IsFreeOf(definition->Node(), q, budget);
    }
    if (!IsArithmeticOrElementary(code))
        return false;
    if (auto* nary = dynamic_cast<NaryRValue*>(node))
    {
        for (SymScalar& operand : nary->Operands())
            if (!IsFreeOf(operand.Node(), q, budget))
                return false;
        return true;
    }
    if (auto* binary = dynamic_cast<BinaryRValue*>(node))
        return IsFreeOf(binary->First().Node(), q, budget) && IsFreeOf(binary->Second().Node(), q, budget);
    if (auto* unary = dynamic_cast<UnaryRValue*>(node))
        return IsFreeOf(unary->Operand().Node(), q, budget);
    return false;
}

} // namespace

// The open memo's answers, by the nodes of g and q; the entries hold both, so that neither
// node's address is taken by another while the memo lives.
struct RateMemo::Entry
{
    SymScalar g;
    SymScalar q;
    SymScalar rate;
};

namespace {

thread_local std::vector<RateMemo::Entry>* openMemo = nullptr;

// Forwards to the generator it stands in for and counts the names drawn.
class CountingNameGenerator : public AbstractNameGenerator
{
public:
    explicit CountingNameGenerator(AbstractNameGenerator& inner) : inner_(inner) {}
    KRName Next() override
    {
        ++drawn;
        return inner_.Next();
    }
    int drawn = 0;

private:
    AbstractNameGenerator& inner_;
};

// Puts the counter in place of the current generator for as long as it lives.
class CountingScope
{
public:
    explicit CountingScope(AbstractNameGenerator& current) : counter(current), current_(current)
    {
        SetCurrentNameGenerator(&counter);
    }
    ~CountingScope() { SetCurrentNameGenerator(&current_); }
    CountingScope(const CountingScope&) = delete;
    CountingScope& operator=(const CountingScope&) = delete;

    CountingNameGenerator counter;

private:
    AbstractNameGenerator& current_;
};

SymScalar Differentiated(const SymScalar& g, const SymScalar& q);

} // namespace

RateMemo::RateMemo()
{
    if (openMemo)
        return;
    openMemo = new std::vector<Entry>();
    open_ = true;
}

RateMemo::~RateMemo()
{
    if (!open_)
        return;
    delete openMemo;
    openMemo = nullptr;
}

SymScalar RateOf(const SymScalar& g, const SymScalar& q)
{
    AbstractNameGenerator* generator = CurrentNameGenerator();
    if (!openMemo || !generator || !g.Node() || !q.Node())
        return Differentiated(g, q);
    // A memo holds a few answers per point and coordinate: a scan is enough.
    for (const RateMemo::Entry& entry : *openMemo)
        if (entry.g.Node() == g.Node() && entry.q.Node() == q.Node())
            return entry.rate;
    SymScalar rate;
    int drawn = 0;
    {
        CountingScope counting(*generator);
        rate = Differentiated(g, q);
        drawn = counting.counter.drawn;
    }
    if (drawn == 0)
        openMemo->push_back({g, q, rate});
    return rate;
}

namespace {

SymScalar Differentiated(const SymScalar& g, const SymScalar& q)
{
    // A position that does not move with q (the time, for the figures of the balance) has
    // rate zero; seen from its structure, that spares evaluating it to find out.
    if (RVVariable* variable = RVVariable::From(q.Node()); variable && !variable->IsAssigned())
    {
        int budget = kFreeOfBudget;
        if (IsFreeOf(g.Node(), variable, budget))
            return SymScalar(0);
    }
    // Derivative evaluates the intermediate variables first.
    return g.Derivative(q);
}

} // namespace

SymVector RateOf(const SymVector& r, const SymScalar& q)
{
    return SymVector(RateOf(r.GetX(), q), RateOf(r.GetY(), q));
}
