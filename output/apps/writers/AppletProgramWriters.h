#pragma once

// The output layer's answer to the facade's app-program operations (AppProgramWriters.h): each
// call builds the target's writer on its own stack over the model, runs the writer's entry once
// and hands back the text of the IndentWriters it passed in. Registered by StartOutput.

#include "engine/facade/AppProgramWriters.h"

class AppletProgramWriters : public AppProgramWriters
{
public:
    std::wstring WriteMathematica(AppletModel& model) override;
    std::wstring WriteJavaApplet(AppletModel& model, const std::wstring& appName) override;
    // The style sheet is the page option text, embedded when the page option is set; the
    // credit line follows the page flag; the angle flag fixes the aspect ratio.
    std::wstring WriteHtml(AppletModel& model, std::wstring& pageHead, std::wstring& pageTail,
                           const std::wstring& pageOptionText, int pageFlag, const std::wstring& appName,
                           CEURLEncoderInterface& encoder, bool angleFlag, int pageOption) override;
    std::wstring WriteLua(AppletModel& model, const std::wstring& appName, bool angleFlag) override;
};

// Registers the one set of writers with the facade; calling it again is harmless.
void RegisterAppletProgramWriters();
