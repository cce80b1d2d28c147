#include "output/Output.h"

#include "output/codegen/CodeGeneratorFactory.h"

void StartOutput()
{
    RegisterCodeGenerators();
}
