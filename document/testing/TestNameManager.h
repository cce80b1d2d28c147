#pragma once

// A result-name manager for item tests, standing in for the document's: a requested name is
// kept when asked and free, otherwise the first free of base1, base2, ...; a name found free
// is taken at once, as the document's name space registers it; names come back through
// ReleaseName. Records what was released.

#include "document/evaluation/ktResultGenerator.h"

#include <set>
#include <string>
#include <vector>

class TestNameManager : public ktResultGenerator::Manager
{
public:
    void MakeName(KRName& name, const KRName& requested, bool keep) override
    {
        std::wstring base = requested.AsString();
        if (base.empty())
            base = L"z";
        std::wstring text = base;
        for (int i = 1; !keep || taken.count(text); ++i)
        {
            text = base + std::to_wstring(i);
            keep = true;
        }
        taken.insert(text);
        name = KRName(text);
    }
    bool IsNameFree(const KRName& name) override { return taken.insert(name.AsString()).second; }
    void ReleaseName(const KRName& name) override
    {
        released.push_back(name.AsString());
        taken.erase(name.AsString());
    }
    int MaxWeight() override { return maxWeight; }

    std::set<std::wstring> taken;
    std::vector<std::wstring> released;
    int maxWeight = 2147483647;
};
