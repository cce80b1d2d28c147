#pragma once

// The user's functions of one argument, as the function applications hold them: a body over
// a parameter, a named (generic) function with a replaceable definition, and the derivative
// of another function. The interpolating kind needs the numeric layer and is made there
// (engine/numeric/InterpolateFunction.h), registered at start-up, so that the object-graph
// reader can make it from its kind code.
//
// Function objects are shared through SymFunction handles; a function's own expressions are
// shared like any expression. No operation here reports errors: a function that lacks what
// it needs answers indeterminate values and empty texts.

#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "engine/core/KRSerialize.h"
#include "engine/core/Order.h"
#include "engine/core/RefCount.h"
#include "engine/core/SymScalar.h"
#include "engine/core/ValueQuad.h"

#include <cstdint>
#include <string>

class SymFunction;
class SymFunctionLookupMap;
class SymScalarList;

// The kind codes, returned by Kind and written into the object-graph form. 2 is not used.
namespace FunctionKind
{
enum : int
{
    Base = 0,
    Body = 1,
    Generic = 3,
    Derivative = 4,
    Interpolate = 5,
};
} // namespace FunctionKind

// The common base. The share count starts at 0; the last SymFunction to let go deletes the
// object.
class SymBaseFunction : public RefCounted<SymBaseFunction, std::int32_t>
{
public:
    SymBaseFunction() = default;
    SymBaseFunction(const SymBaseFunction&) = delete;
    SymBaseFunction& operator=(const SymBaseFunction&) = delete;
    virtual ~SymBaseFunction() = default;

    // Makes the function's expression trees unshared.
    virtual void MakeUnique() = 0;
    // A new object of the same kind with the same content.
    virtual SymBaseFunction* Clone() const = 0;
    // The kind's fields, after the kind code (SymFunction writes and reads that).
    virtual void Read(KRReadFile& file);
    virtual void Write(KRWriteFile& file);
    // Resets the serialisation numbers of the function's expressions before a writing pass.
    virtual void ZeroIndexes();
    virtual int Kind() const;

    // The function's symbolic value at the argument.
    virtual SymScalar ApplySymbolic(const SymScalar& argument) = 0;
    virtual KRReal ApplyNumeric(const KRReal& argument) = 0;
    virtual SymFunction Derivative() = 0;

    // The base has an empty name.
    virtual KRName Name() const;
    // The name in generated program code: the name's text in the base.
    virtual std::wstring CodeName() const;
    // The text of the function's data (empty in the base).
    virtual std::wstring DataText() const;
    // Three-way: the base orders by kind code.
    virtual Order Compare(SymBaseFunction& other);
    // The function that gives this function's values: itself in the base.
    virtual SymFunction Definition();
    // How often the function has been (re)defined.
    virtual int DefinitionCount();
    // Installs a definition; 1 when it did (only a generic function does), else 0. A
    // definition that reaches the function itself (FunctionReaches) is refused with 0.
    virtual int Define(const SymFunction& definition);
    // The function an application should hold once the map has consolidated it: itself in
    // the base.
    virtual SymFunction Consolidate(SymFunctionLookupMap& map);
    virtual std::wstring DefinitionText();
    // Content MathML of the function: "<" name "/>" in the base.
    virtual std::wstring ToMathMLContent(int precision);
    virtual std::wstring MapleName() const;
    // The name's text; no kind changes it.
    std::wstring PlainName() const { return Name().AsString(); }
    // The Maxima text of an application to the argument: name "(" argument ")".
    virtual std::wstring MaximaText(const SymScalar& argument, int precision);
};

// A shared handle on a function object (may hold none). Copying shares the object.
class SymFunction
{
public:
    SymFunction() = default;
    explicit SymFunction(SymBaseFunction* function) : function_(function) {}

    SymBaseFunction* Get() const { return function_.Get(); }
    SymBaseFunction* operator->() const { return function_.Get(); }
    explicit operator bool() const { return static_cast<bool>(function_); }
    friend bool operator==(const SymFunction& a, const SymFunction& b) { return a.function_ == b.function_; }

    // The object's content markup; empty without an object.
    std::wstring ToMathMLContent(int precision) const;
    // The kind code (int32), then the object's fields; kind 0 and nothing else without one.
    void Write(KRWriteFile& file) const;
    // An int32 kind code; 0 (what an empty handle writes) empties the handle and reads
    // nothing more. For a kind this program makes, a new empty object of that kind
    // replaces the held one; then the held object reads its fields. A kind it does not make
    // leaves the held object to read them. False when there is nothing to read them into:
    // the fields of an unknown kind cannot be skipped, so the reader is failed with a
    // message rather than left reading the rest of the buffer out of step.
    bool Read(KRReadFile& file);

private:
    RefCountHandle<SymBaseFunction> function_;
};

// An anonymous function: the body with the parameter variable replaced by the argument.
class SymFunctionBody : public SymBaseFunction
{
public:
    // Empty body and parameter, for the reader.
    SymFunctionBody() = default;
    SymFunctionBody(const SymScalar& body, const SymScalar& parameter) : body_(body), parameter_(parameter) {}

    const SymScalar& Body() const { return body_; }
    const SymScalar& Parameter() const { return parameter_; }

    void MakeUnique() override;
    SymBaseFunction* Clone() const override;
    void Read(KRReadFile& file) override;
    void Write(KRWriteFile& file) override;
    void ZeroIndexes() override;
    int Kind() const override { return FunctionKind::Body; }
    SymScalar ApplySymbolic(const SymScalar& argument) override;
    KRReal ApplyNumeric(const KRReal& argument) override;
    // The body's derivative in the parameter, evaluated, over the same parameter.
    SymFunction Derivative() override;
    // The bodies canonically; the parameters are not compared.
    Order Compare(SymBaseFunction& other) override;
    // The body's engine text with 15 significant digits.
    std::wstring DefinitionText() override;

private:
    SymScalar body_;
    SymScalar parameter_;
};

