#include "ui/rendering/ktResourceLocator.h"

#include "engine/core/Registration.h"

wxString ktArchiveResourceLocator::Locate(const wxString& name) const
{
    if (name.empty())
        return wxString();
    return archivePath_ + wxS("#zip:") + name;
}

void RegisterResourceLocator(const ktResourceLocator* locator)
{
    Registration<const ktResourceLocator>::Set(locator);
}

const ktResourceLocator* GetResourceLocator()
{
    return Registration<const ktResourceLocator>::Get();
}

wxString LocateResource(const wxString& name)
{
    const ktResourceLocator* locator = GetResourceLocator();
    return locator ? locator->Locate(name) : wxString();
}
