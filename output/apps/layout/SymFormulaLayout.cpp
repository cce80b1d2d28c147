#include "output/apps/layout/SymFormulaLayout.h"

#include "engine/algebra/Conditionals.h"
#include "engine/algebra/Relations.h"
#include "engine/core/Builders.h"
#include "engine/core/KRList.h"
#include "engine/core/KRName.h"
#include "engine/core/NameGenerator.h"
#include "engine/core/RValue.h"
#include "engine/core/SimpleNameGenerator.h"
#include "engine/core/Unfinished.h"
#include "engine/core/Variables.h"
#include "output/apps/layout/SymMathDisplaySystem.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace file_SymFormulaLayout
{
SymMathDisplaySystem& System()
{
    SymMathDisplaySystem* system = CurrentSymMathDisplaySystem();
    if (system == nullptr)
        Unfinished("a current display system for the app formula layout");
    return *system;
}

NameGenerator& Names()
{
    return System().GetNameGenerator();
}

SymMUIBox& BoxOfCell(SymMUIArray& array, int row, int column)
{
    return array.Cell(row, column)->Box();
}

void Shift(SymMUIBox& box, const SymScalar& dx, const SymScalar& dy)
{
    box.dx = box.dx + dx;
    box.dy = box.dy + dy;
}

// A running smallest or largest value takes a name before every selection but the first: each
// selection holds the one before twice, so the program's text of an unnamed chain doubles with
// every object (2^19 terms for a row of 20 cells). The last selection is the caller's to name.
void NameRunningValue(SymScalar& value, bool first)
{
    if (!first)
        IntroduceIntermediate(Names(), value);
}

// The corner of a twin at the parent's corner (x, y).
void CornerOf(const SymMUIBox& box, const SymScalar& x, const SymScalar& y, SymScalar& x1, SymScalar& y1)
{
    x1 = x + box.dx;
    y1 = y + box.dy;
}

// Place's end for every kind: the corner stored and named.
void StorePlaced(SymMUIBox& box, const SymScalar& x1, const SymScalar& y1)
{
    box.x = x1;
    box.y = y1;
    IntroducePositionVariables(box, Names());
}

// Draw's end for every kind: the corner kept as the twin's absolute position.
void StoreDrawn(SymMUIBox& box, const SymScalar& x1, const SymScalar& y1)
{
    box.x = x1;
    box.y = y1;
}

// Draw's corner for every kind: each coordinate through IntroduceIntermediate.
void DrawCorner(const SymMUIBox& box, const SymScalar& x, const SymScalar& y, SymScalar& x1, SymScalar& y1)
{
    CornerOf(box, x, y, x1, y1);
    IntroduceIntermediate(Names(), x1);
    IntroduceIntermediate(Names(), y1);
}

// --- texts ---

void MeasureText(SymMUIObject& object, int level)
{
    auto& text = static_cast<SymMUIString&>(object);
    SymMUIBox& box = text.Box();
    box.dx = SymScalar(0);
    box.dy = SymScalar(0);
    // The raw text: each canvas writes it as a literal of its own language.
    System().TextSize(text.Text().c_str(), level, box.width, box.height);
    box.axis = box.height / SymScalar(2);
    IntroduceBoxVariables(box, Names());
}

void PlaceAlone(SymMUIObject& object, int, const SymScalar& x, const SymScalar& y)
{
    SymScalar x1, y1;
    CornerOf(object.Box(), x, y, x1, y1);
    StorePlaced(object.Box(), x1, y1);
}

void DrawText(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y, SymScalarList& used)
{
    auto& text = static_cast<SymMUIString&>(object);
    SymScalar x1, y1;
    DrawCorner(text.Box(), x, y, x1, y1);
    System().DrawText(text.Text().c_str(), level, x1, y1);
    used.Append(x1);
    used.Append(y1);
    StoreDrawn(text.Box(), x1, y1);
}

// --- rows ---

std::vector<SymKRMUIObject> ChildrenOf(SymMUIObject& object)
{
    return static_cast<SymMUILinearObject&>(object).Children().Elements();
}

void MeasureRow(SymMUIObject& object, int level)
{
    auto& row = static_cast<SymMUILinearObject&>(object);
    SymMUIBox& box = row.Box();
    box.dx = SymScalar(0);
    box.dy = SymScalar(0);
    const std::vector<SymKRMUIObject> children = row.Children().Elements();
    for (const SymKRMUIObject& child : children)
        Measure(*child, level);
    if (!children.empty())
    {
        const SymRowAligner aligner{SymScalar(0)};
        SymMUIBox acc = children.front()->Box();
        // Starting from the first box, a row of one object takes that object's box.
        SymMUIBox scratch = acc;
        for (std::size_t i = 1; i < children.size(); ++i)
        {
            SymMUIBox& next = children[i]->Box();
            aligner.Align(acc, next, scratch);
            AlignBaselines(acc, next, scratch);
            acc = scratch;
        }
        // The highest top (0 or above the first object's) goes to the row's top.
        const SymScalar m = MinY(row.Children());
        ShiftAll(row.Children(), SymScalar(0), -m);
        box = scratch;
        box.axis = box.axis - m;
        box.height = box.height - m;
    }
    row.CountPositions();
    IntroduceBoxVariables(box, Names());
}

void PlaceRow(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y)
{
    SymScalar x1, y1;
    CornerOf(object.Box(), x, y, x1, y1);
    for (const SymKRMUIObject& child : ChildrenOf(object))
        Place(*child, level, x1, y1);
    StorePlaced(object.Box(), x1, y1);
}

void DrawRow(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y, SymScalarList& used)
{
    SymScalar x1, y1;
    DrawCorner(object.Box(), x, y, x1, y1);
    for (const SymKRMUIObject& child : ChildrenOf(object))
        Draw(*child, level, x1, y1, used);
    StoreDrawn(object.Box(), x1, y1);
}

// --- arrays ---

bool HasCells(const SymMUIArray& array)
{
    return array.Rows() > 0 && array.Columns() > 0;
}

template <class Visit>
void ForEachCell(SymMUIArray& array, Visit visit)
{
    for (int i = 0; i < array.Rows(); ++i)
        for (int j = 0; j < array.Columns(); ++j)
            visit(*array.Cell(i, j));
}

void MeasureArray(SymMUIObject& object, int level)
{
    auto& array = static_cast<SymMUIArray&>(object);
    SymMUIBox& box = array.Box();
    box.dx = SymScalar(0);
    box.dy = SymScalar(0);
    // Outside the data model, but a document may hold one: an array without cells is empty.
    if (HasCells(array))
    {
        ForEachCell(array, [level](SymMUIObject& cell) { Measure(cell, level); });
        LayoutRows(array, level);
        LayoutColumns(array, level);
    }
    IntroduceBoxVariables(box, Names());
}

void PlaceArray(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y)
{
    SymScalar x1, y1;
    CornerOf(object.Box(), x, y, x1, y1);
    ForEachCell(static_cast<SymMUIArray&>(object), [&](SymMUIObject& cell) { Place(cell, level, x1, y1); });
    StorePlaced(object.Box(), x1, y1);
}

void DrawArray(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y, SymScalarList& used)
{
    SymScalar x1, y1;
    DrawCorner(object.Box(), x, y, x1, y1);
    ForEachCell(static_cast<SymMUIArray&>(object), [&](SymMUIObject& cell) { Draw(cell, level, x1, y1, used); });
    StoreDrawn(object.Box(), x1, y1);
}

// --- the composites' Place: every child at the twin's corner ---

// A script, or a sum's limits, one level above its twin; the rest at the twin's level.
void PlaceChildrenAt(SymMUIObject& object, const SymScalar& x, const SymScalar& y,
                     std::initializer_list<std::pair<const SymKRMUIObject*, int>> children)
{
    SymScalar x1, y1;
    CornerOf(object.Box(), x, y, x1, y1);
    for (const auto& [child, childLevel] : children)
        Place(**child, childLevel, x1, y1);
    StorePlaced(object.Box(), x1, y1);
}

void PlaceUnary(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y)
{
    auto& unary = static_cast<SymMUIUnaryObject&>(object);
    PlaceChildrenAt(object, x, y, {{&unary.Child(), level}});
}

// Numerator and denominator share the fraction's level: a fraction does not shrink its parts.
void PlaceBinary(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y)
{
    auto& binary = static_cast<SymMUIBinaryObject&>(object);
    PlaceChildrenAt(object, x, y, {{&binary.First(), level}, {&binary.Second(), level}});
}

void PlaceScript(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y)
{
    auto& script = static_cast<SymMUISuperscript&>(object);
    PlaceChildrenAt(object, x, y, {{&script.First(), level}, {&script.Second(), level + 1}});
}

void AppendAll(SymScalarList& used, std::initializer_list<SymScalar> values)
{
    for (const SymScalar& value : values)
        used.Append(value);
}

void StartMeasure(SymMUIBox& box)
{
    box.dx = SymScalar(0);
    box.dy = SymScalar(0);
}

// --- fractions ---

void MeasureDivide(SymMUIObject& object, int level)
{
    auto& divide = static_cast<SymMUIDivide&>(object);
    SymMUIBox& box = divide.Box();
    StartMeasure(box);
    SymMUIBox& numerator = divide.First()->Box();
    SymMUIBox& denominator = divide.Second()->Box();
    Measure(*divide.First(), level);
    Measure(*divide.Second(), level);
    CentreHorizontally(numerator, denominator, box);
    const SymColumnAligner column{System().FractionGap(level)};
    column.Align(numerator, denominator, box);
    // The bar overhangs both parts by one margin on each side.
    const SymScalar margin = System().FractionMargin(level);
    numerator.dx = numerator.dx + margin;
    denominator.dx = denominator.dx + margin;
    box.width = box.width + SymScalar(2) * margin;
    IntroduceBoxVariables(box, Names());
}

void DrawDivide(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y, SymScalarList& used)
{
    auto& divide = static_cast<SymMUIDivide&>(object);
    SymMUIBox& box = divide.Box();
    SymScalar x1, y1;
    DrawCorner(box, x, y, x1, y1);
    Draw(*divide.First(), level, x1, y1, used);
    Draw(*divide.Second(), level, x1, y1, used);
    System().DrawHorizontalLine(level, x1, x1 + box.width, y1 + box.axis);
    StoreDrawn(box, x1, y1);
    AppendAll(used, {box.width, box.axis, x1, y1});
}

// --- scripts ---

template <class ScriptAligner>
void MeasureScript(SymMUIObject& object, int level)
{
    auto& script = static_cast<SymMUISuperscript&>(object);
    SymMUIBox& box = script.Box();
    StartMeasure(box);
    Measure(*script.First(), level);
    Measure(*script.Second(), level + 1);
    SymMUIBox& base = script.First()->Box();
    SymMUIBox& raised = script.Second()->Box();
    SymRowAligner{SymScalar(0)}.Align(base, raised, box);
    // Nothing clamps the overlap: a superscript shorter than it leaves the base's offset negative.
    ScriptAligner{System().ScriptShift(level)}.Align(base, raised, box);
    IntroduceBoxVariables(box, Names());
}

void DrawScript(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y, SymScalarList& used)
{
    auto& script = static_cast<SymMUISuperscript&>(object);
    SymScalar x1, y1;
    DrawCorner(script.Box(), x, y, x1, y1);
    Draw(*script.First(), level, x1, y1, used);
    Draw(*script.Second(), level + 1, x1, y1, used);
    StoreDrawn(script.Box(), x1, y1);
}

// --- square roots ---

void MeasureSqrt(SymMUIObject& object, int level)
{
    auto& root = static_cast<SymMUISqrt&>(object);
    SymMUIBox& box = root.Box();
    StartMeasure(box);
    SymMUIObject& content = *root.Child();
    Measure(content, level);
    System().RadicalSize(level, content.Box().width, content.Box().height, root.ContentDx(), root.ContentDy(),
                         box.width, box.height);
    SetX(content, root.ContentDx());
    SetY(content, root.ContentDy());
    StartMeasure(box);
    box.axis = content.Box().axis + root.ContentDy();
    IntroduceBoxVariables(box, Names());
}

void DrawSqrt(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y, SymScalarList& used)
{
    auto& root = static_cast<SymMUISqrt&>(object);
    SymMUIBox& box = root.Box();
    SymScalar x1, y1;
    DrawCorner(box, x, y, x1, y1);
    System().DrawRadical(level, x1, y1, box.width, box.height, used);
    Draw(*root.Child(), level, x1, y1, used);
    StoreDrawn(box, x1, y1);
}

// --- the bracket family ---

SymMUIBox ZeroBox()
{
    const SymScalar zero(0);
    return SymMUIBox{zero, zero, zero, zero, zero, zero, zero};
}

void MeasureBrackets(SymMUIObject& object, int level)
{
    auto& brackets = static_cast<SymMUIParentheses&>(object);
    SymMUIBox& box = brackets.Box();
    StartMeasure(box);
    SymMUIBox scratch = ZeroBox();
    SymMUIObject& content = *brackets.Child();
    Measure(content, level);
    SymMUIBox& left = brackets.LeftBracket();
    SymMUIBox& right = brackets.RightBracket();
    // From nothing: a bracket taller than its content would otherwise keep the offset of the
    // measure before.
    left = ZeroBox();
    MeasureBracket(brackets, level, content.Box().width, content.Box().height, left.width, left.height);
    right = left;
    CentreVertically(content.Box(), left, scratch);
    CentreVertically(scratch, right, box);
    const SymRowAligner row{SymScalar(0)};
    row.Align(left, content.Box(), scratch);
    if (HasRightBracket(brackets))
        row.Align(scratch, right, box);
    else
        box = scratch;
    IntroduceBoxVariables(box, Names());
}

void DrawBrackets(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y, SymScalarList& used)
{
    auto& brackets = static_cast<SymMUIParentheses&>(object);
    SymScalar x1, y1;
    DrawCorner(brackets.Box(), x, y, x1, y1);
    const SymMUIBox& left = brackets.LeftBracket();
    DrawLeftBracket(brackets, level, x1 + left.dx, y1 + left.dy, left.width, left.height);
    Draw(*brackets.Child(), level, x1, y1, used);
    AppendAll(used, {x1, y1, left.dx, left.dy, left.width, left.height});
    if (HasRightBracket(brackets))
    {
        const SymMUIBox& right = brackets.RightBracket();
        DrawRightBracket(brackets, level, x1 + right.dx, y1 + right.dy, right.width, right.height);
        AppendAll(used, {right.dx, right.dy, right.width, right.height});
    }
    StoreDrawn(brackets.Box(), x1, y1);
}

// --- sums and integrals: limits one level up, the sign between them, the summand beside ---

void MeasureSum(SymMUIObject& object, int level)
{
    auto& sum = static_cast<SymMUISummation&>(object);
    SymMUIBox& box = sum.Box();
    StartMeasure(box);
    Measure(*sum.First(), level + 1);
    Measure(*sum.Second(), level + 1);
    Measure(*sum.Third(), level);
    SymMUIBox& upper = sum.First()->Box();
    SymMUIBox& lower = sum.Second()->Box();
    SymMUIBox& summand = sum.Third()->Box();
    SymMUIBox& sign = sum.Sign();
    sign = ZeroBox();
    // An integral sign is given the size of a summation sign, as the desktop layout gives it.
    System().SumSignSize(level, sign.width, sign.height);
    const SymColumnAligner column{SymScalar(0)};
    CentreHorizontally(upper, sign, box);
    column.Align(upper, sign, box);
    // The block's own centring is dropped: under a wider lower limit, the upper limit and the
    // sign stay at the left, where the desktop layout draws them.
    SymMUIBox block = box;
    CentreHorizontally(block, lower, box);
    column.Align(block, lower, box);
    box.axis = upper.height + sign.height / SymScalar(2);
    block = box;
    SymRowAligner{SymScalar(0)}.Align(block, summand, box);
    block = box;
    AlignBaselines(block, summand, box);
    // Chosen when the app runs: its texts may measure otherwise than they did here (a Lua
    // app's are all 0 here), and a tall summand must not stand above the formula's box.
    SymScalar top = SelectIfLess(summand.dy, upper.dy, summand.dy, upper.dy);
    IntroduceIntermediate(Names(), top);
    for (SymScalar* value : {&sign.dy, &upper.dy, &lower.dy, &summand.dy, &box.axis, &box.height})
        *value = *value - top;
    IntroduceBoxVariables(box, Names());
}

// The sign box gets no absolute position.
void PlaceSum(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y)
{
    auto& sum = static_cast<SymMUISummation&>(object);
    PlaceChildrenAt(object, x, y, {{&sum.First(), level + 1}, {&sum.Second(), level + 1}, {&sum.Third(), level}});
}

void DrawSum(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y, SymScalarList& used)
{
    auto& sum = static_cast<SymMUISummation&>(object);
    SymScalar x1, y1;
    CornerOf(sum.Box(), x, y, x1, y1);
    Draw(*sum.First(), level + 1, x1, y1, used);
    Draw(*sum.Second(), level + 1, x1, y1, used);
    const SymMUIBox& sign = sum.Sign();
    DrawSign(sum, level, sign.dx + x1, sign.dy + y1);
    Draw(*sum.Third(), level, x1, y1, used);
    StoreDrawn(sum.Box(), x1, y1);
    AppendAll(used, {sign.dx, sign.dy, x1, y1});
}

// --- kinds whose layout is not built: an empty box that draws nothing ---

void MeasureEmpty(SymMUIObject& object, int)
{
    SymMUIBox& box = object.Box();
    box = SymMUIBox{SymScalar(0), SymScalar(0), box.x, box.y, SymScalar(0), SymScalar(0), SymScalar(0)};
    IntroduceBoxVariables(box, Names());
}

void DrawNothing(SymMUIObject& object, int, const SymScalar& x, const SymScalar& y, SymScalarList&)
{
    SymScalar x1, y1;
    DrawCorner(object.Box(), x, y, x1, y1);
    StoreDrawn(object.Box(), x1, y1);
}

struct KindRow
{
    int kind;
    void (*measure)(SymMUIObject&, int);
    void (*place)(SymMUIObject&, int, const SymScalar&, const SymScalar&);
    void (*draw)(SymMUIObject&, int, const SymScalar&, const SymScalar&, SymScalarList&);
};

const KindRow kEmptyRow{MUIKind::None, MeasureEmpty, PlaceAlone, DrawNothing};

const KindRow kKindRows[] = {
    {MUIKind::String, MeasureText, PlaceAlone, DrawText},
    {MUIKind::Array, MeasureArray, PlaceArray, DrawArray},
    {MUIKind::Row, MeasureRow, PlaceRow, DrawRow},
    {MUIKind::Divide, MeasureDivide, PlaceBinary, DrawDivide},
    {MUIKind::Superscript, MeasureScript<SymSuperscriptAligner>, PlaceScript, DrawScript},
    {MUIKind::Subscript, MeasureScript<SymSubscriptAligner>, PlaceScript, DrawScript},
    {MUIKind::Sqrt, MeasureSqrt, PlaceUnary, DrawSqrt},
    {MUIKind::Parentheses, MeasureBrackets, PlaceUnary, DrawBrackets},
    {MUIKind::Abs, MeasureBrackets, PlaceUnary, DrawBrackets},
    {MUIKind::Piecewise, MeasureBrackets, PlaceUnary, DrawBrackets},
    {MUIKind::Summation, MeasureSum, PlaceSum, DrawSum},
    {MUIKind::Integration, MeasureSum, PlaceSum, DrawSum},
};

const KindRow& RowOfKind(int kind)
{
    for (const KindRow& row : kKindRows)
        if (row.kind == kind)
            return row;
    return kEmptyRow;
}
} // namespace file_SymFormulaLayout

