// The facade's factory of app models, defined above the engine with the model it makes; the
// engine never calls it.

#include "engine/facade/Corvane.h"
#include "output/apps/model/AppletModel.h"

std::unique_ptr<AppletModel> Corvane::NewAppletModel()
{
    return std::make_unique<GeometryAppletModel>(&Context());
}
