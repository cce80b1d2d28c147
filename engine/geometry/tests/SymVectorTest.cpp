#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Builders.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/NodeFactory.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/core/KRList.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/SymExpression.h"
#include "engine/testing/TestCodeGenerator.h"
#include "engine/geometry/SymVector.h"

#include "engine/core/Builders.h"
#include "engine/core/SymVector3D.h"
#include "engine/testing/RecordingLayout.h"

namespace file_SymVectorTest {

namespace
{
std::vector<std::uint8_t> Bytes(const RefCountHandle<KRBufObject>& buffer)
{
    return std::vector<std::uint8_t>(buffer->GetData(), buffer->GetData() + buffer->GetLength());
}

std::int32_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    std::int32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

void SetWordAt(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t word)
{
    std::memcpy(bytes.data() + offset, &word, 4);
}

double DoubleAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    double value = 0.0;
    std::memcpy(&value, bytes.data() + offset, 8);
    return value;
}

SymScalar Var(const wchar_t* name, double value)
{
    return SymScalar(std::wstring(name), KRReal(value), false);
}

struct Components
{
    SymScalar first;
    SymScalar second;
    int kind = -1;
};

Components ComponentsOf(const SymVector& vector)
{
    Components c;
    int returned = vector.Representation().GetComponents(c.first, c.second, c.kind);
    EXPECT_EQ(returned, c.kind);
    return c;
}

SymVector* VectorOf(const SymExpression& holder)
{
    return dynamic_cast<SymVector*>(holder.Object());
}

int KindOf(const SymExpression& holder)
{
    return holder.Object() ? holder.Object()->Kind() : SymKind::Empty;
}

std::unique_ptr<SymExpressionObject> Adopted(SymExpressionObject* object)
{
    return std::unique_ptr<SymExpressionObject>(object);
}

// The values that the round trips and the identity tests run over.
struct Shape
{
    const char* name;
    std::function<SymVector*()> make;
    int kind;
    int representation;
};

const std::vector<Shape>& Shapes()
{
    static const std::vector<Shape> shapes = {
        {"Cartesian vector", [] { return new SymVector(Var(L"t", 0.5), SymScalar(3)); }, SymKind::Vector,
         SymVectorKind::Cartesian},
        {"unit vector", [] { return new SymVector(SymScalar(KRReal(0.6)), SymScalar(KRReal(0.8)), true); },
         SymKind::Vector, SymVectorKind::Unit},
        {"polar vector", [] { return new SymVector(new SymPolarVector(SymScalar(2), SymScalar(new RVPi()))); },
         SymKind::Vector, SymVectorKind::Polar},
        {"point", [] { return new SymPoint(Var(L"u", 1.5), SymScalar(-4)); }, SymKind::Point,
         SymVectorKind::Cartesian},
        {"polar point", [] { return new SymPoint(new SymPolarVector(Var(L"r", 2.0), Var(L"w", 0.25))); },
         SymKind::Point, SymVectorKind::Polar},
    };
    return shapes;
}
} // namespace

// ---------------------------------------------------------------------------------------
// The object-graph form

TEST(SymVectorTest, RoundTripKeepsKindRepresentationAndCoordinates)
{
    for (const Shape& shape : Shapes())
    {
        std::unique_ptr<SymVector> source(shape.make());
        Components before = ComponentsOf(*source);
        std::vector<std::uint8_t> bytes = Bytes(SymExpression(*source).WriteToBuffer());

        // Header, holder kind, representation kind, then the first scalar record: its value
        // (kind, double) and the reference that opens object 1.
        ASSERT_GE(bytes.size(), 32u) << shape.name;
        EXPECT_EQ(WordAt(bytes, 0), static_cast<std::int32_t>(bytes.size())) << shape.name;
        EXPECT_EQ(WordAt(bytes, 8), shape.kind) << shape.name;
        EXPECT_EQ(WordAt(bytes, 12), shape.representation) << shape.name;
        EXPECT_EQ(WordAt(bytes, 16), KRReal::Finite) << shape.name;
        EXPECT_EQ(DoubleAt(bytes, 20), before.first.CachedValue().value) << shape.name;
        EXPECT_EQ(WordAt(bytes, 28), 1) << shape.name;

        SymExpression read;
        std::wstring error = L"stale";
        ASSERT_TRUE(read.ReadFromBuffer(bytes.data(), bytes.size(), &error)) << shape.name;
        EXPECT_EQ(error, L"") << shape.name;
        EXPECT_EQ(KindOf(read), shape.kind) << shape.name;
        SymVector* vector = VectorOf(read);
        ASSERT_NE(vector, nullptr) << shape.name;
        Components after = ComponentsOf(*vector);
        EXPECT_EQ(after.kind, shape.representation) << shape.name;
        EXPECT_EQ(after.first.AsString(15), before.first.AsString(15)) << shape.name;
        EXPECT_EQ(after.second.AsString(15), before.second.AsString(15)) << shape.name;
        EXPECT_EQ(after.first.CachedValue(), before.first.CachedValue()) << shape.name;
        EXPECT_EQ(after.second.CachedValue(), before.second.CachedValue()) << shape.name;
        // Fresh nodes, and the same bytes when written again.
        EXPECT_NE(after.first.Node(), before.first.Node()) << shape.name;
        EXPECT_EQ(Bytes(read.WriteToBuffer()), bytes) << shape.name;
    }
}

