#pragma once

// What the document hands to Corvane::PropagateCurveDomain: told of every image curve whose
// domain the propagation changed, so that the curve's item can follow. The document
// implements it.

#include "engine/solver/GraphObject.h"

class CurveDomainUpdatedNotificationHandler
{
public:
    virtual ~CurveDomainUpdatedNotificationHandler() = default;
    virtual void domainUpdated(const KRGObject& curve) = 0;
};
