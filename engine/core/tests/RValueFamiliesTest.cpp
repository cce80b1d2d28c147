#include "engine/core/RValueFamilies.h"
#include "engine/core/NodeFactory.h"

#include "engine/testing/TestNodes.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/Printer.h"
#include "engine/core/SymScalarComparison.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/KRSerialize.h"
#include "engine/testing/TestCodeGenerator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace file_RValueFamiliesTest {

using testnodes::RecordingFunctional;
using testnodes::ScopedCancel;
using testnodes::TestLeaf;
using testnodes::ValueComparison;

namespace
{
// Every leaf refresh, in order.
std::vector<std::wstring> refreshLog;

// A variable: depends on itself only, is replaced by substitution of itself, and has
// derivative 1 by itself.
class Var : public TestLeaf
{
public:
    explicit Var(double value = 0.0, std::wstring name = L"a") : TestLeaf(value, std::move(name)) {}

    void Refresh() override
    {
        refreshLog.push_back(AsString(15));
        TestLeaf::Refresh();
    }
    void MarkDependence(const SymScalar& variable) override
    {
        SetDependencyMark(variable.Node() == this ? Dependence::Depends : Dependence::Independent);
    }
    SymScalar Substitute(const SymScalar& variable, const SymScalar& replacement, IntermediateVariables) override
    {
        return variable.Node() == this ? replacement : Self();
    }
    KRReal NumericValueAt(const SymScalar& variable, const KRReal& value) override
    {
        return variable.Node() == this ? value : NumericValue();
    }
    SymScalar Derivative(const SymScalar& variable) override { return SymScalar(variable.Node() == this ? 1 : 0); }
    SymScalar FormalDerivative(const SymScalar& x) override { return SymScalar(x.Node() == this ? 1 : 0); }
};

SymScalar V(const wchar_t* name, double value = 0.0)
{
    return SymScalar(new Var(value, name));
}

// --- one double per family ---

class Neg : public UnaryRValue
{
public:
    Neg() = default;
    explicit Neg(const SymScalar& x) : UnaryRValue(x) {}
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::UMinus};
    RValue* Rebuild(const SymScalar& x) override { return new Neg(x); }
    KRReal ApplyNumeric(const KRReal& x) override { return -x; }
    const Spellings& Words() const override
    {
        static const Spellings words{.engine = L"neg"};
        return words;
    }
    void Refresh() override
    {
        ++refreshes;
        UnaryRValue::Refresh();
    }
    int refreshes = 0;
};

class Add : public BinaryRValue
{
public:
    Add() = default;
    Add(const SymScalar& a, const SymScalar& b) : BinaryRValue(a, b) {}
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::BinarySum};
    RValue* Rebuild(const SymScalar& a, const SymScalar& b) override { return new Add(a, b); }
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override { return a + b; }
    const Spellings& Words() const override
    {
        static const Spellings words{.mathml = L"plus"};
        return words;
    }
    void Print(Printer& printer) override
    {
        int format = printer.NumberFormat();
        printer.EngineText(*this, L"add(" + operands_[0].AsString(format) + L"," + operands_[1].AsString(format) + L")");
    }
};

// Weighs its operands by position, so the value shows that they arrive in order.
class Pick : public TernaryRValue
{
public:
    Pick() = default;
    Pick(const SymScalar& a, const SymScalar& b, const SymScalar& c) : TernaryRValue(a, b, c) {}
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::IfZero};
    RValue* Rebuild(const SymScalar& a, const SymScalar& b, const SymScalar& c) override { return new Pick(a, b, c); }
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b, const KRReal& c) override
    {
        return a + KRReal(10) * b + KRReal(100) * c;
    }
    void Print(Printer& printer) override
    {
        int format = printer.NumberFormat();
        printer.EngineText(*this, L"pick(" + operands_[0].AsString(format) + L"," + operands_[1].AsString(format) + L"," +
                                      operands_[2].AsString(format) + L")");
    }
};

class Quad : public QuaternaryRValue
{
public:
    Quad() = default;
    Quad(const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& d)
        : QuaternaryRValue(a, b, c, d)
    {
    }
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::UnevaluatedSum};
    RValue* Rebuild(const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& d) override
    {
        return new Quad(a, b, c, d);
    }
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b, const KRReal& c, const KRReal& d) override
    {
        return a + KRReal(10) * b + KRReal(100) * c + KRReal(1000) * d;
    }
    void Print(Printer& printer) override
    {
        int format = printer.NumberFormat();
        printer.EngineText(*this, L"quad(" + operands_[0].AsString(format) + L"," + operands_[1].AsString(format) + L"," +
                                      operands_[2].AsString(format) + L"," + operands_[3].AsString(format) + L")");
    }
};

