#pragma once

// The factory the output layer registers with the expression kernel (StartOutput): one
// generator per target it has built, null for the others, which the kernel reports as
// unfinished rather than print a made-up program.

#include "engine/core/CodeGenerator.h"

class OutputCodeGeneratorFactory : public CodeGeneratorFactory
{
public:
    std::unique_ptr<AbstractCodeGenerator> Make(Syntax target) override;
};

// Registers the layer's one factory with the kernel (StartOutput calls it).
void RegisterCodeGenerators();
