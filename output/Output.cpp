#include "output/Output.h"

#include "output/apps/layout/AppletMathLayout.h"
#include "output/apps/model/ktAppletGeneratorVisitor.h"
#include "output/apps/writers/AppletProgramWriters.h"
#include "output/codegen/CodeGeneratorFactory.h"

void StartOutput()
{
    RegisterCodeGenerators();
    RegisterAppletProgramWriters();
    RegisterAppGenerationDriver();
    RegisterAppletMathLayout();
}