void Measure(SymMUIObject& object, int level)
{
    file_SymFormulaLayout::RowOfKind(object.GetKind()).measure(object, level);
}

void Place(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y)
{
    file_SymFormulaLayout::RowOfKind(object.GetKind()).place(object, level, x, y);
}

void Draw(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y, SymScalarList& used)
{
    file_SymFormulaLayout::RowOfKind(object.GetKind()).draw(object, level, x, y, used);
}

void MeasureBracket(SymMUIParentheses& brackets, int level, const SymScalar& contentWidth,
                    const SymScalar& contentHeight, SymScalar& width, SymScalar& height)
{
    SymMathDisplaySystem& system = file_SymFormulaLayout::System();
    switch (brackets.GetKind())
    {
    case MUIKind::Abs:
        system.AbsBarSize(level, contentWidth, contentHeight, width, height);
        break;
    case MUIKind::Piecewise:
        system.BraceSize(level, contentWidth, contentHeight, width, height);
        break;
    default:
        system.ParenthesisSize(level, contentWidth, contentHeight, width, height);
        break;
    }
}

void DrawLeftBracket(SymMUIParentheses& brackets, int level, const SymScalar& x, const SymScalar& y,
                     const SymScalar& width, const SymScalar& height)
{
    SymMathDisplaySystem& system = file_SymFormulaLayout::System();
    switch (brackets.GetKind())
    {
    case MUIKind::Abs:
        system.DrawVerticalLine(level, x + width / SymScalar(2), y, height);
        break;
    case MUIKind::Piecewise:
        system.DrawLeftBrace(level, x, y, width, height);
        break;
    default:
        system.DrawLeftParenthesis(level, x, y, width, height);
        break;
    }
}