class Sum : public NaryRValue
{
public:
    Sum() = default;
    explicit Sum(const SymScalarList& operands) : NaryRValue(operands) {}
    explicit Sum(const std::wstring& text) : NaryRValue(text) {}
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::Sum};
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override { return a + b; }
    RValue* Rebuild(const SymScalarList& operands) override { return new Sum(operands); }
    SymScalar CombineNumbers(const SymScalar& a, const SymScalar& b) override
    {
        return static_cast<RVNumeric*>(a.Node())->Add(b);
    }
    const Spellings& Words() const override
    {
        static const Spellings words{.mathml = L"plus"};
        return words;
    }
    bool IsNeutral(const SymScalar& x) override { return x.IsZero(); }
    SymScalar NeutralElement() override { return SymScalar(0); }
    void Print(Printer& printer) override
    {
        printer.EngineText(*this, JoinOperands(Syntax::Engine, L"sum(", L",", L")", printer.NumberFormat()));
    }
};

class Product : public NaryRValue
{
public:
    Product() = default;
    explicit Product(const SymScalarList& operands) : NaryRValue(operands) {}
    [[no_unique_address]] TypeCodeMark typeCodeMark_{this, RVType::Product};
    KRReal ApplyNumeric(const KRReal& a, const KRReal& b) override { return a * b; }
    RValue* Rebuild(const SymScalarList& operands) override { return new Product(operands); }
    SymScalar CombineNumbers(const SymScalar& a, const SymScalar& b) override
    {
        return static_cast<RVNumeric*>(a.Node())->Multiply(b);
    }
    bool IsNeutral(const SymScalar& x) override { return x.IsOne(); }
    bool IsAbsorbing(const SymScalar& x) override { return x.IsZero(); }
    bool NumberGoesFirst() override { return false; }
    SymScalar NeutralElement() override { return SymScalar(1); }
    void Print(Printer& printer) override
    {
        printer.EngineText(*this, JoinOperands(Syntax::Engine, L"prod(", L",", L")", printer.NumberFormat()));
    }
};

SymScalarList ListOf(std::initializer_list<SymScalar> scalars)
{
    SymScalarList list;
    for (const SymScalar& s : scalars)
        list.Append(s);
    return list;
}

SymScalar MakeSum(std::initializer_list<SymScalar> scalars)
{
    return SymScalar(new Sum(ListOf(scalars)));
}

SymScalar MakeProduct(std::initializer_list<SymScalar> scalars)
{
    return SymScalar(new Product(ListOf(scalars)));
}

template <class Node>
Node* As(const SymScalar& s)
{
    return static_cast<Node*>(s.Node());
}

std::wstring Text(SymScalar s)
{
    return s.AsString(15);
}

class FamilyFactory : public KRObjectFactory
{
public:
    KRSequenceableObject* Create(int code) override
    {
        switch (code)
        {
        case testnodes::kLeafCode:
            return new Var();
        case RVType::UMinus:
            return new Neg();
        case RVType::BinarySum:
            return new Add();
        case RVType::IfZero:
            return new Pick();
        case RVType::UnevaluatedSum:
            return new Quad();
        case RVType::Sum:
            return new Sum();
        default:
            return RequiredNodeFactory().Create(code);
        }
    }
};

// ---------------------------------------------------------------------------------------
// Numeric value and refresh

TEST(RValueFamiliesTest, NumericValueAppliesTheFunctionToTheHandlesValues)
{
    EXPECT_EQ(SymScalar(new Neg(SymScalar(4))).CachedValue().value, -4.0);
    EXPECT_EQ(SymScalar(new Add(SymScalar(2), SymScalar(3))).CachedValue().value, 5.0);
    EXPECT_EQ(SymScalar(new Pick(SymScalar(1), SymScalar(2), SymScalar(3))).CachedValue().value, 321.0);
    EXPECT_EQ(SymScalar(new Quad(SymScalar(1), SymScalar(2), SymScalar(3), SymScalar(4))).CachedValue().value,
              4321.0);
    EXPECT_EQ(MakeSum({SymScalar(1), SymScalar(2)}).CachedValue().value, 0.0) << "the n-ary family has none";
}

TEST(RValueFamiliesTest, RefreshBringsOperandsUpToDateLastFirst)
{
    struct Case
    {
        const char* family;
        std::function<SymScalar(SymScalar, SymScalar, SymScalar, SymScalar)> make;
        std::vector<std::wstring> order;
        double value;
    };
    const Case cases[] = {
        {"unary", [](SymScalar a, SymScalar, SymScalar, SymScalar) { return SymScalar(new Neg(a)); }, {L"a"}, -1},
        {"binary", [](SymScalar a, SymScalar b, SymScalar, SymScalar) { return SymScalar(new Add(a, b)); },
         {L"b", L"a"}, 3},
        {"ternary", [](SymScalar a, SymScalar b, SymScalar c, SymScalar) { return SymScalar(new Pick(a, b, c)); },
         {L"c", L"b", L"a"}, 321},
        {"quaternary",
         [](SymScalar a, SymScalar b, SymScalar c, SymScalar d) { return SymScalar(new Quad(a, b, c, d)); },
         {L"d", L"c", L"b", L"a"}, 4321},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.family);
        SymScalar a = V(L"a", 1), b = V(L"b", 2), cc = V(L"c", 3), d = V(L"d", 4);
        SymScalar node = c.make(a, b, cc, d);
        refreshLog.clear();
        node.Node()->Refresh();
        EXPECT_EQ(refreshLog, c.order);
        EXPECT_EQ(node.Node()->CachedValue().value, c.value);
        EXPECT_FALSE(a.Node()->IsStale());
        refreshLog.clear();
        node.Node()->Refresh();
        EXPECT_TRUE(refreshLog.empty()) << "operands already stamped in this pass";
    }
}

