#include "output/codegen/CodeGeneratorFactory.h"

#include "output/codegen/AlgebraGenerators.h"
#include "output/codegen/CFamilyGenerators.h"
#include "output/codegen/LuaCodeGenerator.h"
#include "output/codegen/MatlabCodeGenerator.h"
#include "output/codegen/VBCodeGenerator.h"

std::unique_ptr<AbstractCodeGenerator> OutputCodeGeneratorFactory::Make(Syntax target)
{
    switch (target)
    {
    case Syntax::C:
        return std::make_unique<CCodeGenerator>();
    case Syntax::Cpp:
        return std::make_unique<CppCodeGenerator>();
    case Syntax::CSharp:
        return std::make_unique<CSharpCodeGenerator>();
    case Syntax::Java:
        return std::make_unique<JavaCodeGenerator>();
    case Syntax::JavaScript:
        return std::make_unique<JavaScriptCodeGenerator>();
    case Syntax::ActionScript:
        return std::make_unique<ActionScriptCodeGenerator>();
    case Syntax::Lua:
    {
        auto lua = std::make_unique<LuaCodeGenerator>();
        lua->SetMathLibraryPrefix(true);
        return lua;
    }
    case Syntax::VB:
        return std::make_unique<VBCodeGenerator>();
    case Syntax::VBA:
        return std::make_unique<VBACodeGenerator>();
    case Syntax::Matlab:
        return std::make_unique<MatlabCodeGenerator>();
    case Syntax::Maple:
        return std::make_unique<MapleCodeGenerator>();
    case Syntax::MuPAD:
        return std::make_unique<MupadCodeGenerator>();
    case Syntax::Derive:
        return std::make_unique<DeriveCodeGenerator>();
    case Syntax::Maxima:
        return std::make_unique<MaximaCodeGenerator>();
    case Syntax::NSpire:
        return std::make_unique<NSpireCodeGenerator>();
    case Syntax::Mathematica:
        return std::make_unique<MathematicaCodeGenerator>();
    default:
        return nullptr;
    }
}

void RegisterCodeGenerators()
{
    // A function-local static: made once, alive as long as the registration.
    static OutputCodeGeneratorFactory factory;
    RegisterCodeGeneratorFactory(&factory);
}