void DrawRightBracket(SymMUIParentheses& brackets, int level, const SymScalar& x, const SymScalar& y,
                      const SymScalar& width, const SymScalar& height)
{
    SymMathDisplaySystem& system = file_SymFormulaLayout::System();
    if (brackets.GetKind() == MUIKind::Abs)
        system.DrawVerticalLine(level, (x + width) - width / SymScalar(2), y, height);
    else
        system.DrawRightParenthesis(level, x, y, width, height);
}

bool HasRightBracket(const SymMUIParentheses& brackets)
{
    return brackets.GetKind() != MUIKind::Piecewise;
}

SymScalar SignHeight(SymMUISummation& sum, int level)
{
    SymMathDisplaySystem& system = file_SymFormulaLayout::System();
    return sum.GetKind() == MUIKind::Integration ? system.IntegralSignHeight(level) : system.SumSignHeight(level);
}

void DrawSign(SymMUISummation& sum, int level, const SymScalar& x, const SymScalar& y)
{
    SymMathDisplaySystem& system = file_SymFormulaLayout::System();
    if (sum.GetKind() == MUIKind::Integration)
        system.DrawIntegralSign(SymScalar(level), x, y);
    else
        system.DrawSumSign(SymScalar(level), x, y);
}

void IntroduceIntermediate(NameGenerator& names, SymScalar& value)
{
    RValue* node = value.Node();
    if (node == nullptr)
        return;
    if (node->IsConstant())
    {
        value = node->Evaluate();
        node = value.Node();
        if (node == nullptr)
            return;
    }
    if (node->IsNumber())
        return;
    value = SymScalar(new RVIntermediateVariable(names.Next().AsString(), value));
}

