#pragma once

#include "engine/algebra/PrintOptions.h"
#include "engine/core/RefCount.h"

#include <cstddef>
#include <string>

class KRBufObject;
class KRReadFile;
class KRWriteFile;
class SymExpression;
class SymScalar;

// Expression kinds; also the holder record's kind in the object-graph form.
namespace SymKind {
enum : int { Empty = 0, Scalar = 1, Vector = 2, Point = 5 };
}

// Common base of the values an expression can have: a scalar, a vector or a point.
class SymExpressionObject
{
public:
    virtual ~SymExpressionObject() = default;

    virtual int Kind() const = 0;
    virtual std::wstring AsString(int numberFormat) = 0;
    virtual std::wstring AsMathMLContent(const MathMLOptions* options) = 0;
    // The base returns the text unchanged.
    virtual std::wstring AsMathMLContentList(const std::wstring& text, const MathMLOptions* options);

    virtual std::wstring AsMathematica() = 0;
    virtual std::wstring AsMaple() = 0;
    virtual std::wstring AsMuPAD() = 0;
    virtual std::wstring AsDerive() = 0;
    virtual std::wstring AsMaxima() = 0;
    virtual std::wstring AsNSpire() = 0;
    virtual std::wstring AsC(const std::wstring& functionName) = 0;
    virtual std::wstring AsC() = 0;
    virtual std::wstring AsJava(const std::wstring& functionName) = 0;
    virtual std::wstring AsJava() = 0;
    virtual std::wstring AsCSharp(const std::wstring& functionName) = 0;
    virtual std::wstring AsLua(const std::wstring& functionName) = 0;
    virtual std::wstring AsVB(const std::wstring& functionName, int vba) = 0;
    virtual std::wstring AsJavaScript(const std::wstring& functionName) = 0;
    virtual std::wstring AsActionScript(const std::wstring& functionName) = 0;
    virtual std::wstring AsMatlab(const std::wstring& functionName) = 0;

    virtual SymExpression EvaluateAsExpression() = 0;
    virtual SymExpression NumericValueAsExpression() = 0;

    // The base gives the integer 0.
    virtual SymScalar AsScalar();

    virtual SymExpressionObject* Clone() const = 0;
    virtual void MakeUnique() = 0;

    virtual void Read(KRReadFile& file) = 0;
    virtual void Write(KRWriteFile& file) = 0;
    // Resets the sequence numbers of everything reachable, before a serialisation pass.
    virtual void ZeroIndexes() {}
};

// Owning holder of one expression object; copies clone it, two holders never share one.
class SymExpression
{
public:
    SymExpression() = default;
    explicit SymExpression(const SymExpressionObject& object);
    SymExpression(const SymExpression& other);
    SymExpression& operator=(const SymExpression& other);
    virtual ~SymExpression();

    void Clear();
    bool IsEmpty() const { return object_ == nullptr; }
    SymExpressionObject* Object() const { return object_; }
    // Takes ownership of a heap object (the held one is deleted first).
    void Adopt(SymExpressionObject* object);

    std::wstring AsString(int numberFormat) const;

    // The object-graph form of this holder.
    RefCountHandle<KRBufObject> WriteToBuffer() const;
    // Replaces the held object by the one read from the buffer. Buffers come from the
    // clipboard and old documents: on malformed bytes the holder is left empty, false
    // is returned and `error` says why.
    bool ReadFromBuffer(const void* buffer, std::size_t length, std::wstring* error = nullptr);
    // The holder record: the kind, then the object's record (nothing for an empty holder).
    // The object's sequence numbers are reset first, so every pass numbers alike.
    void Write(KRWriteFile& file) const;
    // Empties the holder and reads a holder record into it. A kind other than a scalar,
    // vector or point leaves it empty. Vectors and points are refused (the reader fails)
    // until their classes exist. On a failed reader the caller must Clear: a scalar may
    // hold what was read before the failure.
    void Read(KRReadFile& file);

private:
    SymExpressionObject* object_ = nullptr;
};
