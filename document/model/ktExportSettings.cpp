#include "document/model/ktExportSettings.h"

#include "engine/core/Utf16Order.h"

bool ktExportNameLess::operator()(const wxString& a, const wxString& b) const
{
    return CompareUtf16(a.ToStdWstring(), b.ToStdWstring()) < 0;
}

ktExportSettings::~ktExportSettings() = default;

ktExportSettings& ktExportSettings::operator=(const ktExportSettings& other)
{
    if (this == &other)
        return *this;
    outputs = other.outputs;
    inputs = other.inputs;
    name = other.name;
    outputFile = other.outputFile;
    return *this;
}

void ktExportSettings::SetOutputSettings(const ktExportVariableSettings& settings)
{
    outputs[settings.name] = settings;
}

void ktExportSettings::SetInputSettings(const ktExportVariableSettings& settings)
{
    inputs[settings.name] = settings;
}

void ktExportSettings::ClearVariableSettings()
{
    outputs.clear();
    inputs.clear();
}

bool ktExportSettings::FindOutputSettings(const wxString& outputName, ktExportVariableSettings& settings) const
{
    const auto found = outputs.find(outputName);
    if (found == outputs.end())
        return false;
    settings = found->second;
    return true;
}