void IntroduceBoxVariables(SymMUIBox& box, NameGenerator& names)
{
    for (SymScalar* field : {&box.dx, &box.dy, &box.width, &box.height, &box.axis})
        IntroduceIntermediate(names, *field);
}

void IntroducePositionVariables(SymMUIBox& box, NameGenerator& names)
{
    IntroduceIntermediate(names, box.x);
    IntroduceIntermediate(names, box.y);
}

namespace file_SymFormulaLayout
{
SymScalar Select(const SymScalar& a, const SymScalar& b, std::int32_t relation, const SymScalar& c,
                 const SymScalar& d)
{
    auto* piecewise = new PiecewiseRValue();
    piecewise->AppendOperand(SymScalar(new PieceRValue(c, SymScalar(new InequalityRValue(a, b, relation)))));
    piecewise->AppendOperand(SymScalar(new OtherwiseRValue(d)));
    // Made after its items, so that the handle's value is the choice they make now.
    return SymScalar(piecewise);
}
} // namespace file_SymFormulaLayout

SymScalar SelectIfLess(const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& d)
{
    return file_SymFormulaLayout::Select(a, b, InequalityRValue::Less, c, d);
}

SymScalar SelectIfGreater(const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& d)
{
    return file_SymFormulaLayout::Select(a, b, InequalityRValue::Greater, c, d);
}

