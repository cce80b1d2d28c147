#include "document/evaluation/ktResultGenerator.h"

#include "document/evaluation/ktEvaluationDefaults.h"
#include "engine/core/RefineFlags.h"

#include <algorithm>
#include <limits>

ktResultGenerator::ktResultGenerator(const std::shared_ptr<Manager>& manager,
                                     const std::shared_ptr<ktBackgroundEvaluate::Handler>& handler,
                                     const ktResultSettings& settings)
    : manager_(manager), settings_(settings)
{
    job_.SetHandler(handler);
    if (manager_)
        manager_->MakeName(name_, settings.name, settings.keepName);
}

ktResultGenerator::~ktResultGenerator()
{
    if (manager_ && !name_.AsString().empty())
        manager_->ReleaseName(name_);
}

bool ktResultGenerator::SetName(const KRName& name)
{
    if (!manager_ || name.AsString().empty() || !manager_->IsNameFree(name))
        return false;
    if (!name_.AsString().empty())
        manager_->ReleaseName(name_);
    name_ = name;
    return true;
}

int ktResultGenerator::GetMaxWeight() const
{
    return manager_ ? manager_->MaxWeight() : std::numeric_limits<std::int32_t>::max();
}

void ktResultGenerator::GetSettings(ktResultSettings& settings, bool checkSize)
{
    settings = settings_;
    settings.tooBig = checkSize && GetMaxWeight() < job_.GetResult().currentValue.GetWeight();
}

void ktResultGenerator::GetDisplayResult(ktResult& result, bool checkSize)
{
    result = job_.GetResult();
    result.name = name_;
    GetSettings(result.settings, checkSize);
    result.currentValue.SetMode(job_.GetAngleMode());
}

ktEvaluationParameters ktResultGenerator::MakeParameters(const ktResultSettings& settings, bool approximate, int c)
{
    // The complexity comes from the user's settings: kept where 35c still fits.
    c = std::clamp(c, 0, std::numeric_limits<std::int32_t>::max() / 35);
    ktEvaluationParameters parameters;
    if (settings.substitute)
    {
        parameters.complexity = 5 * c;
        parameters.complexityLimit = 35 * c;
        parameters.flags = RefineFlag::SubstituteAll;
    }
    else
    {
        parameters.complexity = c;
        parameters.complexityLimit = 3 * c;
    }
    if (settings.assumptions)
        parameters.flags |= RefineFlag::UnderAssumptions;
    if (approximate)
    {
        if (settings.approximation)
            parameters.flags |= RefineFlag::Approximate;
        parameters.approximationOrder = settings.approximationOrder;
    }
    return parameters;
}

void ktResultGenerator::Start(const ktValue& value, bool approximate)
{
    job_.Start(value, MakeParameters(settings_, approximate, GetDefaultIntermediateComplexity()));
}

void ktResultGenerator::StartIfChanged(const ktValue& value, bool approximate)
{
    const ktEvaluationParameters parameters = MakeParameters(settings_, approximate, GetDefaultIntermediateComplexity());
    if (!job_.IsStartedOn(value, parameters))
        job_.Start(value, parameters);
}

void ktResultGenerator::SetResult(const ktValue& value)
{
    job_.SetResult(value);
}