TEST(SymVectorTest, ANodeSharedByBothCoordinatesIsWrittenOnce)
{
    SymScalar t = Var(L"t", 2.0);
    SymExpression holder{SymVector(t, t)};
    std::vector<std::uint8_t> bytes = Bytes(holder.WriteToBuffer());
    // As many objects as the scalar alone numbers.
    EXPECT_EQ(WordAt(bytes, 4), WordAt(Bytes(SymExpression(t).WriteToBuffer()), 4));
    // The second scalar record closes the buffer with a bare reference to object 1.
    EXPECT_EQ(WordAt(bytes, bytes.size() - 4), 1);

    SymExpression read;
    ASSERT_TRUE(read.ReadFromBuffer(bytes.data(), bytes.size()));
    Components c = ComponentsOf(*VectorOf(read));
    ASSERT_NE(c.first.Node(), nullptr);
    EXPECT_EQ(c.first.Node(), c.second.Node());
    EXPECT_NE(c.first.Node(), t.Node());
}

TEST(SymVectorTest, TruncatedBuffersAreRefused)
{
    for (const Shape& shape : Shapes())
    {
        std::unique_ptr<SymVector> source(shape.make());
        std::vector<std::uint8_t> bytes = Bytes(SymExpression(*source).WriteToBuffer());
        for (std::size_t length = 12; length < bytes.size(); ++length)
        {
            SymExpression read{SymScalar(1)};
            std::wstring error;
            EXPECT_FALSE(read.ReadFromBuffer(bytes.data(), length, &error)) << shape.name << " " << length;
            EXPECT_TRUE(read.IsEmpty()) << shape.name << " " << length;
            EXPECT_FALSE(error.empty()) << shape.name << " " << length;
        }
    }
}

TEST(SymVectorTest, AFailedReadLeavesTheVectorAsItWas)
{
    std::vector<std::uint8_t> bytes = Bytes(SymExpression(SymVector(SymScalar(7), SymScalar(8))).WriteToBuffer());
    // Cut inside the second coordinate: the first one and the new representation kind were read.
    const std::size_t cut = bytes.size() - 6;
    SymVector vector(new SymPolarVector(SymScalar(2), SymScalar(new RVPi())));
    Components before = ComponentsOf(vector);

    KRObjectFactory& factory = RequiredNodeFactory();
    KRMemReadFile file(bytes.data(), cut, &factory);
    ASSERT_EQ(file.ReadInt32(), SymKind::Vector);
    vector.Read(file);
    EXPECT_TRUE(file.Failed());

    Components after = ComponentsOf(vector);
    EXPECT_EQ(after.kind, SymVectorKind::Polar);
    EXPECT_EQ(after.first.Node(), before.first.Node());
    EXPECT_EQ(after.second.Node(), before.second.Node());
}

