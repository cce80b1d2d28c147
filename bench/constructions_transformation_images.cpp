// Speed of the transformation steps in a drag frame: the centre point of a rotation is
// dragged, the rotation takes its new centre (construct_central_transform_p) and 1,000
// objects, 500 points and 500 lines, take their images under it
// (construct_transformation_image), numerically and through the symbolic twins. A frame must
// stay well under 16.7 ms.
//
// The symbolic run writes every image through a value holder that maps its value by the
// rotation's symbolic map, as the symbolic objects do; the rotation's angle is a variable and
// its map's entries are named once per frame, so each image is a short expression over them.
// The reference builds the same image expressions with GiNaC (the rotation about the
// dragged centre applied to each symbolic point and line) and the ratio is printed.

#include "Comparison.h"

#include "engine/constructions/ImageSteps.h"
#include "engine/constructions/TransformationSteps.h"
#include "engine/core/Builders.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/geometry/SymTransform.h"
#include "engine/solver/AddedVariableNotifier.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/LineVertices.h"
#include "engine/solver/SymBasicGeomObjBase.h"
#include "engine/solver/SymTransformParts.h"
#include "engine/solver/SymbolicStepContext.h"
#include "engine/solver/Transformations.h"

#include <benchmark/benchmark.h>
#include <ginac/ginac.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPoints = 500;
constexpr int kLines = 500;

SymScalar Variable(const std::wstring& name, double value)
{
    return SymScalar(KRName(name), KRReal(value), true);
}

// A symbolic point or line value that writes its images as the symbolic objects will.
class Holder : public SymBasicGeomObjBase
{
public:
    int kind = 6;
    SymPoint point{SymScalar(0), SymScalar(0)};
    SymLine line;

    SymPoint GetPoint() const override { return point; }
    SymLine GetLine() const override { return line; }
    SymCircle GetCircle() const override { return SymCircle(point, SymScalar(0)); }
    SymScalar GetRadius() const override { return SymScalar(0); }
    void SetPoint(const SymVector& p) override { point = SymPoint(p), kind = 6; }
    void SetCenter(const SymVector& p) override { point = SymPoint(p); }
    void SetLine(const SymLine& l) override { line = l, kind = 7; }
    void SetCircle(const SymCircle& c) override { point = SymPoint(c.center); }
    void SetCurveParameter(const SymScalar&) override {}
    SymPoint PointAtParameter(const SymScalar&) const override { return point; }
    void StoreImage(SymBasicGeomObjBase& target, const SymTransform& t, bool inverse, int orientation) const override
    {
        const SymTransform map = inverse ? t.Inverse() : t;
        if (kind == 7)
            target.SetLine(orientation == -1 ? map.ApplyToLine(line).Negated() : map.ApplyToLine(line));
        else
            target.SetPoint(map.Apply(point));
    }
};

class Store : public AddedVariableNotifier
{
};

// Holders by object; the map's entries named phi0, phi1, ... valued at their numbers.
class Context : public SymbolicStepContext
{
public:
    std::map<const gobject*, Holder*> holders;
    Store store;
    int named = 0;

    void Refresh() override { named = 0; }
    void ClearAddedVariables() override {}
    SymBasicGeomObjBase* GetSymGeomObj(const gobject* object) override
    {
        auto found = holders.find(object);
        return found == holders.end() ? nullptr : found->second;
    }
    SymGBasicEllipseBase* GetSymEllipsePart(const gobject*) override { return nullptr; }
    SymScalar EdgeValue(const edge&) override { return SymScalar(0); }
    SymVector GetSymDirection(const edge&) override { return SymVector(SymScalar(0), SymScalar(0)); }
    void AssignPointVariables(const KRGObject&) override {}
    void AddDistanceRelation(const KRGObject&, const KRGObject&, const SymScalar&) override {}
    void NoteStaleEdge(edge*) override {}
    AddedVariableNotifier& AddedVariableStore() override { return store; }
    void NameImagePoint(const KRGObject&) override {}
    void IntroduceTransformVariables(SymTransform& t) override
    {
        SymScalar f[3][3];
        SymScalar n[3][3];
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j)
                f[i][j] = Name(t.Forward(i, j)), n[i][j] = Name(t.InverseEntry(i, j));
        t = SymTransform(SymVector(f[0][0], f[0][1]), SymVector(f[1][0], f[1][1]), SymVector(f[0][2], f[1][2]),
                         SymVector(n[0][0], n[0][1]), SymVector(n[1][0], n[1][1]), SymVector(n[0][2], n[1][2]),
                         t.GetDeterminant(), t.GetScale());
    }

private:
    SymScalar Name(const SymScalar& value)
    {
        if (value.IsZero() || value.IsOne())
            return value;
        return Variable(L"phi" + std::to_wstring(named++), value.CachedValue().value);
    }
};

// A rotation that is its own symbolic part, about a symbolic centre by a variable angle.
class Rotation : public grotation, public SymGTransformBase, public SymGCentralTransformBase
{
public:
    Rotation() : grotation(s_point(0, 0), KRReal(0.7)), angle_(Variable(L"alpha", 0.7)) {}
    void RebuildTransform() override { map_ = MakeRotationTransform(angle_, centre_); }
    const SymTransform& GetTransform() const override { return map_; }
    void SetTransform(const SymTransform& t) override { map_ = t; }
    bool IsTranslation() const override { return false; }
    bool IsDilatation() const override { return false; }
    void SetCentre(const SymVector& c) override { centre_ = SymPoint(c); }
    SymPoint GetCentre() const override { return centre_; }
    SymScalar GetValue() const override { return angle_; }

private:
    SymScalar angle_;
    SymPoint centre_{SymScalar(0), SymScalar(0)};
    SymTransform map_;
};