// A named function. Its values come from its definition, the user's or a generated
// placeholder shape (FunctionLookup.h), so that a function nobody defined can still be drawn.
class SymGenericFunction : public SymBaseFunction
{
public:
    // Empty name, no definition, not defined, for the reader.
    SymGenericFunction();
    SymGenericFunction(const KRName& name, const SymFunction& definition, int defined);
    // A function known only by its value at the start (the unknown functions of equations of
    // motion): defined as the constant of a parameter "X", not marked defined.
    SymGenericFunction(const KRName& name, const KRReal& initial);

    bool IsDefined() const { return defined_; }
    const ValueQuad& Window() const { return window_; }
    void SetWindow(const ValueQuad& window) { window_ = window; }

    // The window every generic function starts with: kind 0, argument [-6, 6], values [0, 5].
    static ValueQuad DefaultWindow();

    void MakeUnique() override;
    // Same name, definition handle and defined flag; window and count back to their start.
    SymBaseFunction* Clone() const override;
    void Read(KRReadFile& file) override;
    void Write(KRWriteFile& file) override;
    void ZeroIndexes() override;
    int Kind() const override { return FunctionKind::Generic; }
    // Stays an application of this function.
    SymScalar ApplySymbolic(const SymScalar& argument) override;
    KRReal ApplyNumeric(const KRReal& argument) override;
    SymFunction Derivative() override;
    KRName Name() const override { return name_; }
    Order Compare(SymBaseFunction& other) override;
    SymFunction Definition() override { return definition_; }
    int DefinitionCount() override { return definitionCount_; }
    int Define(const SymFunction& definition) override;
    // The registered function of this name; this one, registered, when there is none.
    SymFunction Consolidate(SymFunctionLookupMap& map) override;
    std::wstring DefinitionText() override { return PlainName(); }
    std::wstring ToMathMLContent(int precision) override;
    static const wchar_t* MathMLTag() { return L"fn"; }

private:
    KRName name_;
    SymFunction definition_;
    bool defined_ = false;
    int definitionCount_ = 0;
    // Not written: a function read back has the default window.
    ValueQuad window_;
    // Set while the definition's numbers are being reset.
    bool zeroing_ = false;
};

// The derivative of another function, written with a prime. It keeps the derivative of the
// differentiated function's current definition and rebuilds it whenever that function's
// definition count moves, so f' follows every redefinition of f (and f'' follows f' alike).
class SymDerivativeFunction : public SymBaseFunction
{
public:
    // No functions, count 0, for the reader.
    SymDerivativeFunction() = default;
    explicit SymDerivativeFunction(const SymFunction& differentiated);

    // The function this is the derivative of (a copy of the handle).
    SymFunction Differentiated() const { return differentiated_; }

    void MakeUnique() override;
    SymBaseFunction* Clone() const override;
    // The differentiated function, then the cache is rebuilt from it.
    void Read(KRReadFile& file) override;
    void Write(KRWriteFile& file) override;
    void ZeroIndexes() override;
    int Kind() const override { return FunctionKind::Derivative; }
    // Stays an application of this function, unevaluated.
    SymScalar ApplySymbolic(const SymScalar& argument) override;
    KRReal ApplyNumeric(const KRReal& argument) override;
    // The derivative of this derivative.
    SymFunction Derivative() override;
    // The differentiated function's name text with "'" appended.
    KRName Name() const override;
    // "D_" + the differentiated function's code name.
    std::wstring CodeName() const override;
    Order Compare(SymBaseFunction& other) override;
    // The cached derivative, rebuilt first when the differentiated function was redefined.
    SymFunction Definition() override;
    int DefinitionCount() override { return cachedCount_; }
    SymFunction Consolidate(SymFunctionLookupMap& map) override;
    std::wstring ToMathMLContent(int precision) override;
    // "D(" + the differentiated function's Maple name + ")".
    std::wstring MapleName() const override;
    // "'diff(" + the differentiated function's text of the application + "," + argument + ")".
    std::wstring MaximaText(const SymScalar& argument, int precision) override;
    static const wchar_t* MathMLTag() { return L"diff"; }

private:
    // The derivative of the differentiated function's definition, and its count.
    void FillCache(const SymFunction& definition);

    SymFunction differentiated_;
    SymFunction cachedDerivative_;
    int cachedCount_ = 0;
};

// Whether `target` is `from` or is met on the way through what `from` is defined by: the
// functions its body applies, a named function's definition, a derivative's differentiated
// function, and so on through theirs. A named function of the target's name counts as the
// target.
bool FunctionReaches(const SymFunction& from, const SymBaseFunction* target);

// Makes the interpolating functions, which stand in the numeric layer; registered at
// start-up (StartEngine).
class InterpolatingFunctionMaker
{
public:
    virtual ~InterpolatingFunctionMaker() = default;
    // An empty one for the reader to fill.
    virtual SymBaseFunction* MakeEmpty() = 0;
    // One through the points x0, y0, x1, y1, ... of the list's cached values.
    virtual SymBaseFunction* Make(const SymScalarList& data) = 0;
};

// Registers the process-wide maker (null unregisters); the caller keeps it alive.
void RegisterInterpolatingFunctionMaker(InterpolatingFunctionMaker* maker);
InterpolatingFunctionMaker* GetInterpolatingFunctionMaker();
