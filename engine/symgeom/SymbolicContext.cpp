#include "engine/symgeom/SymbolicContext.h"

#include "engine/core/Builders.h"
#include "engine/core/NameGenerators.h"
#include "engine/core/SimpleNameGenerator.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/ToleranceTests.h"
#include "engine/core/Unfinished.h"
#include "engine/core/Variables.h"
#include "engine/geometry/NumericConic.h"
#include "engine/geometry/NumericLine.h"
#include "engine/geometry/SymConic.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymLine.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymBasicGeomObj.h"
#include "engine/symgeom/SymCircles.h"
#include "engine/symgeom/SymConics.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymPointsAndLines.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// Below this a point counts as lying on the origin point.

std::unique_ptr<NameGenerator> Subscripts(const wchar_t* base, NameSpace* spaces)
{
    return std::make_unique<SubscriptNameGenerator>(base, spaces);
}

// Radii and placement distances are lengths: the algebra may take their roots and absolute
// values as the variables themselves.
void MarkPositive(const SymScalar& variable)
{
    if (RValue* node = variable.Node())
        node->SetSignHint(KnownSign::NonNegative);
}

} // namespace

SymbolicContext::SymbolicContext(NameSpace* spaces, constraint_engine* engine) : engine_(engine)
{
    generators_[UKind] = Subscripts(L"u", spaces);
    generators_[VKind] = Subscripts(L"v", spaces);
    generators_[ThetaKind] = Subscripts(L"\u03B8", spaces);
    generators_[DistanceKind] = Subscripts(L"d", spaces);
    generators_[RadiusKind] = Subscripts(L"r", spaces);
    generators_[ConstantKind] = Subscripts(L"c", spaces);
    generators_[PhiKind] = Subscripts(L"\u03C6", spaces);
    generators_[PsiKind] = Subscripts(L"\u03C8", spaces);
    store_ = std::make_unique<StoreAddedVariablesNotifier>();
    generators_[SymbolKind] = std::make_unique<SymbolsThenSubscriptsNameGenerator>(L"x\u03BE", L"x", spaces);
}

SymbolicContext::~SymbolicContext()
{
    Refresh();
}

SymbolicContext& SymbolicContext::From(SymbolicContextBase* context)
{
    auto* symbolic = dynamic_cast<SymbolicContext*>(context);
    if (!symbolic)
        Unfinished("a symbolic object without the facade's symbolic context");
    return *symbolic;
}

NameGenerator* SymbolicContext::GetNameGenerator(int kind) const
{
    if (kind < 0 || kind > PsiKind)
        return nullptr;
    return generators_[kind].get();
}

SymScalar SymbolicContext::NewFreeVariable(int kind, const KRReal& value)
{
    dirty_ = true;
    return SymScalar(generators_[kind]->UniqueName(), value, true);
}

SymScalar SymbolicContext::NewThetaVariable(const KRReal& value)
{
    SymScalar theta = NewFreeVariable(ThetaKind, value);
    if (!firstAngleKnown_)
    {
        firstAngle_ = theta;
        firstAngleKnown_ = true;
    }
    if (RVVariable* variable = RVVariable::From(theta.Node()))
    {
        AngleEntry& entry = angleNames_[variable->Name()];
        if (entry.count++ == 0)
            entry.angle = theta;
    }
    return theta;
}

SymScalar SymbolicContext::NewPhiVariable(const KRReal& value)
{
    return NewFreeVariable(PhiKind, value);
}

SymScalar SymbolicContext::NewSymbolVariable(const KRReal& value)
{
    return NewFreeVariable(SymbolKind, value);
}

SymScalar SymbolicContext::NewDistanceVariable(const KRReal& value)
{
    return NewFreeVariable(DistanceKind, value);
}

SymScalar SymbolicContext::NewRadiusVariable(const KRReal& value)
{
    SymScalar r = NewFreeVariable(RadiusKind, value);
    MarkPositive(r);
    return r;
}

SymScalar SymbolicContext::IntroduceFreeScalar(const KRReal& value)
{
    return NewRadiusVariable(value);
}

SymPoint SymbolicContext::NewFreePoint(const s_point& p)
{
    dirty_ = true;
    SymScalar x(generators_[UKind]->UniqueName(), p.x, true);
    SymScalar y(generators_[VKind]->UniqueName(), p.y, true);
    return SymPoint(x, y);
}

SymLine SymbolicContext::NewFreeLine(const s_line& l)
{
    dirty_ = true;
    s_line unit = l;
    unit.normalize();
    const SymScalar theta = NewThetaVariable(vector_angle(unit.normal));
    const SymScalar c = NewFreeVariable(ConstantKind, unit.c);
    return SymLine(SymVector(new SymPolarVector(SymScalar(1), theta)), c);
}

