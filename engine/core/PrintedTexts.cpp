#include "engine/core/PrintedTexts.h"

#include "engine/core/CodeGenerator.h"
#include "engine/core/RValue.h"
#include "engine/core/TypeCodes.h"

void PrintedTexts::Record(RValue& node, std::size_t offset, std::size_t length, bool invalidSpelling,
                          bool aliasesActive)
{
    // A node no handle holds (one on the stack) would be freed by the handle let go here.
    if (node.GetRefCount() == 0)
        return;
    texts_.try_emplace(&node, Text{node.Self(), offset, length, invalidSpelling, aliasesActive});
}

bool PrintedTexts::CopyableKind(int typeCode)
{
    switch (typeCode)
    {
    case RVType::Integer:
    case RVType::Rational:
    case RVType::Real:
    case RVType::Pi:
    case RVType::Variable:
    case RVType::IntermediateVariable:
    case RVType::Sum:
    case RVType::Product:
    case RVType::Difference:
    case RVType::Power:
    case RVType::Divide:
    case RVType::BinarySum:
    case RVType::BinaryProduct:
    case RVType::UMinus:
    case RVType::Log:
    case RVType::Exp:
    case RVType::Sin:
    case RVType::Cos:
    case RVType::Tan:
    case RVType::Sinh:
    case RVType::Cosh:
    case RVType::Tanh:
    case RVType::ASin:
    case RVType::ACos:
    case RVType::ATan:
    case RVType::ASinh:
    case RVType::ACosh:
    case RVType::ATanh:
    case RVType::Fabs:
    case RVType::Sqrt:
        return true;
    default:
        return false;
    }
}

SharedPrintedTexts::SharedPrintedTexts(AbstractCodeGenerator& generator, const std::wstring& output)
    : generator_(generator), outer_(generator.printedTexts), texts_(output)
{
    generator_.printedTexts = &texts_;
}

SharedPrintedTexts::~SharedPrintedTexts()
{
    generator_.printedTexts = outer_;
}
