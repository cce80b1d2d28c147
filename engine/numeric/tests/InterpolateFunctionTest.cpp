// The interpolating user function and its application node.

#include "engine/numeric/InterpolateFunction.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/core/KRList.h"
#include "engine/core/NumericLeaves.h"
#include "engine/core/SymExpression.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/AlgebraBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace file_InterpolateFunctionTest {

using namespace algebra_building;

namespace
{
SymFunction Through(const std::vector<double>& values)
{
    SymScalarList data;
    for (double v : values)
        data.Append(SymScalar(v));
    return SymFunction(new SymInterpolateFunction(data));
}

const KRLinearInterpolation* DataOf(const SymFunction& f)
{
    return static_cast<SymInterpolateFunction*>(f.Get())->Interpolation();
}
} // namespace

TEST(InterpolateFunctionTest, PairsTheListIntoPoints)
{
    SymFunction f = Through({0, 1, 2, 3});
    ASSERT_NE(DataOf(f), nullptr);
    EXPECT_EQ(DataOf(f)->Count(), 2);
    EXPECT_DOUBLE_EQ(f->ApplyNumeric(KRReal(1.0)).value, 2.0);
    for (const std::vector<double>& values : {std::vector<double>{0, 1, 2}, std::vector<double>{5}, std::vector<double>{}})
    {
        SCOPED_TRACE(values.size());
        SymFunction none = Through(values);
        EXPECT_EQ(DataOf(none), nullptr);
        EXPECT_EQ(none->ApplyNumeric(KRReal(1.0)), KRReal(0.0));
        EXPECT_EQ(none->DataText(), L"{},");
        EXPECT_EQ(none->DefinitionText(), L"interpolate()");
        EXPECT_EQ(none->Compare(*f.Get()), Order::Before);
        EXPECT_EQ(f->Compare(*none.Get()), Order::After);
        EXPECT_EQ(none->Derivative()->ApplyNumeric(KRReal(1.0)), KRReal(0.0));
    }
}

TEST(InterpolateFunctionTest, TextsOfTheData)
{
    SymFunction f = Through({1, 2, 3, 4});
    EXPECT_EQ(f->DefinitionText(), L"interpolate(2,1,2,3,4)");
    EXPECT_EQ(f->DataText(), L"{1,2,3,4},");
    EXPECT_EQ(f->PlainName(), L"interpolate");
    EXPECT_EQ(Through({0, 1, 2, 3})->DataText(), L"{0.0,1,2,3},");
    EXPECT_EQ(f->ToMathMLContent(15),
              L"<fn><ci>interpolate</ci></fn><apply><list/><cn type = 'real'>1</cn><cn type = 'real'>2</cn>"
              L"<cn type = 'real'>3</cn><cn type = 'real'>4</cn></apply>");
}

TEST(InterpolateFunctionTest, OrdersByCountThenPoints)
{
    SymFunction a = Through({1, 2, 3, 4});
    EXPECT_EQ(a->Compare(*Through({1, 2, 3, 4}).Get()), Order::Equal);
    EXPECT_EQ(a->Compare(*Through({1, 2, 3, 5}).Get()), Order::Before);
    EXPECT_EQ(a->Compare(*Through({0, 9, 3, 4}).Get()), Order::After);
    EXPECT_EQ(a->Compare(*Through({1, 2, 3, 4, 5, 6}).Get()), Order::Before);
}

TEST(InterpolateFunctionTest, ApplicationPrintsItsDataAndRoundTrips)
{
    SymScalar x = Var(L"x", 2.0);
    SymFunction f = Through({1, 2, 3, 4});
    SymScalar application(new InterpolationFunction(f, x));
    EXPECT_EQ(Text(application), L"interpolate({1,2,3,4},x)");
    EXPECT_DOUBLE_EQ(application.CachedValue().value, 3.0);
    EXPECT_EQ(application.Node()->MathMLName(), L"interpolate");
    EXPECT_EQ(Text(f->ApplySymbolic(x)), L"3");
    EXPECT_DOUBLE_EQ(f->Derivative()->ApplyNumeric(KRReal(2.0)).value, 1.0);
    SymFunction copy(f->Clone());
    EXPECT_EQ(copy->Compare(*f.Get()), Order::Equal);

    RefCountHandle<KRBufObject> buffer = SymExpression(application).WriteToBuffer();
    SymExpression read;
    ASSERT_TRUE(read.ReadFromBuffer(buffer->GetData(), static_cast<std::size_t>(buffer->GetLength())));
    SymScalar* back = ScalarIn(read);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(InterpolationFunction::From(back->Node()), nullptr);
    EXPECT_EQ(Text(*back), L"interpolate({1,2,3,4},x)");
    EXPECT_DOUBLE_EQ(back->Node()->NumericValue().value, 3.0);
}

TEST(InterpolateFunctionTest, ADamagedPointCountIsRefused)
{
    SymScalar x = Var(L"x", 2.0);
    SymScalar application(new InterpolationFunction(Through({1, 2, 3, 4}), x));
    RefCountHandle<KRBufObject> buffer = SymExpression(application).WriteToBuffer();
    std::vector<std::uint8_t> bytes(buffer->GetData(), buffer->GetData() + buffer->GetLength());
    // The point count is the int32 2 followed by the first abscissa's kind 0 and its value 1.0.
    const std::uint8_t pattern[] = {2, 0, 0, 0, 0, 0, 0, 0};
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    ASSERT_NE(at, bytes.end());
    at[0] = 0xFF;
    at[1] = 0xFF;
    at[2] = 0xFF;
    at[3] = 0x0F;
    SymExpression read;
    EXPECT_FALSE(read.ReadFromBuffer(bytes.data(), bytes.size()));
}

}  // namespace file_InterpolateFunctionTest
