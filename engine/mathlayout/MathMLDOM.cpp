#include "engine/mathlayout/MathMLDOM.h"

#include "engine/core/Unfinished.h"

#include <atomic>

namespace
{
std::atomic<XMLDOMReaderMaker> registeredMaker{nullptr};
} // namespace

void RegisterXMLDOMReaderMaker(XMLDOMReaderMaker maker)
{
    registeredMaker.store(maker);
}

std::unique_ptr<XMLDOMReader> MakeXMLDOMReader()
{
    XMLDOMReaderMaker maker = registeredMaker.load();
    if (!maker)
        Unfinished("MathML reading: no XML DOM reader is registered (the XML layer's start-up did not run)");
    return maker();
}