SymEllipse SymbolicContext::NewFreeConic(SymGeometryAlgorithms* algorithms, const s_ellipse& conic)
{
    KRReal c[6];
    conic.get_coefficients(c[0], c[1], c[2], c[3], c[4], c[5]);
    SymScalar k[6];
    for (int i = 0; i < 6; ++i)
        k[i] = SymScalar(generators_[PhiKind]->UniqueName(), c[i], true);
    return SymEllipse(algorithms, k[0], k[1], k[2], k[3], k[4], k[5]);
}

void SymbolicContext::AssignPointVariables(const KRGObject& point)
{
    SymBasicGeomObjBase* part = GetSymGeomObj(point.Get());
    if (!part)
        return;
    const s_point position = point.GetPoint();
    SymBasicGeomObjBase* origin = originChosen_ ? GetSymGeomObj(originPoint_.Get()) : nullptr;
    const s_point originPosition = originPoint_.GetPoint();
    const KRReal gap = (origin ? (position - originPosition).length() : KRReal(0.0));
    if (!origin || IsNearlyZero(gap))
    {
        if (!originChosen_)
        {
            originChosen_ = true;
            originPoint_ = point;
        }
        const SymPoint v = NewFreePoint(position);
        AddCoordinatesRelation(point, v);
        store_->ReportCoordinates(point, v);
        part->SetCenter(v);
        return;
    }
    const SymPoint o = origin->GetPoint();
    const s_vector delta = position - o.ToNumeric();
    const SymScalar d = NewDistanceVariable(delta.length());
    MarkPositive(d);
    const SymScalar theta = NewThetaVariable(vector_angle(delta));
    SymVector v = o;
    v += SymVector(new SymPolarVector(d, theta));
    AddDirectionRelation(originPoint_, point, theta);
    AddDistanceRelation(originPoint_, point, d);
    if (store_->Accepts(theta))
        store_->DirectionAdded(originPoint_, point, theta);
    if (store_->Accepts(d))
        store_->DistanceAdded(originPoint_, point, d);
    part->SetCenter(v);
}

SymPoint SymbolicContext::FootFromOrigin(const SymLine& line)
{
    SymBasicGeomObjBase* origin = originChosen_ ? GetSymGeomObj(originPoint_.Get()) : nullptr;
    const SymVector n = line.GetNormal();
    const SymScalar a = n.GetX();
    const SymScalar b = n.GetY();
    const SymScalar c = line.GetC();
    const SymScalar s = IntroduceAngleVariable(a * a + b * b, 0);
    // Without an origin that has a symbolic part the frame's origin is where a reported result
    // would put it: at (0, 0).
    const SymPoint p = origin ? origin->GetPoint() : SymPoint(SymScalar(0), SymScalar(0));
    const SymScalar px = p.GetX();
    const SymScalar py = p.GetY();
    return SymPoint((b * b * px - a * b * py - a * c) / s, (a * a * py - a * b * px - b * c) / s);
}

SymPoint SymbolicContext::NewFreePointOnLine(SymGeometryAlgorithms* algorithms, const SymLine& line, const s_point& p)
{
    // Without an origin that has a symbolic part there is nothing to measure from: the point is
    // a free point dropped onto the line, as before the first point of a cycle.
    if (!originChosen_ || !GetSymGeomObj(originPoint_.Get()))
        return algorithms->FootOfPerpendicular(NewFreePoint(p), line);
    const SymPoint foot = FootFromOrigin(line);
    const SymVector e = line.GetNormal().UnitNormal();
    const s_vector along = e.ToNumeric();
    const s_vector offset = foot.ToNumeric() - p;
    // F - t e = p, measured along e.
    const KRReal t = offset.x * along.x + offset.y * along.y;
    const SymScalar d = NewDistanceVariable(t);
    return SymPoint(foot.GetX() - d * e.GetX(), foot.GetY() - d * e.GetY());
}

void SymbolicContext::NameImagePoint(const KRGObject& point)
{
    SymBasicGeomObjBase* part = GetSymGeomObj(point.Get());
    if (!part)
        return;
    SymVector v = part->GetPoint();
    if (!FindCoordinates(point.Get(), v))
        IntroduceVectorVariables(v, 0);
    part->SetCenter(v);
}