TEST(SymVectorTest, TheStoredRepresentationKindDecidesTheClass)
{
    struct Case
    {
        const char* name;
        std::int32_t stored;
        int expected;
    };
    // The holder reads into a Cartesian vector: a kind without a class keeps that one.
    const Case cases[] = {{"Cartesian", 0, SymVectorKind::Cartesian},
                          {"unit", 1, SymVectorKind::Unit},
                          {"polar", 2, SymVectorKind::Polar},
                          {"unknown", 7, SymVectorKind::Cartesian},
                          {"negative", -1, SymVectorKind::Cartesian}};
    std::vector<std::uint8_t> bytes = Bytes(SymExpression(SymVector(SymScalar(3), SymScalar(4))).WriteToBuffer());
    for (const Case& c : cases)
    {
        SetWordAt(bytes, 12, c.stored);
        SymExpression read;
        ASSERT_TRUE(read.ReadFromBuffer(bytes.data(), bytes.size())) << c.name;
        Components components = ComponentsOf(*VectorOf(read));
        EXPECT_EQ(components.kind, c.expected) << c.name;
        EXPECT_EQ(components.first.AsString(15), L"3") << c.name;
        EXPECT_EQ(components.second.AsString(15), L"4") << c.name;
    }
}

// ---------------------------------------------------------------------------------------
// Identity and copies

TEST(SymVectorTest, VectorsAndPointsKeepTheirKindThroughEveryCopy)
{
    for (const Shape& shape : Shapes())
    {
        std::unique_ptr<SymVector> source(shape.make());
        EXPECT_EQ(source->Kind(), shape.kind) << shape.name;
        EXPECT_EQ(Adopted(source->Clone())->Kind(), shape.kind) << shape.name;
        EXPECT_EQ(KindOf(SymExpression(SymExpression(*source))), shape.kind) << shape.name;
        EXPECT_EQ(Adopted(source->MakeFromCoordinates(SymScalar(1), SymScalar(2)))->Kind(), shape.kind) << shape.name;
        EXPECT_EQ(Adopted(source->MakeFromRepresentation(new SymUnitVector(SymScalar(1), SymScalar(0))))->Kind(),
                  shape.kind)
            << shape.name;

        SymExpression evaluated = source->EvaluateAsExpression();
        EXPECT_EQ(KindOf(evaluated), shape.kind) << shape.name;
        EXPECT_EQ(ComponentsOf(*VectorOf(evaluated)).kind, shape.representation) << shape.name;

        // The vector conversion gives a vector whatever the source was.
        SymVector asVector = source->AsVector();
        EXPECT_EQ(asVector.Kind(), SymKind::Vector) << shape.name;
        EXPECT_EQ(ComponentsOf(asVector).first.Node(), ComponentsOf(*source).first.Node()) << shape.name;
        EXPECT_EQ(SymPoint(*source).Kind(), SymKind::Point) << shape.name;
    }
}

TEST(SymVectorTest, CopiesCloneTheRepresentationAndShareTheNodes)
{
    SymPoint source(new SymPolarVector(Var(L"r", 2.0), Var(L"w", 1.0)));
    const SymBaseVector* own = &source.Representation();
    Components original = ComponentsOf(source);

    SymPoint copied(source);
    SymVector assigned(SymScalar(0), SymScalar(0));
    assigned = source;
    std::unique_ptr<SymExpressionObject> cloned(source.Clone());
    SymExpression held{source};
    const SymVector* copies[] = {&copied, &assigned, static_cast<SymVector*>(cloned.get()), VectorOf(held)};
    for (const SymVector* copy : copies)
    {
        EXPECT_NE(&copy->Representation(), own);
        Components c = ComponentsOf(*copy);
        EXPECT_EQ(c.kind, SymVectorKind::Polar); // assignment takes the other's class
        EXPECT_EQ(c.first.Node(), original.first.Node());
        EXPECT_EQ(c.second.Node(), original.second.Node());
    }

    SymVector& alias = assigned;
    assigned = alias;
    Components self = ComponentsOf(assigned);
    EXPECT_EQ(self.kind, SymVectorKind::Polar);
    EXPECT_EQ(self.first.Node(), original.first.Node());

    assigned.SetCartesian(SymScalar(5), SymScalar(6));
    EXPECT_EQ(ComponentsOf(assigned).kind, SymVectorKind::Cartesian);
    EXPECT_EQ(ComponentsOf(source).kind, SymVectorKind::Polar);
}

