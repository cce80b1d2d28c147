#include "output/apps/writers/AppletProgramWriters.h"

#include "engine/core/IndentWriter.h"
#include "output/apps/writers/AppletWriter.h"

std::wstring AppletProgramWriters::WriteMathematica(AppletModel& model)
{
    JavaAppletWriter writer(&model, std::wstring());
    IndentWriter w;
    writer.WriteMathematicaApp(w);
    return w.TakeText();
}

std::wstring AppletProgramWriters::WriteJavaApplet(AppletModel& model, const std::wstring& appName)
{
    JavaAppletWriter writer(&model, appName);
    IndentWriter w;
    writer.WriteJavaApplet(w);
    return w.TakeText();
}

std::wstring AppletProgramWriters::WriteHtml(AppletModel& model, std::wstring& pageHead, std::wstring& pageTail,
                                             const std::wstring& pageOptionText, int pageFlag,
                                             const std::wstring& appName, CEURLEncoderInterface&, bool angleFlag,
                                             int pageOption)
{
    JavaScriptAppletWriter writer(&model, appName, angleFlag, pageFlag != 0);
    writer.styleSheet = pageOptionText;
    writer.embedStyleSheet = pageOption != 0;
    IndentWriter script, head, tail;
    writer.WriteJavaScriptApp(script, head, tail);
    pageHead = head.TakeText();
    pageTail = tail.TakeText();
    return script.TakeText();
}

std::wstring AppletProgramWriters::WriteLua(AppletModel& model, const std::wstring& appName, bool angleFlag)
{
    LuaAppletWriter writer(&model, appName, angleFlag);
    IndentWriter w;
    writer.WriteLuaApp(w);
    return w.TakeText();
}

void RegisterAppletProgramWriters()
{
    static AppletProgramWriters writers;
    RegisterAppProgramWriters(&writers);
}
