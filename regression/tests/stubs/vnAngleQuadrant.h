#pragma once

// The angle quadrant the generated test programs pass to angle constraints, declared only.

#include "Corvane.h"

class vnAngleQuadrant
{
public:
    void SetIndex(int index);
    void GetLineSides(KRGLine* line1, KRGLine* line2, int& side1, int& side2);
};
