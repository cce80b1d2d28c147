#pragma once

// The writers of generated app programs (Mathematica, Java applet, HTML page with JavaScript,
// Lua) stand above the engine; they register themselves here at start-up and the facade's four
// app-program operations hand them an app model, which the writer borrows for that call only.
// While nothing is registered those operations stop as unfinished.

#include <string>

class AppletModel;

// Encodes a text for a URL; the HTML writer is handed one by the caller of its entry.
class CEURLEncoderInterface
{
public:
    virtual ~CEURLEncoderInterface() = default;
    virtual std::wstring Encode(const std::wstring& text) = 0;
};

class AppProgramWriters
{
public:
    virtual ~AppProgramWriters() = default;

    virtual std::wstring WriteMathematica(AppletModel& model) = 0;
    virtual std::wstring WriteJavaApplet(AppletModel& model, const std::wstring& appName) = 0;
    // The page's script; the page before and after the script through the out-parameters. The
    // page option text is a style sheet, embedded in the page when the page option is set and
    // linked otherwise; the page flag asks for the credit line; the angle flag keeps the
    // figure's aspect ratio.
    virtual std::wstring WriteHtml(AppletModel& model, std::wstring& pageHead, std::wstring& pageTail,
                                   const std::wstring& pageOptionText, int pageFlag, const std::wstring& appName,
                                   CEURLEncoderInterface& encoder, bool angleFlag, int pageOption) = 0;
    virtual std::wstring WriteLua(AppletModel& model, const std::wstring& appName, bool angleFlag) = 0;
};

// Null unregisters; the writers stay alive while registered.
void RegisterAppProgramWriters(AppProgramWriters* writers);
AppProgramWriters* RegisteredAppProgramWriters();
