#pragma once

// The support library the generated test programs call, declared only.

#include "Corvane.h"

const int TEST_COMPARISON_REAL_DIGITS = 6;

SymScalar CreateSymScalar(const char* text);
bool ValidateMeasurement(Corvane& engine, const SymScalar& value, const char* expected);
void FunctionHeaderMessage(const char* name);
void FunctionFooterMessage();
void ConstraintErrorMessage(const char* kind);
void MeasurementErrorMessage(const char* variable, const char* value, const char* expected);
void ResolveConstraintMessage(const graph_result& result);
