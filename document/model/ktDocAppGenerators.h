#pragma once

// The app generation driver stands above the document (it builds app models through the
// output layer); the document's app entries reach it through this interface, which the output
// layer registers at start-up. Each call runs one generator visitor over the document and its
// stored app settings and answers the texts. While nothing is registered the entries tell the
// user the command is not available and answer empty texts. Main thread only.

#include <string>

class ktDoc;

class ktDocAppGenerators
{
public:
    virtual ~ktDocAppGenerators() = default;
    virtual std::wstring GenerateJavaApplet(ktDoc& document) = 0;
    virtual std::wstring GenerateMathematicaApp(ktDoc& document) = 0;
    // The page's script; the page before and after it through head and tail. The page option,
    // its text and the page flag reach the HTML writer unchanged.
    virtual std::wstring GenerateHtmlApp(ktDoc& document, int pageOption, const std::wstring& pageOptionText,
                                         int pageFlag, std::wstring& head, std::wstring& tail) = 0;
    virtual std::wstring GenerateLuaApp(ktDoc& document) = 0;
};

// Null unregisters; the generators stay alive while registered.
void RegisterDocAppGenerators(ktDocAppGenerators* generators);
ktDocAppGenerators* RegisteredDocAppGenerators();
