#include "engine/core/NodeOf.h"

#include "engine/core/KRName.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymScalar.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/Variables.h"
#include "engine/testing/TestNodes.h"

#include <gtest/gtest.h>

#include <functional>

namespace file_NodeOfTest {

using testnodes::TestIntermediate;
using testnodes::TestLeaf;

namespace
{
constexpr int kProbeCode = 120;

// Built with the helper base over the test leaf, whose constructors it takes over.
class Probe : public NodeOf<Probe, kProbeCode, TestLeaf>
{
public:
    using NodeOf::NodeOf;
};

SymScalar Variable(const wchar_t* name)
{
    return SymScalar(new RVVariable(KRName(name), KRReal(1.0)));
}

SymScalar StringDimension()
{
    return SymScalar(new RVStringDimensionVariable(KRName(L"w"), KRReal(2.0), L"text"));
}

SymScalar Intermediate()
{
    return SymScalar(new RVIntermediateVariable(std::wstring(L"u"), SymScalar(2)));
}

SymScalar ExportIntermediate()
{
    return SymScalar(new RVIntermediateVariableForFunctionExport(Variable(L"u"), SymScalar(2), Variable(L"t")));
}

SymScalar DoubleWithIntermediateCode()
{
    return SymScalar(new TestIntermediate(Variable(L"u"), SymScalar(2)));
}
} // namespace

TEST(NodeOfTest, GivesTheCodeTheEmptyNodeAndTheBaseConstructors)
{
    EXPECT_EQ(Probe::kTypeCode, kProbeCode);
    Probe probe(2.5, L"p");
    EXPECT_EQ(probe.TypeCode(), kProbeCode);
    EXPECT_EQ(probe.NumericValue(), KRReal(2.5));
    EXPECT_EQ(probe.AsString(15), L"p");

    SymScalar empty(Probe::CreateEmpty());
    EXPECT_EQ(empty.Node()->TypeCode(), kProbeCode);
    EXPECT_EQ(empty.Node()->NumericValue(), KRReal(0.0));
    EXPECT_EQ(empty.Node()->ReferenceCount(), 1) << "the handle is the only owner";
}

TEST(NodeOfTest, TheCheckedCastTakesTheClassAndWhatWritesItsCode)
{
    struct Case
    {
        const char* name;
        std::function<SymScalar()> make;
        bool integer;
        bool variable;  // RVVariable::From: any variable class
        bool stringDimension;
        bool intermediate;
    };
    const Case cases[] = {
        {"integer", [] { return SymScalar(3); }, true, false, false, false},
        {"rational", [] { return SymScalar(new RVRational(1, 2)); }, false, false, false, false},
        {"no node", [] { return SymScalar(static_cast<RValue*>(nullptr)); }, false, false, false, false},
        {"variable", [] { return Variable(L"x"); }, false, true, false, false},
        {"string-dimension variable", StringDimension, false, true, true, false},
        {"intermediate variable", Intermediate, false, false, false, true},
        {"function-export intermediate variable, which writes code 10", ExportIntermediate, false, false, false, true},
        {"double with the intermediate variable's code", DoubleWithIntermediateCode, false, false, false, false},
        {"double with the integer's code", [] { return SymScalar(new TestLeaf(1.0, L"one", RVType::Integer)); }, false,
         false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymScalar scalar = c.make();
        RValue* node = scalar.Node();
        // The node itself when taken, else null.
        auto expected = [node](bool taken) { return taken ? node : nullptr; };
        EXPECT_EQ(RVInteger::From(node), expected(c.integer));
        EXPECT_EQ(RVVariable::From(node), expected(c.variable));
        EXPECT_EQ(RVStringDimensionVariable::From(node), expected(c.stringDimension));
        EXPECT_EQ(RVIntermediateVariable::From(node), expected(c.intermediate));
    }
}

TEST(NodeOfTest, IsKindComparesTheReportedCode)
{
    EXPECT_TRUE(IsKind(DoubleWithIntermediateCode().Node(), RVType::IntermediateVariable));
    EXPECT_TRUE(IsKind(SymScalar(3).Node(), RVType::Integer));
    EXPECT_FALSE(IsKind(Variable(L"x").Node(), RVType::StringDimensionVariable));
    EXPECT_FALSE(IsKind(nullptr, RVType::None));
}

}  // namespace file_NodeOfTest
