// Fuzz target: presentation MathML through its text entry; the layout is written back out.

#include "FuzzInput.h"
#include "engine/mathlayout/MathMLEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StartForFuzzing();
    KRMUIObject target;
    if (ParseMathMLPresentation(target, WideFromUTF8(data, size)) && target)
    {
        target->ToLinearText();
        target->ToMathML();
        target->ToTeX();
    }
    return 0;
}
