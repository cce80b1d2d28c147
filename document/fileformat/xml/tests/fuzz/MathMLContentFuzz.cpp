// Fuzz target: content MathML through its text entry, with and without evaluation.

#include "FuzzInput.h"
#include "engine/core/AlgebraCancel.h"
#include "engine/core/KRSerialize.h"
#include "engine/mathlayout/MathMLEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartForFuzzing();
    std::wstring text = WideFromUTF8(data, size);
    SymExpression target;
    if (ParseMathMLExpression(target, text, false) && !target.IsEmpty())
    {
        target.AsString(15);
        RefCountHandle<KRBufObject> ignored;
        try
        {
            ignored = target.WriteToBuffer();
        }
        catch (const AlgebraException&)
        {
        }
    }
    ParseMathMLExpression(target, text, true);
    return 0;
}