void SetX(SymMUIObject& object, const SymScalar& value)
{
    object.Box().dx = value;
}

void SetY(SymMUIObject& object, const SymScalar& value)
{
    object.Box().dy = value;
}

void CentreHorizontally(SymMUIBox& a, SymMUIBox& b, SymMUIBox& out)
{
    NameGenerator& names = file_SymFormulaLayout::Names();
    const SymScalar two(2);
    out.dx = SymScalar(0);
    out.width = SelectIfGreater(a.width, b.width, a.width, b.width);
    IntroduceIntermediate(names, out.width);
    b.dx = SelectIfGreater(a.width, b.width, (a.width - b.width) / two, b.dx);
    IntroduceIntermediate(names, b.dx);
    a.dx = SelectIfGreater(a.width, b.width, a.dx, (b.width - a.width) / two);
    IntroduceIntermediate(names, a.dx);
}

void CentreVertically(SymMUIBox& content, SymMUIBox& other, SymMUIBox& out)
{
    NameGenerator& names = file_SymFormulaLayout::Names();
    const SymScalar two(2);
    out.dy = SymScalar(0);
    out.height = SelectIfLess(content.height, other.height, other.height, content.height);
    IntroduceIntermediate(names, out.height);
    content.dy =
        SelectIfLess(content.height, other.height, (other.height - content.height) / two, content.dy);
    IntroduceIntermediate(names, content.dy);
    other.dy = SelectIfLess(content.height, other.height, other.dy, (content.height - other.height) / two);
    IntroduceIntermediate(names, other.dy);
    out.axis = SelectIfLess(content.height, other.height, content.axis + content.dy, content.axis);
    IntroduceIntermediate(names, out.axis);
}

