// The document's own kinds keep the numbers their producers have always used: the view's
// placement scan answers snap modes by number, and walks have been asked for by number.

#include "document/model/ktDoc.h"
#include "document/model/ktSnapMode.h"

#include <gtest/gtest.h>

namespace file_ktDocKindsTest {

TEST(ktDocKindsTest, TheSnapModesKeepTheirNumbers)
{
    struct Case
    {
        const char* what;
        ktSnapMode mode;
        int number;
    };
    const Case cases[] = {
        {"free", ktSnapMode::Free, 0},
        {"an existing point", ktSnapMode::Point, 1},
        {"one object", ktSnapMode::Object, 3},
        {"two objects' crossing", ktSnapMode::Intersection, 4},
        {"a curve", ktSnapMode::Curve, 5},
        {"a transformation", ktSnapMode::Transformation, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(static_cast<int>(c.mode), c.number);
    }
}

TEST(ktDocKindsTest, TheVisitOrdersKeepTheirNumbers)
{
    struct Case
    {
        const char* what;
        ktDoc::VisitOrder order;
        int number;
    };
    const Case cases[] = {
        {"storage", ktDoc::VisitOrder::Storage, 0},
        {"drawing", ktDoc::VisitOrder::Drawing, 1},
        {"drawing reversed", ktDoc::VisitOrder::ReverseDrawing, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(static_cast<int>(c.order), c.number);
    }
}

} // namespace file_ktDocKindsTest
