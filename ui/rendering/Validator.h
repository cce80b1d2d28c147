#pragma once

// The checks of a typed value before an in-place edit or a panel entry applies it. Each
// validator tests one property of the parsed expression; a ValidatorManager runs a list of
// them in the order the caller appended them and stops at the first failure.
//
// Answers are ints throughout: 0 accepts; 1 rejects (OK pressed in the error box, or a silent
// failure); 2 rejects and the user pressed Cancel. A failure shown to the user goes through
// the document's message seam (ktUserNotifier) as an "Input Error" box with OK and Cancel;
// with no notifier registered the box answers Cancel, so an interactive check never mistakes
// a missing notifier for the user's OK.
//
// Only numeric constants are measured: a value holding a variable passes every numeric test,
// since its number is known only once the figure is solved. Non-finite constants ("1e400"
// once evaluated, an infinity) are refused by the numeric tests, since one such value spreads
// through every computed coordinate of the figure.
//
// The texts come from users and the clipboard. The tests read only the root node, or walk the
// expression once (the sign and constant tests, the output-name search); the numbers in the
// messages are formatted without the process locale. Validators are plain objects built on
// the caller's stack for one check. Main thread only.

#include "engine/core/SymExpression.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class ktDoc;
class ktItem;

class Validator
{
public:
    virtual ~Validator() = default;

    // Tests the expression and keeps the verdict for ShowError.
    virtual bool IsValid(const SymExpression& expression) = 0;
    // The translated text that tells the user why the last test failed.
    virtual wxString GetMessage() const = 0;
    // 0 while the last test passed; otherwise shows the message and answers 1 for OK, 2 for
    // anything else.
    int ShowError() const;
    // IsValid, then ShowError on a failure; 0 when valid.
    int Check(const SymExpression& expression);

    bool LastVerdict() const { return valid; }

protected:
    bool valid = false;

private:
    // Marks a validator whose test threw as failed, so that its box can be shown.
    friend class ValidatorManager;
};

class IsScalarValidator : public Validator
{
public:
    bool IsValid(const SymExpression& expression) override;
    wxString GetMessage() const override;
};

// A vector or a point.
class IsVectorValidator : public Validator
{
public:
    bool IsValid(const SymExpression& expression) override;
    wxString GetMessage() const override;
};

// The vector test, told as a coordinate pair.
class IsCoordinateValidator : public IsVectorValidator
{
public:
    wxString GetMessage() const override;
};

class IsNotEquality : public Validator
{
public:
    bool IsValid(const SymExpression& expression) override;
    wxString GetMessage() const override;
};

// Refuses a numeric constant that is not a finite number.
class IsANumberValidator : public Validator
{
public:
    bool IsValid(const SymExpression& expression) override;
    wxString GetMessage() const override;
};

// Refuses only what is known to be negative: zero and values of unknown sign pass.
class IsPositiveValidator : public Validator
{
public:
    bool IsValid(const SymExpression& expression) override;
    wxString GetMessage() const override;
};

// A bare variable, or an integer in [minimum, maximum]; everything else fails.
class IsPositiveIntegerValidator : public Validator
{
public:
    IsPositiveIntegerValidator(std::int32_t minimum, std::int32_t maximum) : minimum(minimum), maximum(maximum) {}
    bool IsValid(const SymExpression& expression) override;
    wxString GetMessage() const override;

private:
    std::int32_t minimum;
    std::int32_t maximum;
};

// A numeric constant must be 0 or of a magnitude from 1e-6 to 1e7: the figure cannot be
// drawn or solved reliably outside that range. The flags say which bound failed; they are
// never cleared, as the object serves one check.
class ScaleValidator : public Validator
{
public:
    static constexpr double kSmallest = 1e-6;
    static constexpr double kLargest = 1e7;

    bool IsValid(const SymExpression& expression) override;
    wxString GetMessage() const override;

protected:
    // The value of the root when it is a numeric constant (false otherwise); a constant that
    // is no finite number sets notFinite and gives false as well.
    bool ConstantValue(const SymExpression& expression, double& value);

    bool tooSmall = false;
    bool tooLarge = false;
    bool notFinite = false;
};

// A numeric constant must lie in [1e-6, 1e7]: zero and negative numbers fail.
class PositiveScaleValidator : public ScaleValidator
{
public:
    bool IsValid(const SymExpression& expression) override;
    wxString GetMessage() const override;
};

// A constraint's value may not use the output name of a measurement or expression: the
// constraint would then fix a quantity by the figure's own result.
class ConstraintContentsValidator : public Validator
{
public:
    explicit ConstraintContentsValidator(ktDoc& document) : document_(document) {}
    bool IsValid(const SymExpression& expression) override;
    wxString GetMessage() const override;

private:
    ktDoc& document_;
};

// The equation typed into an equation constraint must be an implicit equation of the kind of
// figure the constraint hangs on (circle, line or conic), as the engine reads it. A constraint
// that is gone, or of another class, fails.
class IsLineEQValidator : public Validator
{
public:
    IsLineEQValidator(ktDoc& document, std::weak_ptr<ktItem> constraint)
        : document_(document), constraint_(std::move(constraint))
    {
    }
    bool IsValid(const SymExpression& expression) override;
    wxString GetMessage() const override;

private:
    wxString message;
    ktDoc& document_;
    std::weak_ptr<ktItem> constraint_;
};

class ValidatorManager
{
public:
    // The expression is copied; the list starts empty.
    explicit ValidatorManager(const SymExpression& expression) : expression_(expression) {}
    virtual ~ValidatorManager() = default;
    ValidatorManager(const ValidatorManager&) = delete;
    ValidatorManager& operator=(const ValidatorManager&) = delete;

    // Not owned: the validator lives on the caller's stack until IsInvalid has run.
    void Add(Validator& validator) { validators_.push_back(&validator); }

    // Runs the list in order and answers the first non-zero answer, 0 when all pass (and for
    // an empty list). Interactive, a failure shows its box and answers 1 or 2; silent, a
    // failure answers 1 and shows nothing. Never throws: an expression too large or too deep
    // for a test is refused, with its box when interactive.
    virtual int IsInvalid(bool interactive);

private:
    std::vector<Validator*> validators_;
    SymExpression expression_;
};
