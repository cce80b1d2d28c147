#pragma once

// What the code generators' tests share: the expressions they export, the numbers their
// checked programs print and the reference values those are compared with.

#include "engine/algebra/Relations.h"
#include "engine/core/SymScalar.h"
#include "engine/core/Variables.h"
#include "engine/geometry/SymVector.h"
#include "engine/testing/AlgebraBuilding.h"
#include "output/testing/ToolRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace codegen_testing
{
// The lines of a generated text, without their line ends.
inline std::vector<std::wstring> LinesOf(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::wstringstream stream(text);
    std::wstring line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

inline SymScalar Intermediate(const wchar_t* name, const SymScalar& definition)
{
    return SymScalar(new RVIntermediateVariable(name, definition));
}

// x and y with the values the compiled checks use.
inline SymScalar X()
{
    return algebra_building::Var(L"x", 1.25);
}

inline SymScalar Y()
{
    return algebra_building::Var(L"y", -0.5);
}

inline SymScalar Less(const SymScalar& a, const SymScalar& b)
{
    return SymScalar(new InequalityRValue(a, b, InequalityRValue::Less));
}

inline double Hypot(double dx, double dy)
{
    return std::sqrt(dx * dx + dy * dy);
}

// A number as a checked program's source spells it, with every digit a double holds.
inline std::string Number(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

inline std::string Arguments(const std::vector<double>& arguments)
{
    std::string text;
    for (double argument : arguments)
        text += (text.empty() ? "" : ", ") + Number(argument);
    return text;
}

// The numbers a checked program printed, one a line; strtod reads the tools' "NaN" and
// "Infinity" too.
inline std::vector<double> Numbers(const std::string& output)
{
    std::vector<double> numbers;
    for (const std::string& line : outputtesting::Lines(output))
        numbers.push_back(std::strtod(line.c_str(), nullptr));
    return numbers;
}

// The numbers among the lines octave-cli printed: it may add a message of its own on leaving.
inline std::vector<double> OctaveNumbers(const std::string& output)
{
    std::vector<double> numbers;
    for (const std::string& line : outputtesting::Lines(output))
    {
        char* end = nullptr;
        const double value = std::strtod(line.c_str(), &end);
        if (end != line.c_str() && *end == '\0')
            numbers.push_back(value);
    }
    return numbers;
}

// What a VB compiler would refuse first: a block closed by the wrong keyword or never, an
// "If" whose condition runs into "Then", a line whose parentheses do not balance, C's "==".
// Empty when the text is sound, else the first fault and its line.
inline std::string VBStructuralFault(const std::wstring& text)
{
    std::vector<std::wstring> open;
    int number = 0;
    for (const std::wstring& raw : LinesOf(text))
    {
        ++number;
        const std::string where = " (line " + std::to_string(number) + ": " + outputtesting::Utf8(raw) + ")";
        const std::size_t first = raw.find_first_not_of(L' ');
        const std::wstring line = first == std::wstring::npos ? std::wstring() : raw.substr(first);
        int depth = 0;
        for (wchar_t c : line)
        {
            depth += c == L'(' ? 1 : c == L')' ? -1 : 0;
            if (depth < 0)
                return "a ')' closes nothing" + where;
        }
        if (depth != 0)
            return "unbalanced parentheses" + where;
        if (line.find(L"==") != std::wstring::npos)
            return "C's equality" + where;
        auto starts = [&](const wchar_t* word) { return line.rfind(word, 0) == 0; };
        auto close = [&](const wchar_t* block) -> std::string {
            if (open.empty() || open.back() != block)
                return "a closing without its opening" + where;
            open.pop_back();
            return std::string();
        };
        std::string fault;
        if (starts(L"Function "))
            open.push_back(L"Function");
        else if (starts(L"Sub "))
            open.push_back(L"Sub");
        else if (starts(L"End Function"))
            fault = close(L"Function");
        else if (starts(L"End Sub"))
            fault = close(L"Sub");
        else if (starts(L"End If"))
            fault = close(L"If");
        else if (starts(L"If ") || starts(L"ElseIf "))
        {
            if (line.size() < 5 || line.compare(line.size() - 5, 5, L" Then") != 0)
                return "a condition without \" Then\"" + where;
            if (starts(L"If "))
                open.push_back(L"If");
            else if (open.empty() || open.back() != L"If")
                return "an ElseIf outside an If" + where;
        }
        else if (line == L"Else" && (open.empty() || open.back() != L"If"))
            return "an Else outside an If" + where;
        else if (starts(L"For "))
            open.push_back(L"For");
        else if (starts(L"Next"))
            fault = close(L"For");
        if (!fault.empty())
            return fault;
    }
    return open.empty() ? std::string() : "an unclosed " + outputtesting::Utf8(open.back());
}

// The composite Simpson rule on 40 intervals, as a reference for the exported integrals.
inline double Simpson(const std::function<double(double)>& f, double a, double b)
{
    const double h = (b - a) / 40;
    double sum = f(a) + f(b);
    for (int k = 1; k < 40; ++k)
        sum += (k % 2 ? 4 : 2) * f(a + k * h);
    return sum * h / 3;
}

struct Call
{
    std::vector<double> arguments;
    std::vector<double> expected; // one value, or the two coordinates of a point
};

// One exported measurement: built with the variables at the first call's arguments, so that the
// engine's own value can be compared too.
struct Case
{
    const char* name;
    std::function<SymScalar()> scalar; // empty for a point
    std::function<SymVector()> point;
    std::vector<Call> calls;
};
} // namespace codegen_testing