TEST(SymVectorTest, ConstructionAndCoordinates)
{
    SymVector cartesian(SymScalar(1), SymScalar(2));
    SymVector unit(SymScalar(KRReal(0.6)), SymScalar(KRReal(0.8)), true);
    SymPoint point(SymScalar(3), SymScalar(4));
    EXPECT_EQ(ComponentsOf(cartesian).kind, SymVectorKind::Cartesian);
    EXPECT_EQ(ComponentsOf(unit).kind, SymVectorKind::Unit);
    EXPECT_EQ(ComponentsOf(point).kind, SymVectorKind::Cartesian);
    EXPECT_EQ(cartesian.algorithms, nullptr);

    EXPECT_EQ(point.GetCoordinate(0).AsString(15), L"3");
    EXPECT_EQ(point.GetCoordinate(1).AsString(15), L"4");
    for (int index : {2, -1, 100})
        EXPECT_TRUE(point.GetCoordinate(index).IsZero()) << index;
    EXPECT_EQ(unit.GetX().CachedValue(), KRReal(0.6));
    EXPECT_EQ(unit.GetY().CachedValue(), KRReal(0.8));

    EXPECT_THROW(SymVector(static_cast<SymBaseVector*>(nullptr)), std::invalid_argument);
    EXPECT_THROW(point.MakeFromRepresentation(nullptr), std::invalid_argument);
}

TEST(SymVectorTest, NumericValueIsACartesianVectorOfRealLeaves)
{
    std::unique_ptr<SymVector> sources[] = {
        std::make_unique<SymVector>(Var(L"t", 0.5), SymScalar(KRReal(2.5)), true),
        std::make_unique<SymPoint>(Var(L"t", 0.5), SymScalar(KRReal(2.5)))};
    for (const auto& source : sources)
    {
        // A point's numeric value is a vector too.
        SymExpression numeric = source->NumericValueAsExpression();
        ASSERT_EQ(KindOf(numeric), SymKind::Vector);
        Components c = ComponentsOf(*VectorOf(numeric));
        EXPECT_EQ(c.kind, SymVectorKind::Cartesian);
        EXPECT_EQ(c.first.Node()->TypeCode(), RVType::Real);
        EXPECT_EQ(c.first.CachedValue(), KRReal(0.5));
        EXPECT_EQ(c.second.CachedValue(), KRReal(2.5));
    }
}

TEST(SymVectorTest, ConversionsToOtherKindsGiveZeros)
{
    SymScalar scalar(7);
    SymVector fromScalar = scalar.AsVector();
    EXPECT_EQ(fromScalar.Kind(), SymKind::Vector);
    EXPECT_TRUE(fromScalar.GetX().IsZero());
    EXPECT_TRUE(fromScalar.GetY().IsZero());

    SymPoint point(SymScalar(1), SymScalar(2));
    EXPECT_TRUE(point.AsScalar().IsZero());
    SymVector3D fromPoint = point.AsVector3D();
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(fromPoint.GetCoordinate(index).IsZero()) << index;
}

// ---------------------------------------------------------------------------------------
// Texts

TEST(SymVectorTest, TextAndContentMathML)
{
    SymVector vector(SymScalar(1), Var(L"t", 2.0));
    SymPoint point(SymScalar(1), SymScalar(2));
    EXPECT_EQ(vector.AsString(15), L"(1,t)");
    EXPECT_EQ(SymExpression(point).AsString(15), L"(1,2)");

    const std::wstring one = L"<cn type = 'integer'>1</cn>";
    const std::wstring two = L"<cn type = 'integer'>2</cn>";
    EXPECT_EQ(SymVector(SymScalar(1), SymScalar(2)).AsMathMLContent(nullptr), L"<vector>" + one + two + L"</vector>");
    EXPECT_EQ(point.AsMathMLContent(nullptr), L"<matrix><matrixrow>" + one + two + L"</matrixrow></matrix>");

    // The options reach every coordinate.
    MathMLOptions values;
    values.variableValues = 1;
    SymScalar t = vector.GetY();
    EXPECT_EQ(vector.AsMathMLContent(&values), L"<vector>" + one + t.AsMathMLContent(&values) + L"</vector>");
    EXPECT_EQ(vector.AsMathMLContentList(L"<math/>", &values), L"<math/>");
}

