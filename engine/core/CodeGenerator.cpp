#include "engine/core/CodeGenerator.h"

#include "engine/core/Unfinished.h"

std::unique_ptr<CodeGenerator> MakeCodeGenerator(Syntax target)
{
    CodeGeneratorFactory* factory = GetCodeGeneratorFactory();
    if (!factory)
        Unfinished("the code generators (no code generator factory registered)");
    std::unique_ptr<CodeGenerator> generator = factory->Make(target);
    if (!generator)
        Unfinished("a code generator for this target");
    return generator;
}
