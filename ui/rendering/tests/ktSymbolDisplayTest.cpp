#include "RenderingFixture.h"

#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktSymbolDisplay.h"
#include "ui/testing/LoggingDC.h"

#include <gtest/gtest.h>

namespace file_ktSymbolDisplayTest {

using rendering_testing::RendererTest;

TEST_F(RendererTest, RelationSymbolsDrawTheirCharacterAndOtherCodesNothing)
{
    const struct
    {
        const char* name;
        int code;
        const char* drawn;
    } cases[] = {
        {"tilde", 1, "DrawText(~, 4, 5)"},
        {"equals", 2, "DrawText(=, 4, 5)"},
        {"colon", 3, "DrawText(:, 4, 5)"},
        {"none", 0, nullptr},
        {"unknown", 4, nullptr},
        {"negative", -2, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoggingDC target;
        target.SetFont(wxFontInfo(20).Family(wxFONTFAMILY_SWISS));
        vnDC dc(&target);
        ktSymbolDisplay& symbols = ktSymbolDisplay::Get();
        const wxSize measured = symbols.Measure(dc, c.code);
        target.ClearCalls();
        const wxSize drawn = symbols.Draw(dc, c.code, wxPoint(4, 5));
        EXPECT_EQ(drawn, measured);
        const auto texts = target.CallsStartingWith("DrawText(");
        if (!c.drawn)
        {
            EXPECT_TRUE(texts.empty());
            EXPECT_EQ(drawn, wxSize(0, 0));
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], c.drawn);
        EXPECT_GT(drawn.x, 0);
        // The symbol font follows the context's size, and the context keeps its own font.
        EXPECT_EQ(target.GetFont().GetPointSize(), 20);
    }
    vnDC unattached;
    EXPECT_EQ(ktSymbolDisplay::Get().Draw(unattached, 2, wxPoint()), wxSize(0, 0));
}

} // namespace file_ktSymbolDisplayTest