TEST(SymVectorTest, ContentListHoldsTheDefinitionsOfBothCoordinates)
{
    // u := 3 in x and w := 4 in y: the list names both definitions once each.
    const SymScalar u(new RVIntermediateVariable(L"u", SymScalar(3)));
    const SymScalar w(new RVIntermediateVariable(L"w", SymScalar(4)));
    SymVector vector(u, w);
    const std::wstring list = vector.AsMathMLContentList(L"<math/>", nullptr);
    EXPECT_EQ(list.rfind(L"<list><math/>", 0), 0u) << list;
    int equations = 0;
    for (std::size_t at = list.find(L"<eq/>"); at != std::wstring::npos; at = list.find(L"<eq/>", at + 1))
        ++equations;
    EXPECT_EQ(equations, 2) << list;
    EXPECT_NE(list.find(L"<cn type = 'integer'>3</cn>"), std::wstring::npos) << list;
    EXPECT_NE(list.find(L"<cn type = 'integer'>4</cn>"), std::wstring::npos) << list;
}

TEST(SymVectorTest, ComputerAlgebraListsWithoutIntermediateVariables)
{
    struct Case
    {
        const char* name;
        std::wstring (SymVector::*list)(int) const;
        std::wstring (SymVector::*text)();
        std::wstring (RValue::*print)(int);
        const wchar_t* open;
        const wchar_t* close;
    };
    const Case cases[] = {
        {"Mathematica", &SymVector::ToMathematicaList, &SymVector::AsMathematica, &RValue::AsMathematica, L"{", L"}"},
        {"Maple", &SymVector::ToMapleList, &SymVector::AsMaple, &RValue::AsMaple, L"[", L"]"},
        {"MuPAD", &SymVector::ToMuPADList, &SymVector::AsMuPAD, &RValue::AsMuPAD, L"[", L"]"},
        {"Derive", &SymVector::ToDeriveList, &SymVector::AsDerive, &RValue::AsDerive, L"[", L"]"},
        {"Maxima", &SymVector::ToMaximaList, &SymVector::AsMaxima, &RValue::AsMaxima, L"[", L"]"},
        {"NSpire", &SymVector::ToNSpireList, &SymVector::AsNSpire, &RValue::AsNSpire, L"[", L"]"},
    };
    SymScalar x = SymScalar(std::wstring(L"a_1"), KRReal(1.0), false);
    SymScalar y(KRReal(2.5));
    SymVector vector(x, y);
    for (const Case& c : cases)
    {
        for (int format : {0, 1})
        {
            std::wstring expected =
                c.open + (x.Node()->*c.print)(format) + L"," + (y.Node()->*c.print)(format) + c.close;
            EXPECT_EQ((vector.*c.list)(format), expected) << c.name << " " << format;
        }
        EXPECT_EQ((vector.*c.text)(), (vector.*c.list)(1)) << c.name;
    }
    EXPECT_EQ(SymVector(SymScalar(1), SymScalar(2)).AsMaple(), L"[1,2]");
}

TEST(SymVectorTest, AnIntermediateVariableMakesAComputerAlgebraProgram)
{
    testcodegen::ScopedGeneratorFactory generators;
    SymScalar u(new RVIntermediateVariable(std::wstring(L"u"), SymScalar(4)));
    SymVector inY(SymScalar(1), u);
    EXPECT_EQ(inY.AsMaple(), L"vector program Maple '' (1,u)");
    SymPoint inX(u, SymScalar(1));
    EXPECT_EQ(inX.AsMathematica(), L"vector program Mathematica '' (u,1)");
    EXPECT_EQ(generators.factory.made, (std::vector<Syntax>{Syntax::Maple, Syntax::Mathematica}));
}

