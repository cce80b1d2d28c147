// The item document's answers that follow from its other answers.

#include "document/items/ktItemDocument.h"

#include "document/evaluation/ktResult.h"

bool ktItemDocument::FindResultByName(const std::wstring& name, bool real, ktResult& result)
{
    ktResultMap measurements;
    ktResultMap expressions;
    if (real)
        CollectRealResultsByName(measurements, expressions);
    else
        CollectResultsByName(measurements, expressions);
    for (const ktResultMap* map : {&measurements, &expressions})
        if (const auto found = map->find(name); found != map->end())
        {
            result = found->second;
            return true;
        }
    return false;
}