SymScalar SymbolicContext::CurveParameterOfPoint(const KRGObject& point, const KRGObject& curve)
{
    if (const auto* animation = dynamic_cast<const SymAnimation*>(FindAnimationEdge(point.Get(), curve.Get())))
        return animation->GetParameter();
    const SymPoint p = SymbolicPointOf(point.Get());
    if (const SymGBasicEllipse* conic = ::GetSymEllipsePart(curve.Get()))
        return conic->ParameterOfPoint(p);
    if (const auto* circle = curve && curve->type_code() == graph_type::gcircle
                                 ? dynamic_cast<const SymGCircle*>(curve.Get())
                                 : nullptr)
        return circle->ParameterOfPoint(p);
    KRReal parameter(0.0);
    int status = 0;
    if (curve && point)
        curve->project_point(point->point(), parameter, status);
    return NewPhiVariable(parameter);
}

void SymbolicContext::MakeObjectFree(const KRGObject& object)
{
    SymBasicGeomObjBase* part = GetSymGeomObj(object.Get());
    if (!part)
        return;
    part->SetCenter(NewFreePoint(object->point()));
    object->set_plan_flag(plan_flag::Evaluated, true);
}

void SymbolicContext::CollectEquationLines(const gobject* (&lines)[2]) const
{
    lines[0] = lines[1] = nullptr;
    if (!engine_)
        return;
    int found = 0;
    for (gob_list_iterator it(engine_->objects); gobject* o = it.next_raw();)
    {
        if (found == 2)
            break;
        if (o->type_code() != graph_type::gline_equation)
            continue;
        const auto* equation = static_cast<const gline_equation*>(o);
        if (equation->GetEquationFlag())
            lines[found++] = equation->first_end;
    }
}

namespace
{
bool Touches(const gobject* o, const gobject* (&lines)[2])
{
    if (!o->is_edge())
        return false;
    const auto* e = static_cast<const edge*>(o);
    for (const gobject* l : lines)
        if (l && (e->first_end == l || e->second_end == l))
            return true;
    return false;
}

bool IsFlaggedEquation(const gobject* o)
{
    return o->type_code() == graph_type::gline_equation &&
           static_cast<const gline_equation*>(o)->GetEquationFlag();
}
} // namespace

SymbolicContext::CountRound::CountRound(SymbolicContext* context) : context_(context)
{
    if (context_)
        ++context_->countRounds_;
}

SymbolicContext::CountRound::~CountRound()
{
    if (context_ && --context_->countRounds_ <= 0)
    {
        context_->countRounds_ = 0;
        context_->keptCounts_.clear();
    }
}

int SymbolicContext::CountObjects(bool (*counts)(const gobject*, const gobject* (&)[2])) const
{
    if (!engine_)
        return 0;
    const int objects = engine_->objects.Count();
    auto kept = std::find_if(keptCounts_.begin(), keptCounts_.end(),
                             [counts](const KeptCount& entry) { return entry.test == counts; });
    if (countRounds_ > 0 && kept != keptCounts_.end() && kept->objects == objects)
        return kept->count;
    const gobject* lines[2];
    CollectEquationLines(lines);
    int count = 0;
    for (gob_list_iterator it(engine_->objects); gobject* o = it.next_raw();)
        if (counts(o, lines))
            ++count;
    if (countRounds_ > 0)
    {
        if (kept == keptCounts_.end())
            keptCounts_.push_back({counts, objects, count});
        else
            *kept = {counts, objects, count};
    }
    return count;
}

namespace
{
// Coordinates and equation constraints are codes 82 to 88.
constexpr int kLastEquationConstraint = 88;

bool IsDistanceLike(int code)
{
    return code == graph_type::gincidence || code == graph_type::gtangency || code == graph_type::gdistance;
}

bool FixesPlacement(const gobject* o, const gobject* (&lines)[2])
{
    const int code = o->type_code();
    if (code >= graph_type::gcoordinates && code <= kLastEquationConstraint)
        return !IsFlaggedEquation(o);
    return IsDistanceLike(code) && Touches(o, lines);
}

bool FixesDirection(const gobject* o, const gobject* (&lines)[2])
{
    const int code = o->type_code();
    if (code == graph_type::gdirection || code == graph_type::gvector_difference)
        return true;
    return code == graph_type::gangle && Touches(o, lines);
}

bool ContactsFixedLine(const gobject* o, const gobject* (&lines)[2])
{
    const int code = o->type_code();
    return (IsDistanceLike(code) || code == graph_type::gangle) && Touches(o, lines);
}
} // namespace

int SymbolicContext::CountPlacementConstraints() const
{
    return CountObjects(FixesPlacement);
}

int SymbolicContext::CountDirectionConstraints() const
{
    return CountObjects(FixesDirection);
}

bool SymbolicContext::HasFixedLineContacts() const
{
    return CountObjects(ContactsFixedLine) > 0;
}