void AlignBaselines(SymMUIBox& previous, SymMUIBox& next, SymMUIBox& out)
{
    out.dy = previous.dy;
    out.axis = previous.axis;
    next.dy = previous.axis - next.axis;
    const SymScalar previousBottom = BottomEdge(previous);
    const SymScalar nextBottom = BottomEdge(next);
    out.height = SelectIfGreater(previousBottom, nextBottom, previousBottom, nextBottom);
    IntroduceIntermediate(file_SymFormulaLayout::Names(), out.height);
}

SymScalar MinY(const SymKRMUIObjectList& list)
{
    SymKRMUIObjectListIterator walk(list);
    SymMUIObject* object = walk.First();
    if (object == nullptr)
        return SymScalar(0);
    SymScalar smallest = object->Box().dy;
    bool first = true;
    for (object = walk.Next(); object != nullptr; object = walk.Next(), first = false)
    {
        file_SymFormulaLayout::NameRunningValue(smallest, first);
        smallest = SelectIfLess(object->Box().dy, smallest, object->Box().dy, smallest);
    }
    return smallest;
}

void ShiftAll(const SymKRMUIObjectList& list, const SymScalar& dx, const SymScalar& dy)
{
    SymKRMUIObjectListIterator walk(list);
    for (SymMUIObject* object = walk.First(); object != nullptr; object = walk.Next())
        file_SymFormulaLayout::Shift(object->Box(), dx, dy);
}

