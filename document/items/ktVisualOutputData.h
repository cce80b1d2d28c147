#pragma once

// What a plot box and a table box show: their output data, held by a shared handle that the
// box and whoever filled it (the plot and table dialogs, the document reader) share. The
// records are plain; the plots and tables that compute from them add their own fields.

#include "document/display/ktPlotProperties.h"

class ktVisualOutputData
{
public:
    virtual ~ktVisualOutputData() = default;
};

class ktPlotData : public ktVisualOutputData
{
};

class ktTableData : public ktVisualOutputData
{
public:
    ktTableProperties properties;
};
