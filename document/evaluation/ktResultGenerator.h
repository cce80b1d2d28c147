#pragma once

// A measurement's result generator: its background job, its result name (taken from and
// given back to the document's name manager) and its result settings, from which the
// refinement parameters are made. Main thread only.

#include "document/evaluation/ktBackgroundEvaluate.h"

#include <memory>

class ktResultGenerator
{
public:
    // Implemented by the document: result names and the weight limit of drawn results.
    class Manager
    {
    public:
        virtual ~Manager() = default;
        // A name made from the requested one; the requested one itself when keep is set and
        // it is acceptable.
        virtual void MakeName(KRName& name, const KRName& requested, bool keep) = 0;
        virtual bool IsNameFree(const KRName& name) = 0;
        virtual void ReleaseName(const KRName& name) = 0;
        // The largest weight a result may have and still be drawn in the figure.
        virtual int MaxWeight() = 0;
    };

    ktResultGenerator(const std::shared_ptr<Manager>& manager,
                      const std::shared_ptr<ktBackgroundEvaluate::Handler>& handler, const ktResultSettings& settings);
    ktResultGenerator(const ktResultGenerator&) = delete;
    ktResultGenerator& operator=(const ktResultGenerator&) = delete;
    ~ktResultGenerator();

    // False, changing nothing, without a manager, for an empty name or a name not free.
    bool SetName(const KRName& name);
    KRName GetName() const { return name_; }
    // The manager's limit; INT32_MAX without one.
    int GetMaxWeight() const;
    // A copy of the settings, too big exactly when checkSize is set and the current value
    // weighs more than the limit.
    void GetSettings(ktResultSettings& settings, bool checkSize);
    // The result name stays: the settings' name is only the base a new name is made from.
    void SetSettings(const ktResultSettings& settings) { settings_ = settings; }
    // The job's result with the generator's name and settings and the job's angle mode.
    void GetDisplayResult(ktResult& result, bool checkSize);
    // Refines the value with the settings' parameters; approximate lets the settings'
    // approximation choice through.
    void Start(const ktValue& value, bool approximate);
    // The same, unless the job already holds or refines that value with those parameters:
    // a figure change that leaves the expression as it was leaves its result alone.
    void StartIfChanged(const ktValue& value, bool approximate);
    void SetResult(const ktValue& value);

    ktBackgroundEvaluate& GetEvaluation() { return job_; }

    // The parameters of the settings, c being the intermediate-variable complexity.
    static ktEvaluationParameters MakeParameters(const ktResultSettings& settings, bool approximate, int c);

private:
    ktBackgroundEvaluate job_;
    std::shared_ptr<Manager> manager_;
    KRName name_;
    ktResultSettings settings_;
};
