#include <gtest/gtest.h>

#include "engine/algebra/Lists.h"
#include "engine/core/SymScalar.h"
#include "engine/testing/PendulumFigure.h"
#include "output/codegen/CFamilyGenerators.h"
#include "output/codegen/LuaCodeGenerator.h"
#include "output/codegen/MatlabCodeGenerator.h"
#include "output/codegen/VBCodeGenerator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The differential-equation functions of the pendulums' equations of motion (megabytes of
// text for a few links) are written exactly as they always were: the printers may be made
// faster, never different. Each text is pinned by its length, its 64-bit FNV-1a hash over
// the code points and its first line; the pinned values were taken from printers that walked
// every occurrence of a shared subexpression and rewrote each right side on its own.

namespace file_ODEFunctionTextTest {

namespace
{
std::uint64_t Fnv1a(const std::wstring& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t c : text)
    {
        hash ^= static_cast<std::uint32_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

struct PinnedText
{
    const char* target;
    int links;
    std::function<std::unique_ptr<CodeGenerator>()> make;
    std::size_t length;
    std::uint64_t hash;
    const wchar_t* head;
};

constexpr double kAngles[] = {0.3, 0.7, 1.1};
} // namespace

TEST(ODEFunctionTextTest, PendulumFunctionsAreWrittenAsPinned)
{
    const PinnedText cases[] = {
        {"C", 2, [] { return std::make_unique<CCodeGenerator>(); }, 153584, 768970109305060177ull,
         L"void ODEFunction (double t,double* ODEX,double* ODEY)"},
        {"C", 3, [] { return std::make_unique<CCodeGenerator>(); }, 963589, 128591835691230700ull,
         L"void ODEFunction (double t,double* ODEX,double* ODEY)"},
        {"Java", 2, [] { return std::make_unique<JavaCodeGenerator>(); }, 196756, 6086321705137432358ull,
         L"void ODEFunction (double t,double[] ODEX,double[] ODEY)"},
        {"C#", 2, [] { return std::make_unique<CSharpCodeGenerator>(); }, 196756, 12578684716410239590ull,
         L"void ODEFunction (double t,double[] ODEX,double[] ODEY)"},
        {"VB", 2, [] { return std::make_unique<VBCodeGenerator>(); }, 196833, 976919880639442267ull,
         L"Sub ODEFunction (ByVal t As Double, ByRef ODEX() As Double, ByRef ODEY() As Double)"},
        {"Lua", 2, [] { return std::make_unique<LuaCodeGenerator>(); }, 19257, 2370647833020679565ull,
         L"function ODEFunction(t, ODEX, ODEY)"},
        {"JavaScript", 2, [] { return std::make_unique<JavaScriptCodeGenerator>(); }, 196713, 6417371746070268455ull,
         L"function ODEFunction(t,ODEX,ODEY)"},
        {"Matlab", 2, [] { return std::make_unique<MatlabCodeGenerator>(); }, 162486, 14181254866897638788ull,
         L"function ODEY = ODEFunction(t,ODEX)"},
    };
    for (const PinnedText& pinned : cases)
    {
        PendulumFigure figure;
        figure.BuildPendulum(pinned.links, kAngles);
        figure.engine.ResolveConstraints();
        figure.system.Refresh();
        const SymScalar equations = figure.system.GetEquations();
        auto* list = dynamic_cast<ODEListRValue*>(equations.Node());
        ASSERT_NE(list, nullptr) << pinned.target << " " << pinned.links;
        const std::wstring text = pinned.make()->WriteODEFunction(
            *list, ODEListRValue::kFunctionName, ODEListRValue::kDerivativeArrayName, ODEListRValue::kStateArrayName);
        const std::wstring head = text.substr(0, text.find(L'\n'));
        EXPECT_EQ(text.size(), pinned.length) << pinned.target << " " << pinned.links;
        EXPECT_EQ(Fnv1a(text), pinned.hash) << pinned.target << " " << pinned.links;
        EXPECT_EQ(head, std::wstring(pinned.head)) << pinned.target << " " << pinned.links;
    }
}

} // namespace file_ODEFunctionTextTest
