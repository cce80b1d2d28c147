#pragma once

// The symbolic layout of an app formula: the three passes over the twins of the desktop layout
// (SymMUIObject.h), whose every size and position is an expression the app evaluates when it
// runs. Measure sizes a twin and sets its children's offsets (dx, dy) relative to it, Place
// writes the absolute corners (x, y), Draw asks the display system for the drawing and appends
// the scalars its drawing requests are built from to the used list, so that the writer can
// declare what they depend on before the drawing code.
//
// A pass is one table row per twin kind: texts, rows, arrays, fractions, scripts, square roots,
// the bracket family (parentheses, absolute-value bars, the piecewise brace), sums and
// integrals. A plain composite (kind 0) measures as an empty box at its corner and draws
// nothing.
//
// Every pass reads the current display system (CurrentSymMathDisplaySystem) for its metrics,
// drawing and names; a pass run without one stops the program (Unfinished).
//
// Intermediate values: every box field a Measure leaves, and every corner Place and Draw
// compute, goes through IntroduceIntermediate, so that the generated code computes each once
// under its own name (the formula's name and a counter) instead of repeating the expression.

#include "engine/core/SymScalar.h"
#include "engine/mathlayout/SymMUIObject.h"

class NameGenerator;
class SymScalarList;

// --- the passes ---
void Measure(SymMUIObject& object, int level);
void Place(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y);
void Draw(SymMUIObject& object, int level, const SymScalar& x, const SymScalar& y, SymScalarList& used);

// --- the bracket family: parentheses, absolute-value bars, the piecewise brace ---
// The bracket's size for the content's, written to width and height.
void MeasureBracket(SymMUIParentheses& brackets, int level, const SymScalar& contentWidth,
                    const SymScalar& contentHeight, SymScalar& width, SymScalar& height);
// A bar is a vertical line through the middle of its box.
void DrawLeftBracket(SymMUIParentheses& brackets, int level, const SymScalar& x, const SymScalar& y,
                     const SymScalar& width, const SymScalar& height);
void DrawRightBracket(SymMUIParentheses& brackets, int level, const SymScalar& x, const SymScalar& y,
                      const SymScalar& width, const SymScalar& height);
// A piecewise definition has its left brace only.
bool HasRightBracket(const SymMUIParentheses& brackets);

// --- sums and integrals: they differ only in their sign ---
// Two X heights, scaled for the level; the layout sizes the sign by its glyph instead.
SymScalar SignHeight(SymMUISummation& sum, int level);
// The sign's glyph with its corner at (x, y).
void DrawSign(SymMUISummation& sum, int level, const SymScalar& x, const SymScalar& y);

// --- shared operations ---
// A constant value is evaluated; a value that is not a number then becomes a new intermediate
// variable of the next name defined by it (a variable, even an intermediate one, is wrapped).
void IntroduceIntermediate(NameGenerator& names, SymScalar& value);
// dx, dy, width, height and axis, in that order.
void IntroduceBoxVariables(SymMUIBox& box, NameGenerator& names);
// x, then y.
void IntroducePositionVariables(SymMUIBox& box, NameGenerator& names);
// c when a < b (a > b), else d, chosen by the app when it runs.
SymScalar SelectIfLess(const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& d);
SymScalar SelectIfGreater(const SymScalar& a, const SymScalar& b, const SymScalar& c, const SymScalar& d);
void SetX(SymMUIObject& object, const SymScalar& value);
void SetY(SymMUIObject& object, const SymScalar& value);
// The narrower box in the middle of the wider one; out takes the wider width.
void CentreHorizontally(SymMUIBox& a, SymMUIBox& b, SymMUIBox& out);
// The lower box in the middle of the taller one; out keeps the content's axis.
void CentreVertically(SymMUIBox& content, SymMUIBox& other, SymMUIBox& out);
// next on previous's axis; out takes previous's top and axis and the lower bottom.
void AlignBaselines(SymMUIBox& previous, SymMUIBox& next, SymMUIBox& out);
// The smallest dy of the list's twins (no variable; the integer 0 for an empty list).
SymScalar MinY(const SymKRMUIObjectList& list);
void ShiftAll(const SymKRMUIObjectList& list, const SymScalar& dx, const SymScalar& dy);

// --- the array's steps ---
SymScalar RowMinY(SymMUIArray& array, int row);
SymScalar ColumnMaxWidth(SymMUIArray& array, int column);
void ShiftRow(SymMUIArray& array, int row, const SymScalar& dx, const SymScalar& dy);
void ShiftColumn(SymMUIArray& array, int column, const SymScalar& dx, const SymScalar& dy);
// Rows stacked on their baselines, a row gap apart; the array's height and its first row's axis.
void LayoutRows(SymMUIArray& array, int level);
// Columns side by side, each as wide as its widest cell, cells at its left; the array's width.
void LayoutColumns(SymMUIArray& array, int level);
