#include "engine/core/CachedCast.h"

#include <gtest/gtest.h>

namespace file_CachedCastTest {

// A class graph like the figure's: a common base, parts reached across from it, a class
// that has a part twice (the cast is ambiguous and fails), and one with a virtual base.
struct Object
{
    virtual ~Object() = default;
    int tag = 0;
};
struct Part
{
    virtual ~Part() = default;
    int part = 7;
};
struct Other
{
    virtual ~Other() = default;
};
struct Plain : Object
{
};
struct WithPart : Object, Part
{
};
struct WithBoth : Other, Object, Part
{
};
struct LeftPart : Part
{
};
struct RightPart : Part
{
};
struct TwoParts : Object, LeftPart, RightPart
{
};
struct Shared : virtual Part
{
};
struct Diamond : Object, Shared
{
};

TEST(CachedCastTest, GivesWhatTheDynamicCastGivesForEveryClassAndEveryCall)
{
    Plain plain;
    WithPart withPart;
    WithBoth withBoth;
    TwoParts twoParts;
    Diamond diamond;
    WithPart secondWithPart;
    Object* objects[] = {&plain, &withPart, &withBoth, &twoParts, &diamond, &secondWithPart};
    // Twice over: the first call of each class fills its entry, the second reads it.
    for (int round = 0; round < 2; ++round)
        for (Object* object : objects)
        {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << typeid(*object).name());
            EXPECT_EQ(CachedCast<Part>(object), dynamic_cast<Part*>(object));
            EXPECT_EQ(CachedCast<Other>(object), dynamic_cast<Other*>(object));
            EXPECT_EQ(CachedCast<WithPart>(object), dynamic_cast<WithPart*>(object));
        }
    // The answers are real parts of the objects, not only equal pointers.
    EXPECT_EQ(CachedCast<Part>(static_cast<Object*>(&withBoth))->part, 7);
    EXPECT_EQ(CachedCast<Part>(static_cast<Object*>(&diamond)), static_cast<Part*>(&diamond));
    EXPECT_EQ(CachedCast<Part>(static_cast<Object*>(&twoParts)), nullptr);
    EXPECT_EQ(CachedCast<Part>(static_cast<Object*>(nullptr)), nullptr);
    EXPECT_EQ(CachedCast<Part>(static_cast<Object*>(&plain)), nullptr);
}

} // namespace file_CachedCastTest
