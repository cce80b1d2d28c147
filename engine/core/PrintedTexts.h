#pragma once

// The texts a code generator's printers have already written for the nodes of one expression.
//
// An expression the engine derives (equations of motion above all) is a graph that shares its
// subexpressions many times over: a few ten thousand nodes print as millions of characters.
// Printed as a tree, each shared node would be walked again wherever it occurs; instead the
// second occurrence copies the characters the first one wrote, from the text being written.
//
// The copy is only taken where printing again would write the same characters and change
// nothing else, which holds for the arithmetic, the elementary functions, the numbers and the
// variables: their text depends on the node and on the generator's spellings only, and the
// identifier table gives a spelling the same identifier once it has one. Every other node
// (sums, integrals, function applications, conditions: a generator may write a helper
// function for them) is printed again, and so is every node above it.
//
// One set lives while the outermost code printer prints one expression, and serves only the
// text that printer appends to: the printers of a power's operands append to that text too,
// while a text built apart has other offsets. A recorded node is held, so that no node made
// while printing (a power's exponent, an expansion) takes a recorded address; a node that no
// handle holds is never recorded.
// What the identifier table records while a node is printed the first time (the claim of the
// printed expression's valid names, Printer.h) is done again at the copy by the printer
// that takes it.

#include "engine/core/SymScalar.h"

#include <cstddef>
#include <string>
#include <unordered_map>

class AbstractCodeGenerator;
class RValue;

class PrintedTexts
{
public:
    struct Text
    {
        SymScalar node;
        std::size_t offset = 0;
        std::size_t length = 0;
        // An invalid spelling was written by the printer of the node itself (not by a printer
        // of a power's operand), which makes that printer claim its expression's names.
        bool invalidSpelling = false;
        // Whether the identifier table's aliases were active (they are not inside a helper).
        bool aliasesActive = true;
    };

    explicit PrintedTexts(const std::wstring& output) : output_(&output) {}
    PrintedTexts(const PrintedTexts&) = delete;
    PrintedTexts& operator=(const PrintedTexts&) = delete;

    // Whether the texts are offsets into this text.
    bool Serves(const std::wstring& text) const { return &text == output_; }
    const Text* Find(RValue* node) const
    {
        auto found = texts_.find(node);
        return found == texts_.end() ? nullptr : &found->second;
    }
    void Record(RValue& node, std::size_t offset, std::size_t length, bool invalidSpelling, bool aliasesActive);

    // Open starts the printing of a node and returns what the enclosing node has seen so far;
    // Copyable says, once the node is printed, whether its text may be copied; Close ends the
    // node (a node of no kind, cut short, is not copyable) and hands on what it has seen.
    bool Open()
    {
        const bool outer = copyable_;
        copyable_ = true;
        return outer;
    }
    bool Copyable(int typeCode) const { return copyable_ && CopyableKind(typeCode); }
    void Close(bool outer, int typeCode) { copyable_ = outer && Copyable(typeCode); }
    // Takes over what was seen by the texts of an expression printed apart (into a text of its
    // own) while a node of these was printing.
    void Absorb(const PrintedTexts& inner) { copyable_ = copyable_ && inner.copyable_; }

private:
    // The kinds whose text depends on the node alone.
    static bool CopyableKind(int typeCode);

    const std::wstring* output_;
    std::unordered_map<RValue*, Text> texts_;
    bool copyable_ = true;
};

// Texts the code printers of a generator share while it lives, over the one text a writer
// appends several expressions to (the assignments of a function): an expression then copies
// what the ones before it wrote of their shared subexpressions. Only appending may change the
// text meanwhile.
class SharedPrintedTexts
{
public:
    SharedPrintedTexts(AbstractCodeGenerator& generator, const std::wstring& output);
    ~SharedPrintedTexts();
    SharedPrintedTexts(const SharedPrintedTexts&) = delete;
    SharedPrintedTexts& operator=(const SharedPrintedTexts&) = delete;

private:
    AbstractCodeGenerator& generator_;
    PrintedTexts* outer_;
    PrintedTexts texts_;
};