TEST(SymVectorTest, ProgramExportsHandTheVectorToTheGenerator)
{
    struct Case
    {
        const char* name;
        std::function<std::wstring(SymVector&)> call;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"C", [](SymVector& v) { return v.AsC(L"f"); }, L"vector function C 'f' (1,2)"},
        {"C unnamed", [](SymVector& v) { return v.AsC(); }, L"vector function C '' (1,2)"},
        {"Java", [](SymVector& v) { return v.AsJava(L"f"); }, L"vector function Java 'f' (1,2)"},
        {"Java unnamed", [](SymVector& v) { return v.AsJava(); }, L"vector function Java '' (1,2)"},
        {"C#", [](SymVector& v) { return v.AsCSharp(L"f"); }, L"vector function CSharp 'f' (1,2)"},
        {"Lua", [](SymVector& v) { return v.AsLua(L"f"); }, L"vector function Lua 'f' (1,2)"},
        {"VBA", [](SymVector& v) { return v.AsVB(L"f", 1); }, L"vector function VBA 'f' (1,2)"},
        {"VB 0", [](SymVector& v) { return v.AsVB(L"f", 0); }, L"vector function VB 'f' (1,2)"},
        {"VB 2", [](SymVector& v) { return v.AsVB(L"f", 2); }, L"vector function VB 'f' (1,2)"},
        {"JavaScript", [](SymVector& v) { return v.AsJavaScript(L"f"); }, L"vector function JavaScript 'f' (1,2)"},
        {"ActionScript", [](SymVector& v) { return v.AsActionScript(L"f"); },
         L"vector function ActionScript 'f' (1,2)"},
        {"MATLAB", [](SymVector& v) { return v.AsMatlab(L"f"); }, L"vector function Matlab 'f' (1,2)"},
        {"C++", [](SymVector& v) { return v.AsCpp(L"f"); }, L"vector function Cpp 'f' (1,2)"},
    };
    testcodegen::ScopedGeneratorFactory generators;
    SymVector vector(SymScalar(1), SymScalar(2));
    SymPoint point(SymScalar(1), SymScalar(2));
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.call(vector), c.expected) << c.name;
        EXPECT_EQ(c.call(point), c.expected) << c.name;
    }
}

TEST(SymVectorTest, PolarCoordinatesAreRadiusTimesCosineAndSine)
{
    SymScalar r = Var(L"r", 2.0);
    SymScalar w = Var(L"w", 0.25);
    SymPolarVector polar(r, w);
    SymScalar x = polar.GetX();
    SymScalar y = polar.GetY();
    EXPECT_EQ(x.AsString(15), (r * cos(w, false)).AsString(15));
    EXPECT_EQ(y.AsString(15), (r * sin(w, false)).AsString(15));
    EXPECT_NEAR(x.CachedValue().value, 2.0 * std::cos(0.25), 1e-15);
    EXPECT_NEAR(y.CachedValue().value, 2.0 * std::sin(0.25), 1e-15);
    SymVector half(new SymPolarVector(SymScalar(2), SymScalar(new RVPi())));
    EXPECT_EQ(half.AsString(15), L"(" + (SymScalar(2) * cos(Pi(), false)).AsString(15) + L"," +
                                     (SymScalar(2) * sin(Pi(), false)).AsString(15) + L")");
}

// ---------------------------------------------------------------------------------------
// Three components

TEST(SymVector3DTest, ComponentsCopiesAndSetters)
{
    SymVector3D a(SymScalar(1), SymScalar(2), SymScalar(3));
    SymVector3D b = a;
    b.SetX(SymScalar(4));
    b.SetY(SymScalar(5));
    b.SetZ(SymScalar(6));
    const wchar_t* expectedA[] = {L"1", L"2", L"3"};
    const wchar_t* expectedB[] = {L"4", L"5", L"6"};
    for (int index = 0; index < 3; ++index)
    {
        EXPECT_EQ(a.GetCoordinate(index).AsString(15), expectedA[index]) << index;
        EXPECT_EQ(b.GetCoordinate(index).AsString(15), expectedB[index]) << index;
    }
    EXPECT_EQ(a.GetCoordinate(0).Node(), SymVector3D(a).GetCoordinate(0).Node());
    EXPECT_TRUE(a.GetCoordinate(3).IsZero());
    EXPECT_TRUE(a.GetCoordinate(-1).IsZero());
    EXPECT_EQ(a.algorithms, nullptr);
}

// ---------------------------------------------------------------------------------------
// Walks and layout

TEST(SymVectorTest, VariablesOfTheStoredScalars)
{
    SymScalar t = Var(L"t", 1.0);
    SymScalar s = Var(L"s", 2.0);
    const SymVector vectors[] = {SymVector(t, s), SymVector(new SymPolarVector(s, t)), SymVector(t, t)};
    const int counts[] = {2, 2, 1};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SymVector vector = vectors[i];
        OrderedSymScalarList list;
        vector.VarList(list);
        EXPECT_EQ(list.Count(), counts[i]) << i;
        EXPECT_TRUE(list.ContainsNode(t)) << i;
    }
}