TEST(RValueFamiliesTest, RefreshOfASharedOperandHappensOncePerPass)
{
    SymScalar x = V(L"x", 2);
    SymScalar negX(new Neg(x));
    SymScalar root(new Add(negX, negX));
    Neg* neg = As<Neg>(negX);
    EXPECT_TRUE(root.Node()->IsStale()) << "a new node is stale";

    AdvanceEvaluationCounter();
    root.Node()->RefreshIfStale();
    EXPECT_EQ(neg->refreshes, 1);
    EXPECT_EQ(root.Node()->CachedValue().value, -4.0);
    EXPECT_EQ(neg->Stamp(), CurrentEvaluationStamp());

    // A new pass with a new value stored straight into the variable's cache.
    EvaluationStamp now = AdvanceEvaluationCounter();
    x.Node()->SetCachedValue(KRReal(5));
    x.Node()->SetStamp(now);
    root.Node()->RefreshIfStale();
    EXPECT_EQ(neg->refreshes, 2);
    EXPECT_EQ(root.Node()->CachedValue().value, -10.0);
}

TEST(RValueFamiliesTest, NumericValueAtReplacesOneVariable)
{
    SymScalar x = V(L"x", 100), y = V(L"y", 1);
    const struct
    {
        SymScalar node;
        double expected;
    } cases[] = {
        {SymScalar(new Neg(x)), -3},
        {SymScalar(new Add(x, y)), 4},
        {SymScalar(new Pick(x, y, x)), 3 + 10 + 300},
        {SymScalar(new Quad(y, x, y, x)), 1 + 30 + 100 + 3000},
        {MakeSum({x, x, y}), 7},
        {MakeProduct({x, SymScalar(2)}), 6},
        {MakeSum({}), 0},
        {MakeProduct({}), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.node.Node()->NumericValueAt(x, KRReal(3)).value, c.expected) << Text(c.node);
}

// ---------------------------------------------------------------------------------------
// Dependency marks and substitution

TEST(RValueFamiliesTest, MarkDependenceCombinesTheOperandsMarks)
{
    SymScalar x = V(L"x"), y = V(L"y");
    const struct
    {
        SymScalar node;
        Dependence mark;
    } cases[] = {
        {SymScalar(new Neg(x)), Dependence::Depends},
        {SymScalar(new Neg(y)), Dependence::Independent},
        {SymScalar(new Add(y, x)), Dependence::Depends},
        {SymScalar(new Add(y, SymScalar(2))), Dependence::Independent},
        {SymScalar(new Pick(y, y, x)), Dependence::Depends},
        {SymScalar(new Quad(y, y, y, SymScalar(1))), Dependence::Independent},
        {MakeSum({y, SymScalar(new Neg(x))}), Dependence::Depends},
        {MakeSum({}), Dependence::Independent},
    };
    for (const auto& c : cases)
    {
        x.Node()->SetDependencyMark(Dependence::Unmarked);
        y.Node()->SetDependencyMark(Dependence::Unmarked);
        c.node.Node()->MarkDependence(x);
        EXPECT_EQ(c.node.Node()->DependencyMark(), c.mark) << Text(c.node);
    }
}

TEST(RValueFamiliesTest, MarkDependenceTrustsAMarkAlreadySet)
{
    SymScalar x = V(L"x");
    SymScalar inner(new Neg(x));
    SymScalar outer(new Add(inner, V(L"y")));
    inner.Node()->SetDependencyMark(Dependence::Independent);  // marked earlier through another parent
    outer.Node()->MarkDependence(x);
    EXPECT_EQ(outer.Node()->DependencyMark(), Dependence::Independent);
    EXPECT_EQ(x.Node()->DependencyMark(), Dependence::Unmarked) << "a marked node is not walked again";
}

TEST(RValueFamiliesTest, SubstituteKeepsIndependentSubtreesExceptUnary)
{
    SymScalar x = V(L"x"), y = V(L"y"), z = V(L"z");
    const struct
    {
        SymScalar node;
        bool same;
    } independent[] = {
        {SymScalar(new Add(y, SymScalar(2))), true},
        {SymScalar(new Pick(y, y, y)), true},
        {SymScalar(new Quad(y, y, y, y)), true},
        {MakeSum({y, SymScalar(2)}), true},
        {SymScalar(new Neg(y)), false},
    };
    for (const auto& c : independent)
    {
        c.node.Node()->MarkDependence(x);
        ASSERT_EQ(c.node.Node()->DependencyMark(), Dependence::Independent);
        SymScalar result = c.node.Node()->Substitute(x, z, IntermediateVariables::Keep);
        EXPECT_EQ(result.Node() == c.node.Node(), c.same) << Text(c.node);
        EXPECT_EQ(Text(result), Text(c.node));
    }

    const struct
    {
        SymScalar node;
        const wchar_t* expected;
    } dependent[] = {
        {SymScalar(new Neg(x)), L"neg(z)"},
        {SymScalar(new Add(x, y)), L"add(z,y)"},
        {SymScalar(new Pick(y, x, SymScalar(1))), L"pick(y,z,1)"},
        {SymScalar(new Quad(x, y, x, y)), L"quad(z,y,z,y)"},
        {MakeSum({y, SymScalar(new Add(x, SymScalar(1)))}), L"sum(y,add(z,1))"},
    };
    for (const auto& c : dependent)
    {
        c.node.Node()->MarkDependence(x);
        SymScalar result = c.node.Node()->Substitute(x, z, IntermediateVariables::Keep);
        EXPECT_NE(result.Node(), c.node.Node());
        EXPECT_EQ(Text(result), c.expected);
    }
}

// ---------------------------------------------------------------------------------------
// Evaluation, derivatives, walks

TEST(RValueFamiliesTest, EvaluateOperandsRebuildsOnTheEvaluatedOperands)
{
    SymScalar x = V(L"x"), y = V(L"y");
    const SymScalar nodes[] = {
        SymScalar(new Neg(x)),
        SymScalar(new Add(x, y)),
        SymScalar(new Pick(x, y, x)),
        SymScalar(new Quad(x, y, x, y)),
        MakeSum({x, y, SymScalar(2)}),
    };
    for (const SymScalar& node : nodes)
    {
        SymScalar result = node.Node()->Evaluate();
        EXPECT_NE(result.Node(), node.Node());
        EXPECT_EQ(result.Node()->TypeCode(), node.Node()->TypeCode());
        EXPECT_EQ(Text(result), Text(node));
        EXPECT_EQ(result.Node()->GetOperand1().Node(), x.Node()) << "leaves stay shared";
    }
}

TEST(RValueFamiliesTest, NaryDerivativeFollowsTheMark)
{
    SymScalar x = V(L"x"), y = V(L"y");
    SymScalar independent = MakeSum({y, SymScalar(2)});
    independent.Node()->MarkDependence(x);
    SymScalar zero = independent.Node()->Derivative(x);
    EXPECT_EQ(zero.Node()->TypeCode(), RVType::Integer);
    EXPECT_TRUE(zero.IsZero());

    SymScalar dependent = MakeSum({x, y});
    dependent.Node()->MarkDependence(x);
    EXPECT_EQ(Text(dependent.Node()->Derivative(x)), L"sum(1,0)");
    EXPECT_EQ(Text(dependent.Node()->FormalDerivative(y)), L"sum(0,1)");
}

TEST(RValueFamiliesTest, TraverseHandsEachOperandOnInOrder)
{
    SymScalar a = V(L"a"), b = V(L"b"), c = V(L"c"), d = V(L"d");
    const struct
    {
        SymScalar node;
        std::vector<RValue*> order;
    } cases[] = {
        {SymScalar(new Neg(a)), {a.Node()}},
        {SymScalar(new Add(a, b)), {a.Node(), b.Node()}},
        {SymScalar(new Pick(a, b, c)), {a.Node(), b.Node(), c.Node()}},
        {SymScalar(new Quad(a, b, c, d)), {a.Node(), b.Node(), c.Node(), d.Node()}},
        {MakeSum({c, a, b}), {c.Node(), a.Node(), b.Node()}},
    };
    for (const auto& c : cases)
    {
        RecordingFunctional record;
        c.node.Node()->Traverse(record);
        EXPECT_EQ(record.visited, c.order) << Text(c.node);

        ScopedCancel cancel;
        RecordingFunctional stopped;
        EXPECT_THROW(c.node.Node()->Traverse(stopped), AlgebraCancel::Exception);
        EXPECT_TRUE(stopped.visited.empty()) << "the hook is polled before each operand";
    }
}

// ---------------------------------------------------------------------------------------
// Comparison and structure

TEST(RValueFamiliesTest, CompareOperandsIsLexicographicWithShorterFirst)
{
    ValueComparison order;
    SymScalar a(1), b(2), c(3);
    const struct
    {
        SymScalar left;
        SymScalar right;
        Order verdict;
    } cases[] = {
        {MakeSum({a, b}), MakeSum({a, b, c}), Order::Before},
        {MakeSum({a, b, c}), MakeSum({a, b}), Order::After},
        {MakeSum({a, b}), MakeSum({a, b}), Order::Equal},
        {MakeSum({a, c}), MakeSum({a, b, c}), Order::After},
        {MakeSum({}), MakeSum({}), Order::Equal},
        {SymScalar(new Neg(a)), SymScalar(new Neg(b)), Order::Before},
        {SymScalar(new Add(a, c)), SymScalar(new Add(b, a)), Order::Before},
        {SymScalar(new Add(a, c)), SymScalar(new Add(a, b)), Order::After},
        {SymScalar(new Pick(a, a, b)), SymScalar(new Pick(a, a, b)), Order::Equal},
        {SymScalar(new Pick(a, a, c)), SymScalar(new Pick(a, a, b)), Order::After},
        {SymScalar(new Quad(a, a, a, a)), SymScalar(new Quad(a, a, a, b)), Order::Before},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.left.Node()->CompareOperands(c.right.Node(), order), c.verdict)
            << Text(c.left) << " vs " << Text(c.right);
}

TEST(RValueFamiliesTest, NaryOperandAccessOnShortLists)
{
    SymScalar x = V(L"x");
    SymScalar empty = MakeSum({});
    RValue* node = empty.Node();
    EXPECT_EQ(node->OperandCount(), 0);
    EXPECT_TRUE(node->GetOperand1().IsZero());
    EXPECT_EQ(node->GetOperand1().Node()->TypeCode(), RVType::Integer);
    EXPECT_TRUE(node->GetLastOperand().IsZero());
    EXPECT_EQ(node->GetOperandRef1(), nullptr);
    EXPECT_EQ(node->GetOperandRef2(), nullptr);
    EXPECT_EQ(node->GetLastOperandRef(), nullptr);
    EXPECT_TRUE(node->IsConstant());

    SymScalar one = MakeSum({x});
    EXPECT_EQ(one.Node()->GetOperand1().Node(), x.Node());
    EXPECT_TRUE(one.Node()->GetOperand2().IsZero()) << "not the first element again";
    EXPECT_EQ(one.Node()->GetOperandRef2(), nullptr);
    EXPECT_EQ(one.Node()->GetLastOperand().Node(), x.Node());

    SymScalar four = MakeSum({SymScalar(1), SymScalar(2), SymScalar(3), x});
    EXPECT_EQ(Text(four.Node()->GetOperand3()), L"3");
    EXPECT_EQ(four.Node()->GetOperand4().Node(), x.Node());
    EXPECT_EQ(four.Node()->GetOperandRef2()->Node(), four.Node()->GetOperand2().Node());
    EXPECT_EQ(four.Node()->GetLastOperandRef()->Node(), x.Node());
}

TEST(RValueFamiliesTest, FixedFamilyOperandAccess)
{
    SymScalar a = V(L"a"), b = V(L"b"), c = V(L"c"), d = V(L"d");
    SymScalar neg(new Neg(a));
    SymScalar add(new Add(a, b));
    SymScalar pick(new Pick(a, b, c));
    SymScalar quad(new Quad(a, b, c, d));
    EXPECT_EQ(neg.Node()->OperandCount(), 1);
    EXPECT_EQ(add.Node()->OperandCount(), 2);
    EXPECT_EQ(pick.Node()->OperandCount(), 3);
    EXPECT_EQ(quad.Node()->OperandCount(), 4);
    EXPECT_EQ(neg.Node()->GetOperandRef1()->Node(), a.Node());
    EXPECT_EQ(add.Node()->GetOperand3().Node(), b.Node()) << "past the end the base repeats the last";
    EXPECT_EQ(add.Node()->GetOperand4().Node(), b.Node());
    EXPECT_EQ(add.Node()->GetLastOperand().Node(), b.Node());
    EXPECT_EQ(pick.Node()->GetOperand3().Node(), c.Node());
    EXPECT_EQ(pick.Node()->GetOperand4().Node(), c.Node());
    EXPECT_EQ(quad.Node()->GetOperand4().Node(), d.Node());
    EXPECT_EQ(quad.Node()->GetOperandRef2()->Node(), b.Node());
    EXPECT_EQ(As<Add>(add)->Second().Node(), b.Node());
    EXPECT_EQ(As<Pick>(pick)->Third().Node(), c.Node());
    const Quad& q = *As<Quad>(quad);
    EXPECT_EQ(q.First().Node(), a.Node());
    EXPECT_EQ(q.Second().Node(), b.Node());
    EXPECT_EQ(q.Third().Node(), c.Node());
    EXPECT_EQ(q.Fourth().Node(), d.Node());

    // The factory's empty nodes hold the integer 0 in every place.
    Quad empty;
    for (SymScalar s : {empty.GetOperand1(), empty.GetOperand2(), empty.GetOperand3(), empty.GetOperand4()})
        EXPECT_TRUE(s.IsZero());
    EXPECT_TRUE(Neg().GetOperand1().IsZero());
}

TEST(RValueFamiliesTest, AllButLastOperand)
{
    SymScalar x = V(L"x"), y = V(L"y"), z = V(L"z");
    EXPECT_TRUE(MakeSum({}).Node()->AllButLastOperand().IsZero());
    EXPECT_TRUE(MakeSum({x}).Node()->AllButLastOperand().IsZero());
    EXPECT_TRUE(MakeProduct({x}).Node()->AllButLastOperand().IsOne());
    EXPECT_EQ(MakeSum({x, y}).Node()->AllButLastOperand().Node(), x.Node());
    EXPECT_EQ(Text(MakeSum({x, y, z}).Node()->AllButLastOperand()), L"sum(x,y)");
}

TEST(RValueFamiliesTest, IsConstantAsksEveryOperand)
{
    SymScalar x = V(L"x");
    EXPECT_TRUE(SymScalar(new Neg(SymScalar(2))).Node()->IsConstant());
    EXPECT_FALSE(SymScalar(new Neg(x)).Node()->IsConstant());
    EXPECT_TRUE(SymScalar(new Add(SymScalar(1), SymScalar(2))).Node()->IsConstant());
    EXPECT_FALSE(SymScalar(new Add(SymScalar(1), x)).Node()->IsConstant());
    EXPECT_FALSE(SymScalar(new Quad(SymScalar(1), SymScalar(1), SymScalar(1), x)).Node()->IsConstant());
    EXPECT_TRUE(MakeSum({SymScalar(1), SymScalar(2)}).Node()->IsConstant());
    EXPECT_FALSE(MakeSum({SymScalar(1), x}).Node()->IsConstant());
}

TEST(RValueFamiliesTest, CloneCopiesOperatorNodesAndSharesLeaves)
{
    SymScalar x = V(L"x");
    SymScalar two(2);
    SymScalar add(new Add(x, two));
    SymScalar tree = MakeSum({SymScalar(new Neg(add)), x});

    SymScalar copy(tree.Node()->Clone());
    EXPECT_NE(copy.Node(), tree.Node());
    EXPECT_EQ(Text(copy), Text(tree));
    SymScalar negCopy = copy.Node()->GetOperand1();
    EXPECT_NE(negCopy.Node(), tree.Node()->GetOperand1().Node());
    SymScalar addCopy = negCopy.Node()->GetOperand1();
    EXPECT_NE(addCopy.Node(), add.Node());
    EXPECT_EQ(addCopy.Node()->GetOperand1().Node(), x.Node());
    EXPECT_EQ(addCopy.Node()->GetOperand2().Node(), two.Node());
    EXPECT_EQ(copy.Node()->GetOperand2().Node(), x.Node());

    SymScalar deep(add.Node()->DeepClone());
    EXPECT_NE(deep.Node(), add.Node());
    EXPECT_EQ(Text(deep), L"add(x,2)");
}

TEST(RValueFamiliesTest, NaryDeepCloneCopiesLeavesThroughSerialisation)
{
    SymScalar one(1);
    SymScalar sum = MakeSum({one, SymScalar(KRReal(2.5))});
    SymScalar deep(sum.Node()->DeepClone());
    EXPECT_NE(deep.Node(), sum.Node());
    EXPECT_NE(deep.Node()->GetOperand1().Node(), one.Node());
    EXPECT_EQ(Text(deep), Text(sum));
}

TEST(RValueFamiliesTest, SortOperandsAndTransformSecondOperand)
{
    ValueComparison order;
    SymScalar sum = MakeSum({SymScalar(3), SymScalar(1), SymScalar(2)});
    sum.Node()->SortOperands(order);
    EXPECT_EQ(Text(sum), L"sum(1,2,3)");

    SymScalar add(new Add(V(L"x"), SymScalar(1)));
    As<Add>(add)->TransformSecondOperand([](const SymScalar& s) { return SymScalar(new Neg(s)); });
    EXPECT_EQ(Text(add), L"add(x,neg(1))");
}

// ---------------------------------------------------------------------------------------
// The n-ary in-place steps

TEST(RValueFamiliesTest, FlattenSplicesOneLevelAtTheEnd)
{
    SymScalar w = V(L"w"), x = V(L"x"), y = V(L"y"), z = V(L"z");
    const struct
    {
        SymScalar node;
        const wchar_t* expected;
    } cases[] = {
        {MakeSum({x, MakeSum({y, z})}), L"sum(x,y,z)"},
        {MakeSum({MakeSum({x, y}), z}), L"sum(z,x,y)"},
        {MakeSum({MakeSum({x, y})}), L"sum(x,y)"},
        {MakeSum({x, MakeSum({})}), L"sum(x)"},
        {MakeSum({x, MakeProduct({y, z})}), L"sum(x,prod(y,z))"},
        // Spliced while the last element had been fetched: not looked at again.
        {MakeSum({x, MakeSum({y, MakeSum({z, w})})}), L"sum(x,y,sum(z,w))"},
        {MakeSum({MakeSum({x, MakeSum({y, z})}), w}), L"sum(w,x,sum(y,z))"},
        // Spliced before the last element was fetched: reached and spliced in turn.
        {MakeSum({MakeSum({x, MakeSum({y, z})}), w, SymScalar(1)}), L"sum(w,1,x,y,z)"},
    };
    for (const auto& c : cases)
    {
        As<NaryRValue>(c.node)->Flatten();
        EXPECT_EQ(Text(c.node), c.expected);
    }
}

TEST(RValueFamiliesTest, FoldNumbersCombinesAndPlacesTheNumber)
{
    SymScalar x = V(L"x"), y = V(L"y");
    const struct
    {
        SymScalar node;
        const wchar_t* expected;
    } cases[] = {
        {MakeSum({SymScalar(2), x, SymScalar(3)}), L"sum(5,x)"},
        {MakeProduct({SymScalar(2), x, SymScalar(3)}), L"prod(x,6)"},
        {MakeProduct({SymScalar(2), SymScalar(0), x}), L"0"},
        {MakeSum({x, SymScalar(2), SymScalar(-2)}), L"x"},
        {MakeSum({SymScalar(2), SymScalar(3)}), L"5"},
        {MakeSum({x, y}), L"sum(x,y)"},
        {MakeSum({x}), L"sum(x)"},
    };
    for (const auto& c : cases)
    {
        SymScalar folded = As<NaryRValue>(c.node)->FoldNumbers();
        EXPECT_EQ(Text(folded), c.expected) << Text(c.node);
        EXPECT_NE(folded.Node(), c.node.Node()) << "never the node itself";
    }
    SymScalar single = MakeSum({x, SymScalar(0)});
    EXPECT_EQ(As<Sum>(single)->FoldNumbers().Node(), x.Node());

    SymScalar infinite = MakeSum({SymScalar(new RVInfiniteNumber(1)), x});
    EXPECT_EQ(As<Sum>(infinite)->FoldNumbers().Node()->TypeCode(), RVType::PlusInfinity);
}

TEST(RValueFamiliesTest, NaryFromTextMakesOneRealPerPiece)
{
    Sum three(L"1.5,2,-3");
    ASSERT_EQ(three.OperandCount(), 3);
    const double expected[] = {1.5, 2, -3};
    for (int k = 0; k < 3; ++k)
    {
        SymScalar element = three.Operands().CopyAt(k);
        EXPECT_EQ(element.Node()->TypeCode(), RVType::Real);
        EXPECT_EQ(element.Node()->NumericValue().value, expected[k]);
    }
    Sum one(L"7");
    ASSERT_EQ(one.OperandCount(), 1);
    EXPECT_EQ(one.GetOperand1().Node()->NumericValue().value, 7.0);
    EXPECT_EQ(one.GetOperand1().Node()->TypeCode(), RVType::Real);
}

// ---------------------------------------------------------------------------------------
// Text

TEST(RValueFamiliesTest, UnaryTextShapes)
{
    SymScalar neg(new Neg(SymScalar(new TestLeaf(0, L"a"))));
    RValue* n = neg.Node();
    const struct
    {
        std::wstring text;
        const wchar_t* expected;
    } cases[] = {
        {n->AsString(15), L"neg(a)"},
        {n->AsMathematica(2), L"Neg[Mathematica:a:2]"},
        {n->AsJava(0), L"Math.neg(a)"},
        {n->AsC(), L"neg(a)"},
        {n->AsCSharp(), L"Math.Neg(a)"},
        {n->AsVB(0), L"Math.Neg(a)"},
        {n->AsVB(1), L"Neg(a)"},
        {n->AsMaple(1), L"neg(Maple:a:1)"},
        {n->AsMuPAD(1), L"neg(MuPAD:a:1)"},
        {n->AsDerive(1), L"neg(Derive:a:1)"},
        {n->AsMaxima(1), L"neg(Maxima:a:1)"},
        {n->AsNSpire(1), L"neg(NSpire:a:1)"},
        {n->AsMathMLContent(nullptr), L"<apply><csymbol>neg</csymbol><ci>a</ci></apply>"},
        {As<Neg>(neg)->LuaName(), L"math.neg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

class NamingGenerator : public testcodegen::TestGenerator
{
public:
    NamingGenerator() : TestGenerator(Syntax::C) {}
    std::wstring UnaryFunctionName(UnaryRValue& node) override { return L"gen_" + node.FunctionName(); }
};

TEST(RValueFamiliesTest, CodeTextAsksTheGeneratorForTheName)
{
    NamingGenerator generator;
    SymScalar neg(new Neg(SymScalar(new Neg(V(L"a")))));
    EXPECT_EQ(neg.Node()->AsCode(generator), L"gen_neg(gen_neg(a))");
    SymScalar sum = MakeSum({V(L"a"), SymScalar(new Neg(V(L"b")))});
    EXPECT_EQ(As<Sum>(sum)->JoinOperands(generator, L"[", L"; ", L"]"), L"[a; gen_neg(b)]");
}

TEST(RValueFamiliesTest, ContentMathMLWritesEveryOperandAfterTheOperator)
{
    SymScalar a(new TestLeaf(0, L"a")), b(new TestLeaf(0, L"b"));
    EXPECT_EQ(SymScalar(new Add(a, b)).AsMathMLContent(nullptr), L"<apply><plus/><ci>a</ci><ci>b</ci></apply>");
    // A node without a content element of its own names itself in a "csymbol".
    EXPECT_EQ(SymScalar(new Pick(a, b, a)).AsMathMLContent(nullptr),
              L"<apply><csymbol></csymbol><ci>a</ci><ci>b</ci><ci>a</ci></apply>");
    EXPECT_EQ(MakeSum({a, b, a}).AsMathMLContent(nullptr), L"<apply><plus/><ci>a</ci><ci>b</ci><ci>a</ci></apply>");
    EXPECT_EQ(MakeSum({}).AsMathMLContent(nullptr), L"<apply><plus/></apply>");
}

TEST(RValueFamiliesTest, JoinOperandsPrintsInTheSyntaxWithItsArgument)
{
    SymScalar sum = MakeSum({SymScalar(new TestLeaf(0, L"x")), SymScalar(new TestLeaf(0, L"y"))});
    Sum* node = As<Sum>(sum);
    const struct
    {
        Syntax syntax;
        const wchar_t* expected;
    } cases[] = {
        {Syntax::Engine, L"[x;y]"},
        {Syntax::Mathematica, L"[Mathematica:x:3;Mathematica:y:3]"},
        {Syntax::Java, L"[x;y]"},
        {Syntax::C, L"[x;y]"},
        {Syntax::CSharp, L"[x;y]"},
        {Syntax::VB, L"[x;y]"},
        {Syntax::Maple, L"[Maple:x:3;Maple:y:3]"},
        {Syntax::MuPAD, L"[MuPAD:x:3;MuPAD:y:3]"},
        {Syntax::Derive, L"[Derive:x:3;Derive:y:3]"},
        {Syntax::Maxima, L"[Maxima:x:3;Maxima:y:3]"},
        {Syntax::NSpire, L"[NSpire:x:3;NSpire:y:3]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(node->JoinOperands(c.syntax, L"[", L";", L"]", 3), c.expected);
    EXPECT_EQ(As<Sum>(MakeSum({}))->JoinOperands(Syntax::Maple, L"{", L",", L"}"), L"{}");
}

// ---------------------------------------------------------------------------------------
// Serialisation

TEST(RValueFamiliesTest, WriteAndReadRoundTripKeepsSharing)
{
    SymScalar x = V(L"x", 1.5);
    SymScalar root = MakeSum({SymScalar(new Neg(x)), SymScalar(new Add(x, SymScalar(2))),
                              SymScalar(new Pick(SymScalar(1), x, SymScalar(3))),
                              SymScalar(new Quad(x, SymScalar(1), SymScalar(2), SymScalar(3)))});
    root.Node()->SetSignHint(KnownSign::NonNegative);

    KRMemWriteFile out;
    root.ZeroIndexes();
    root.Write(out);
    out.BeginWritePass();
    root.ZeroIndexes();
    root.Write(out);
    RefCountHandle<KRBufObject> buffer = out.GetBuffer();

    FamilyFactory factory;
    KRMemReadFile in(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()), &factory);
    SymScalar read;
    read.Read(in);
    ASSERT_FALSE(in.Failed());
    EXPECT_EQ(Text(read), L"sum(neg(a),add(a,2),pick(1,a,3),quad(a,1,2,3))")
        << "the test leaf reads back with its default name";
    EXPECT_EQ(read.Node()->SignHint(), KnownSign::NonNegative);
    RValue* fromNeg = read.Node()->GetOperand1().Node()->GetOperand1().Node();
    RValue* fromAdd = read.Node()->GetOperand2().Node()->GetOperand1().Node();
    EXPECT_EQ(fromNeg, fromAdd);
    EXPECT_EQ(fromNeg->NumericValue().value, 1.5);
    EXPECT_EQ(read.Node()->GetOperand4().Node()->GetOperand1().Node(), fromNeg);
}
} // namespace

}  // namespace file_RValueFamiliesTest