SymScalar RowMinY(SymMUIArray& array, int row)
{
    SymScalar smallest = file_SymFormulaLayout::BoxOfCell(array, row, 0).dy;
    for (int j = 1; j < array.Columns(); ++j)
    {
        const SymScalar& dy = file_SymFormulaLayout::BoxOfCell(array, row, j).dy;
        file_SymFormulaLayout::NameRunningValue(smallest, j == 1);
        smallest = SelectIfLess(dy, smallest, dy, smallest);
    }
    IntroduceIntermediate(file_SymFormulaLayout::Names(), smallest);
    return smallest;
}

SymScalar ColumnMaxWidth(SymMUIArray& array, int column)
{
    SymScalar widest = file_SymFormulaLayout::BoxOfCell(array, 0, column).width;
    for (int i = 1; i < array.Rows(); ++i)
    {
        const SymScalar& width = file_SymFormulaLayout::BoxOfCell(array, i, column).width;
        file_SymFormulaLayout::NameRunningValue(widest, i == 1);
        widest = SelectIfGreater(width, widest, width, widest);
    }
    IntroduceIntermediate(file_SymFormulaLayout::Names(), widest);
    return widest;
}

void ShiftRow(SymMUIArray& array, int row, const SymScalar& dx, const SymScalar& dy)
{
    for (int j = 0; j < array.Columns(); ++j)
        file_SymFormulaLayout::Shift(file_SymFormulaLayout::BoxOfCell(array, row, j), dx, dy);
}