TEST(SymVectorTest, SubstitutionGivesANewValueOfTheSameClass)
{
    SymScalar t = Var(L"t", 1.0);
    for (const Shape& shape : Shapes())
    {
        std::unique_ptr<SymVector> source(shape.make());
        Components before = ComponentsOf(*source);
        // Put t into the first stored scalar.
        SymBaseVector* withT = nullptr;
        if (before.kind == SymVectorKind::Polar)
            withT = new SymPolarVector(t, before.second);
        else if (before.kind == SymVectorKind::Unit)
            withT = new SymUnitVector(t, before.second);
        else
            withT = new SymCartesianVector(t, before.second);
        std::unique_ptr<SymExpressionObject> value(source->MakeFromRepresentation(withT));

        SymExpression substituted = value->SubstituteAsExpression(t, SymScalar(5), IntermediateVariables::Keep);
        EXPECT_EQ(KindOf(substituted), shape.kind) << shape.name;
        Components after = ComponentsOf(*VectorOf(substituted));
        EXPECT_EQ(after.kind, shape.representation) << shape.name;
        EXPECT_EQ(after.first.AsString(15), L"5") << shape.name;
        EXPECT_EQ(after.second.Node(), before.second.Node()) << shape.name;
        EXPECT_EQ(ComponentsOf(*static_cast<SymVector*>(value.get())).first.Node(), t.Node()) << shape.name;
    }
}

TEST(SymVectorTest, DegreeAndRadianCopiesAreCartesianValuesOfTheSameClass)
{
    const std::function<SymExpressionObject*(SymVector&)> conversions[] = {
        [](SymVector& v) { return v.ToDegreesCopy(); }, [](SymVector& v) { return v.ToRadiansCopy(); }};
    SymVector unit(SymScalar(KRReal(0.6)), SymScalar(KRReal(0.8)), true);
    SymPoint point(Var(L"t", 1.0), SymScalar(2));
    for (const auto& convert : conversions)
    {
        std::unique_ptr<SymExpressionObject> fromUnit(convert(unit));
        std::unique_ptr<SymExpressionObject> fromPoint(convert(point));
        EXPECT_EQ(fromUnit->Kind(), SymKind::Vector);
        EXPECT_EQ(ComponentsOf(*static_cast<SymVector*>(fromUnit.get())).kind, SymVectorKind::Cartesian);
        EXPECT_EQ(fromPoint->Kind(), SymKind::Point);
        EXPECT_EQ(fromPoint->AsString(15), L"(t,2)");
    }
}

TEST(SymVectorTest, SharingTakesTheOtherVariableInstance)
{
    SymScalar instance = Var(L"t", 1.0);
    SymVector vector(Var(L"t", 1.0), Var(L"s", 2.0));
    vector.ShareWith(instance);
    EXPECT_EQ(vector.GetX().Node(), instance.Node());
    EXPECT_NE(vector.GetY().Node(), instance.Node());
}

TEST(SymVectorTest, LayoutOfVectorsAndPoints)
{
    recording_layout::ScopedRecordingFactory layouts;
    SymScalar u(new RVIntermediateVariable(std::wstring(L"u"), SymScalar(4)));
    struct Case
    {
        const char* name;
        std::function<SymVector*()> make;
        std::uint8_t withDefinitions;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"vector", [] { return new SymVector(SymScalar(1), SymScalar(2)); }, 0, L"paren(array(str(1);str(2)))"},
        {"point", [] { return new SymPoint(SymScalar(1), SymScalar(2)); }, 0, L"str((1,2))"},
        {"vector, no definitions to show", [] { return new SymVector(SymScalar(1), SymScalar(2)); }, 1,
         L"paren(array(str(1);str(2)))"},
        {"vector without definitions", [u] { return new SymVector(SymScalar(1), u); }, 0,
         L"paren(array(str(1);str(u)))"},
        // A variable both coordinates use is defined once, below the whole value.
        {"vector with definitions", [u] { return new SymVector(u, u); }, 1,
         L"array(paren(array(str(u);str(u)));array(str(u=4)))"},
        {"point with definitions", [u] { return new SymPoint(SymScalar(1), u); }, 1,
         L"array(str((1,u));array(str(u=4)))"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<SymVector> value(c.make());
        ExpressionOutputOptions options;
        options.withDefinitions = c.withDefinitions;
        EXPECT_EQ(recording_layout::Describe(value->ToMUI(options)), c.expected) << c.name;
    }
}

}  // namespace file_SymVectorTest