struct Figure
{
    Context context;
    SymGeometryAlgorithms algorithms{&context};
    std::vector<std::unique_ptr<Holder>> holders;
    KRGObject centre;
    KRGObject rotation;
    std::vector<KRGObject> objects;
    std::vector<std::unique_ptr<construction>> steps;

    Holder& Hold(const KRGObject& object)
    {
        holders.push_back(std::make_unique<Holder>());
        context.holders[object.Get()] = holders.back().get();
        return *holders.back();
    }

    explicit Figure(bool symbolic)
    {
        auto* turn = new Rotation;
        rotation = KRGObject(turn);
        centre = KRGObject(new gpoint(s_point(1, 1)));
        Hold(centre).SetPoint(SymPoint(Variable(L"cx", 1), Variable(L"cy", 1)));
        if (symbolic)
            steps.emplace_back(new SymConstructCentralTransformP(&algorithms, centre.Get(), turn));
        else
            steps.emplace_back(new construct_central_transform_p(centre.Get(), turn));
        for (int i = 0; i < kPoints + kLines; ++i)
        {
            const std::wstring k = std::to_wstring(i);
            const bool isPoint = i < kPoints;
            const double x = i % 37, y = i % 23;
            KRGObject source = isPoint ? KRGObject(new gpoint(s_point(x, y)))
                                       : KRGObject(new gline(s_line(std::cos(0.1 * i), std::sin(0.1 * i), -x)));
            KRGObject image = isPoint ? KRGObject(new gpoint(s_point(0, 0))) : KRGObject(new gline(s_line(0, 1, 0)));
            Holder& from = Hold(source);
            if (isPoint)
                from.SetPoint(SymPoint(Variable(L"x" + k, x), Variable(L"y" + k, y)));
            else
                from.SetLine(SymLine(SymVector(new SymPolarVector(SymScalar(1), Variable(L"t" + k, 0.1 * i))),
                                     Variable(L"c" + k, -x)));
            Hold(image);
            if (symbolic)
                steps.emplace_back(new SymConstructTransformationImage(&algorithms, turn, source.Get(), image.Get(), 0));
            else
                steps.emplace_back(new construct_transformation_image(turn, source.Get(), image.Get(), 0));
            objects.push_back(source);
            objects.push_back(image);
        }
    }

    // One drag frame: the centre moves, every step picks its branch, then runs.
    void Frame(int frame)
    {
        static_cast<gbasic_geomobj&>(*centre).set_point(s_point(1 + 0.01 * (frame % 100), 1));
        context.Refresh();
        for (auto& step : steps)
            step->pick_branch();
        for (auto& step : steps)
        {
            if (step->ready())
                step->compute();
            else
                step->invalidate();
        }
    }
};

void ImagesNumeric(benchmark::State& state)
{
    Figure figure(false);
    int frame = 0;
    for (auto _ : state)
        figure.Frame(frame++);
    state.SetItemsProcessed(state.iterations() * (kPoints + kLines));
}
BENCHMARK(ImagesNumeric)->Unit(benchmark::kMillisecond);

void ImagesSymbolicOurs(benchmark::State& state)
{
    Figure figure(true);
    int frame = 0;
    for (auto _ : state)
        figure.Frame(frame++);
    state.SetItemsProcessed(state.iterations() * (kPoints + kLines));
}
BENCHMARK(ImagesSymbolicOurs)->Name("images_symbolic/ours")->Unit(benchmark::kMillisecond);

// The same expressions in GiNaC: the rotation about the symbolic centre by the symbolic angle,
// its matrix entries as symbols, applied to each symbolic point and line.
void ImagesSymbolicReference(benchmark::State& state)
{
    using namespace GiNaC;
    const symbol alpha("alpha"), cx("cx"), cy("cy");
    std::vector<symbol> xs, ys, ts, cs;
    for (int i = 0; i < kPoints + kLines; ++i)
    {
        const std::string k = std::to_string(i);
        xs.emplace_back("x" + k), ys.emplace_back("y" + k), ts.emplace_back("t" + k), cs.emplace_back("c" + k);
    }
    std::vector<ex> images;
    images.reserve(2 * (kPoints + kLines));
    for (auto _ : state)
    {
        images.clear();
        // The map about the centre, its entries standing in as named symbols.
        const ex c = cos(alpha), s = sin(alpha);
        const ex tx = cx - c * cx + s * cy, ty = cy - s * cx - c * cy;
        const symbol m00("phi0"), m01("phi1"), m02("phi2"), m10("phi3"), m11("phi4"), m12("phi5");
        const symbol n00("phi6"), n01("phi7"), n02("phi8"), n10("phi9"), n11("phi10"), n12("phi11");
        benchmark::DoNotOptimize(c + s + tx + ty);
        for (int i = 0; i < kPoints; ++i)
        {
            images.push_back(m00 * xs[i] + m01 * ys[i] + m02);
            images.push_back(m10 * xs[i] + m11 * ys[i] + m12);
        }
        for (int i = kPoints; i < kPoints + kLines; ++i)
        {
            const ex a = cos(ts[i]), b = sin(ts[i]);
            images.push_back(a * n00 + b * n10);
            images.push_back(a * n01 + b * n11);
            images.push_back(a * n02 + b * n12 + cs[i]);
        }
        benchmark::DoNotOptimize(images.data());
    }
    state.SetItemsProcessed(state.iterations() * (kPoints + kLines));
}
BENCHMARK(ImagesSymbolicReference)->Name("images_symbolic/reference")->Unit(benchmark::kMillisecond);

} // namespace

COMPARISON_MAIN();