void ShiftColumn(SymMUIArray& array, int column, const SymScalar& dx, const SymScalar& dy)
{
    for (int i = 0; i < array.Rows(); ++i)
        file_SymFormulaLayout::Shift(file_SymFormulaLayout::BoxOfCell(array, i, column), dx, dy);
}

void LayoutRows(SymMUIArray& array, int level)
{
    SymMathDisplaySystem& system = file_SymFormulaLayout::System();
    SymScalar top(0);
    for (int i = 0; i < array.Rows(); ++i)
    {
        SymMUIBox scratch = file_SymFormulaLayout::BoxOfCell(array, i, 0);
        SymMUIBox acc = scratch;
        for (int j = 1; j < array.Columns(); ++j)
        {
            AlignBaselines(acc, file_SymFormulaLayout::BoxOfCell(array, i, j), scratch);
            acc = scratch;
        }
        const SymScalar m = RowMinY(array, i);
        ShiftRow(array, i, SymScalar(0), (-m) + top);
        scratch.axis = scratch.axis - m;
        scratch.height = scratch.height - m;
        top = top + (scratch.height + system.ArrayRowGap(level));
        // Named, so that the rows below read it by name instead of repeating every row above.
        IntroduceIntermediate(system.GetNameGenerator(), top);
        if (i == 0)
            array.Box().axis = scratch.axis;
    }
    array.Box().height = top - system.ArrayRowGap(level);
}

void LayoutColumns(SymMUIArray& array, int level)
{
    const SymScalar gap = file_SymFormulaLayout::System().ArrayColumnGap(level);
    SymScalar left = ColumnMaxWidth(array, 0) + gap;
    for (int j = 1; j < array.Columns(); ++j)
    {
        const SymScalar width = ColumnMaxWidth(array, j);
        ShiftColumn(array, j, left, SymScalar(0));
        left = left + (width + gap);
        IntroduceIntermediate(file_SymFormulaLayout::Names(), left);
    }
    array.Box().width = left - gap;
}
