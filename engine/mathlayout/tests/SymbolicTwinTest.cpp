// The symbolic twins of layouts: their classes, children, zero boxes and counted handles.

#include <gtest/gtest.h>

#include "engine/mathlayout/MUIArray.h"
#include "engine/mathlayout/MUIDivide.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIParentheses.h"
#include "engine/mathlayout/MUISqrt.h"
#include "engine/mathlayout/MUIString.h"
#include "engine/mathlayout/MUISummation.h"
#include "engine/mathlayout/MUISuperscript.h"
#include "engine/mathlayout/SymMUIObject.h"
#include "engine/testing/LayoutBuilding.h"

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace file_SymbolicTwinTest {

using namespace layout_building;

namespace {

std::wstring TextOf(const SymKRMUIObject& twin)
{
    const auto* text = dynamic_cast<const SymMUIString*>(twin.Get());
    return text != nullptr ? text->Text() : L"<not a text>";
}

void ExpectZeroBox(const SymMUIBox& box)
{
    for (const SymScalar* field : {&box.dx, &box.dy, &box.x, &box.y, &box.height, &box.width, &box.axis})
        EXPECT_TRUE(field->IsZero());
}

TEST(SymbolicTwinTest, AFractionOfTwoTextsTwinsIntoADivideOfTwoTextTwinsWithZeroBoxes)
{
    KRMUIObject fraction(new MUIDivide(Str(L"1"), Str(L"x")));
    SymKRMUIObject twin = fraction->MakeSymbolicTwin();
    const auto* divide = dynamic_cast<const SymMUIDivide*>(twin.Get());
    ASSERT_NE(divide, nullptr);
    EXPECT_EQ(TextOf(divide->First()), L"1");
    EXPECT_EQ(TextOf(divide->Second()), L"x");
    EXPECT_EQ(twin->GetRefCount(), 1);
    EXPECT_EQ(twin->Level(), 0);
    for (const SymMUIObject* node : {twin.Get(), divide->First().Get(), divide->Second().Get()})
        ExpectZeroBox(node->Box());
}

TEST(SymbolicTwinTest, EachLayoutClassTwinsIntoItsOwnTwinClassWithTheChildrenInOrder)
{
    struct Case
    {
        const char* name;
        KRMUIObject layout;
        const std::type_info& twinClass;
        std::vector<std::wstring> childTexts;
    };
    const std::vector<Case> cases = {
        {"text", Str(L"ab"), typeid(SymMUIString), {}},
        {"root", KRMUIObject(new MUISqrt(Str(L"r"))), typeid(SymMUISqrt), {L"r"}},
        {"parentheses", KRMUIObject(new MUIParentheses(Str(L"p"))), typeid(SymMUIParentheses), {L"p"}},
        {"abs", KRMUIObject(new MUIAbs(Str(L"a"))), typeid(SymMUIAbs), {L"a"}},
        {"piecewise", KRMUIObject(new MUIPiecewise(Str(L"c"))), typeid(SymMUIPiecewise), {L"c"}},
        {"superscript", KRMUIObject(new MUISuperscript(Str(L"x"), Str(L"2"))), typeid(SymMUISuperscript),
         {L"x", L"2"}},
        {"subscript", KRMUIObject(new MUISubscript(Str(L"x"), Str(L"1"))), typeid(SymMUISubscript),
         {L"x", L"1"}},
        {"summation", KRMUIObject(new MUISummation(Str(L"n"), Str(L"k"), Str(L"b"))), typeid(SymMUISummation),
         {L"n", L"k", L"b"}},
        {"integration", KRMUIObject(new MUIIntegration(Str(L"1"), Str(L"0"), Str(L"f"))),
         typeid(SymMUIIntegration), {L"1", L"0", L"f"}},
        {"missing child", KRMUIObject(new MUISqrt()), typeid(SymMUISqrt), {L""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SymKRMUIObject twin = c.layout->MakeSymbolicTwin();
        ASSERT_TRUE(twin);
        const SymMUIObject& node = *twin;
        EXPECT_EQ(typeid(node), c.twinClass);
        std::vector<std::wstring> texts;
        if (const auto* unary = dynamic_cast<const SymMUIUnaryObject*>(twin.Get()))
            texts = {TextOf(unary->Child())};
        if (const auto* binary = dynamic_cast<const SymMUIBinaryObject*>(twin.Get()))
            texts = {TextOf(binary->First()), TextOf(binary->Second())};
        if (const auto* ternary = dynamic_cast<const SymMUITernaryObject*>(twin.Get()))
            texts = {TextOf(ternary->First()), TextOf(ternary->Second()), TextOf(ternary->Third())};
        EXPECT_EQ(texts, c.childTexts);
    }
    EXPECT_EQ(TextOf(Str(L"ab")->MakeSymbolicTwin()), L"ab");
}

TEST(SymbolicTwinTest, RowsAndArraysKeepTheirChildrenInPlace)
{
    KRMUIObject row(new MUILinearObject(Str(L"a"), KRMUIObject(new MUISqrt(Str(L"b")))));
    static_cast<MUILinearObject*>(row.Get())->Add(Str(L"c"));
    SymKRMUIObject rowTwin = row->MakeSymbolicTwin();
    const auto* linear = dynamic_cast<const SymMUILinearObject*>(rowTwin.Get());
    ASSERT_NE(linear, nullptr);
    const std::vector<SymKRMUIObject> children = linear->Children().Elements();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(TextOf(children[0]), L"a");
    EXPECT_NE(dynamic_cast<const SymMUISqrt*>(children[1].Get()), nullptr);
    EXPECT_EQ(TextOf(children[2]), L"c");

    auto* array = new MUIArray(2, 3);
    KRMUIObject grid(array);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            array->SetCell(r, c, Str(std::to_wstring(r) + std::to_wstring(c)));
    SymKRMUIObject gridTwin = grid->MakeSymbolicTwin();
    const auto* cells = dynamic_cast<const SymMUIArray*>(gridTwin.Get());
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->Rows(), 2);
    EXPECT_EQ(cells->Columns(), 3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(TextOf(cells->Cell(r, c)), std::to_wstring(r) + std::to_wstring(c));
    EXPECT_FALSE(cells->Cell(2, 0));
    EXPECT_FALSE(cells->Cell(0, -1));
}

// A twin that counts its destructions.
class CountedTwin : public SymMUIObject
{
public:
    explicit CountedTwin(int& destroyed) : destroyed_(destroyed) {}
    ~CountedTwin() override { ++destroyed_; }

private:
    int& destroyed_;
};

TEST(SymbolicTwinTest, DestroyingATwinReleasesItsChildren)
{
    int destroyed = 0;
    SymKRMUIObject child(new CountedTwin(destroyed));
    {
        SymKRMUIObject parent(new SymMUISummation(child, child, SymKRMUIObject()));
        auto* row = new SymMUILinearObject();
        SymKRMUIObject rowHandle(row);
        row->Add(child);
        row->Add(SymKRMUIObject());
        EXPECT_EQ(child->GetRefCount(), 4);
        EXPECT_EQ(TextOf(row->Children().Elements()[1]), L"");
    }
    EXPECT_EQ(child->GetRefCount(), 1);
    child = SymKRMUIObject();
    EXPECT_EQ(destroyed, 1);
}

TEST(SymbolicTwinTest, TheShareCountStopsAt32767HoldersAndThenNeverFrees)
{
    int destroyed = 0;
    auto* shared = new CountedTwin(destroyed);
    {
        std::vector<SymKRMUIObject> holders;
        for (int i = 0; i < 32767; ++i)
            holders.emplace_back(shared);
        EXPECT_EQ(shared->GetRefCount(), 32767);
        // One more holder would wrap a 16-bit count to a negative number.
        SymKRMUIObject extra(shared);
        EXPECT_EQ(shared->GetRefCount(), 32767);
    }
    // Leaked rather than freed under a holder: nothing holds it now, so the test frees it.
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(shared->GetRefCount(), 32767);
    delete shared;
    EXPECT_EQ(destroyed, 1);
}

TEST(SymbolicTwinTest, AlignerTwinsHoldTheirSpacing)
{
    SymRowAligner row(SymScalar(3));
    SymColumnAligner column(SymScalar(0));
    const SymMUIAligner& base = row;
    EXPECT_EQ(base.Spacing().CachedValue(), KRReal(3));
    EXPECT_TRUE(column.Spacing().IsZero());
}

} // namespace

}  // namespace file_SymbolicTwinTest
