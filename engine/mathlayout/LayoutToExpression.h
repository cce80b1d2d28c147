#pragma once

// Turning a formula layout back into an expression: the layout's linear text, tidied by
// NormaliseLinearText when asked, goes to the algebra parser (KRMUIObject::ParseExpression).
//
// The tidying makes a text that was typed or pasted piecewise acceptable to the parser: the
// parentheses are balanced, redundant outer ones dropped, a single top-level comma becomes a
// pair "(a,b)", and the whole is wrapped in one pair of parentheses. Each step takes the text
// in and gives it back changed.

#include <string>

class SymExpression;

// With n = the number of "(" less the number of ")": n > 0 appends n times ")", n < 0 puts
// -n times "(" in front.
void BalanceParentheses(std::wstring& text);

// Removes k = min(leading "(", trailing ")") from both ends, with the white space before,
// between and after them, unless nothing would remain. Whether the two ends belong together
// plays no part ("(a)+(b)" becomes "a)+(b"); WrapInParentheses restores such a text.
void StripOuterParentheses(std::wstring& text);

// Unless the first character that is not white space is "(" and the last one is ")", the
// text becomes "(" + text + ")". An empty text becomes "()"; a text of white space only
// stays as it is.
void WrapInParentheses(std::wstring& text);

// BalanceParentheses, StripOuterParentheses, then a text with exactly one comma outside all
// parentheses becomes "(" + first part + "," + second part + ")" with each part balanced on
// its own, and last WrapInParentheses.
void NormaliseLinearText(std::wstring& text);

// True when the expression is a scalar whose node is the error leaf (RVError), as a failed
// parse answers.
bool IsErrorLeaf(const SymExpression& expression);
