#include "document/model/ktDocHost.h"

#include "engine/core/Registration.h"

void RegisterDocHost(ktDocHost* host)
{
    Registration<ktDocHost>::Set(host);
}

ktDocHost* GetDocHost()
{
    return Registration<ktDocHost>::Get();
}