bool SymbolicContext::GetReferencePoint(SymVector& point)
{
    if (!originChosen_ || CountPlacementConstraints() != 0)
        return false;
    SymBasicGeomObjBase* origin = GetSymGeomObj(originPoint_.Get());
    if (!origin)
        return false;
    point = origin->GetPoint();
    return true;
}

bool SymbolicContext::GetFirstAngle(SymScalar& angle)
{
    if (!firstAngleKnown_ || CountDirectionConstraints() != 0)
        return false;
    angle = firstAngle_;
    return true;
}

namespace
{
// Binding and releasing touch free variables only.
RVVariable* FreeVariable(const SymScalar& s)
{
    RVVariable* v = s.Node() ? RVVariable::From(s.Node()) : nullptr;
    return v;
}

void Bind(const SymScalar& s, const SymScalar& value)
{
    if (RVVariable* v = FreeVariable(s))
        v->AssignExpression(value);
}

void Release(const SymScalar& s)
{
    if (RVVariable* v = FreeVariable(s))
    {
        v->ClearAssignment();
        v->Refresh();
    }
}
} // namespace

void SymbolicContext::PinReferences()
{
    SymVector origin(SymScalar(0), SymScalar(0));
    if (GetReferencePoint(origin))
    {
        Bind(origin.GetX(), SymScalar(0));
        Bind(origin.GetY(), SymScalar(0));
    }
    SymScalar angle;
    if (GetFirstAngle(angle) && CountPlacementConstraints() < 2 && FreeVariable(angle))
        angle.AssignNearestQuarterTurn();
}

void SymbolicContext::UpdateNumericValues()
{
    SymVector origin(SymScalar(0), SymScalar(0));
    if (GetReferencePoint(origin))
    {
        Release(origin.GetX());
        Release(origin.GetY());
    }
    SymScalar angle;
    if (GetFirstAngle(angle))
        Release(angle);
}

namespace
{
// Meets each node of a result once (definitions entered, as the deep containment search
// does) and counts the angle variables it holds, stopping at the second: a result decides
// the first angle only when it holds exactly one. A node equals a variable canonically only
// when it is a variable of that name, so a name lookup answers for every angle at once.
class AngleVariablesInResult : public RecursiveOrSymScalarFunctional
{
public:
    explicit AngleVariablesInResult(const std::map<KRName, SymbolicContext::AngleEntry>& angles) : angles_(angles) {}
    bool EntersDefinitions() override { return true; }
    bool Matches(RValue* node) override
    {
        RVVariable* variable = RVVariable::From(node);
        if (!variable)
            return false;
        auto entry = angles_.find(variable->Name());
        if (entry == angles_.end() || !seen_.insert(&entry->second).second)
            return false;
        foundCount_ += entry->second.count;
        only_ = &entry->second;
        return foundCount_ >= 2;
    }
    // The only angle variable held, or null when there are none or several.
    const SymbolicContext::AngleEntry* Only() const { return foundCount_ == 1 ? only_ : nullptr; }

private:
    const std::map<KRName, SymbolicContext::AngleEntry>& angles_;
    std::set<const SymbolicContext::AngleEntry*> seen_;
    const SymbolicContext::AngleEntry* only_ = nullptr;
    int foundCount_ = 0;
};
} // namespace

void SymbolicContext::ReportResult(const SymScalar& result)
{
    AngleVariablesInResult search(angleNames_);
    if (!angleNames_.empty())
    {
        SymScalar root = result;
        search.Apply(root);
    }
    if (const AngleEntry* only = search.Only())
        firstAngle_ = only->angle;
    firstAngleKnown_ = search.Only() != nullptr;
    PinReferences();
}

void SymbolicContext::Refresh()
{
    if (!dirty_)
        return;
    if (lockCount_ > 0)
    {
        // The names keep counting under the lock, but a relation holds the values of the
        // execution that made it: one left from before a driver set the figure in motion
        // would answer a distance or direction that no longer moves with it. The next
        // execution makes its own; the full refresh still waits for the unlock.
        ClearRelations();
        return;
    }
    for (int kind = UKind; kind <= SymbolKind; ++kind)
        generators_[kind]->Reset();
    ClearRelations();
    staleEdges_.clear();
    dirty_ = false;
    UpdateNumericValues();
    originChosen_ = false;
    firstAngleKnown_ = false;
    angleNames_.clear();
    store_->Clear();
}

void SymbolicContext::ResetPsiGenerator()
{
    if (lockCount_ <= 0)
        generators_[PsiKind]->Reset();
}

void SymbolicContext::ClearAddedVariables()
{
    store_->Clear();
}

void SymbolicContext::NoteStaleEdge(edge* e)
{
    dirty_ = true;
    staleEdges_.push_back(e);
}
