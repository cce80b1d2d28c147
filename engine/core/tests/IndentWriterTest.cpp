#include <gtest/gtest.h>

#include "engine/core/IndentWriter.h"

#include <functional>
#include <string>

namespace file_IndentWriterTest {

TEST(IndentWriterTest, WhatEachOperationWrites)
{
    struct Case
    {
        const char* name;
        std::function<void(IndentWriter&)> write;
        std::wstring text;
        int level;
    };
    const Case cases[] = {
        {"a new writer is empty at level 0", [](IndentWriter&) {}, L"", 0},
        {"a line at level 0", [](IndentWriter& w) { w.AddLine(L"a"); }, L"a\n", 0},
        {"a line at level 1 carries one unit", [](IndentWriter& w) { w.Indent(); w.AddLine(L"a"); }, L"    a\n", 1},
        {"two levels, two units",
         [](IndentWriter& w) {
             w.Indent();
             w.Indent();
             w.AddLine(L"b");
         },
         L"        b\n", 2},
        {"an empty line keeps its indent", [](IndentWriter& w) { w.Indent(); w.AddLine(L""); }, L"    \n", 1},
        {"a newline alone", [](IndentWriter& w) { w.AddNewLine(); }, L"\n", 0},
        {"raw text continues the line without indent",
         [](IndentWriter& w) {
             w.Indent();
             w.AddLine(L"f(");
             w.AppendRaw(L")");
             w.AddLine(L"{");
         },
         L"    f(\n)    {\n", 1},
        {"outdent at level 0 stays at 0",
         [](IndentWriter& w) {
             w.Outdent();
             w.AddLine(L"a");
         },
         L"a\n", 0},
        {"outdent undoes one indent",
         [](IndentWriter& w) {
             w.Indent();
             w.Indent();
             w.Outdent();
             w.AddLine(L"a");
         },
         L"    a\n", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        IndentWriter w;
        c.write(w);
        EXPECT_EQ(w.Text(), c.text);
        EXPECT_EQ(w.Level(), c.level);
    }
}

TEST(IndentWriterTest, PrependPutsTheOtherTextFirstAndLeavesItAlone)
{
    IndentWriter front;
    front.AddLine(L"double g(double);");
    IndentWriter body;
    body.AddLine(L"double f()");
    body.Prepend(front);
    EXPECT_EQ(body.Text(), L"double g(double);\ndouble f()\n");
    EXPECT_EQ(front.Text(), L"double g(double);\n");

    IndentWriter empty;
    body.Prepend(empty);
    EXPECT_EQ(body.Text(), L"double g(double);\ndouble f()\n");

    // Prepending a writer to itself doubles its text.
    IndentWriter twice;
    twice.AppendRaw(L"ab");
    twice.Prepend(twice);
    EXPECT_EQ(twice.Text(), L"abab");
}

TEST(IndentWriterTest, TheBodyIndentIsFourSpaces)
{
    EXPECT_EQ(IND, L"    ");
}

} // namespace file_IndentWriterTest
