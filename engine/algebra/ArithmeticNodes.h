#pragma once

// Registers the maker through which the kernel's arithmetic builders (engine/core/Builders.h)
// make sum, product and power nodes.
void RegisterArithmeticNodes();
