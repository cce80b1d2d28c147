#include "ui/drawing/SvgPictureReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace file_SvgPictureReaderTest {

namespace
{

const unsigned Z = unsigned(agg::path_cmd_end_poly) | unsigned(agg::path_flags_close);

struct Vertex
{
    unsigned cmd;
    double x;
    double y;
};

std::vector<Vertex> Vertices(const agg::svg::path_renderer& path)
{
    std::vector<Vertex> out;
    for (unsigned i = 0; i < path.storage().total_vertices(); ++i)
    {
        Vertex v{};
        v.cmd = path.storage().vertex(i, &v.x, &v.y);
        out.push_back(v);
    }
    return out;
}

void Parse(agg::svg::path_renderer& path, const std::string& svg)
{
    agg::svg::parser reader(path);
    reader.parse(svg.data(), svg.size());
}

std::string ParseError(const std::string& svg)
{
    agg::svg::path_renderer path;
    try
    {
        Parse(path, svg);
    }
    catch (const agg::svg::exception& error)
    {
        return error.msg();
    }
    return "(no error)";
}

std::string PathSvg(const std::string& d) { return "<svg><path d=\"" + d + "\"/></svg>"; }

TEST(SvgPictureReader, PathDataGivesTheStatedVertices)
{
    struct Case
    {
        const char* d;
        std::vector<Vertex> vertices;
    };
    const unsigned M = agg::path_cmd_move_to, L = agg::path_cmd_line_to;
    const Case cases[] = {
        {"M 10 20 30 40", {{M, 10, 20}, {M, 30, 40}}},
        {"M 10 20 L 30 40 50 60", {{M, 10, 20}, {L, 30, 40}, {L, 50, 60}}},
        // The exponent's sign starts a new number; a second full stop ends the first.
        {"M1e-5", {{M, 1, -5}}},
        {"M1.5.5 0", {{M, 1.5, 0}}},
        {"M 1 1 l 2 3 h 4 v -1 H 0 V 2", {{M, 1, 1}, {L, 3, 4}, {L, 7, 4}, {L, 7, 3}, {L, 0, 3}, {L, 0, 2}}},
        // After a close the last entry is no vertex, so relative coordinates are absolute.
        {"M 10 10 L 20 20 Z l 5 6", {{M, 10, 10}, {L, 20, 20}, {Z, 0, 0}, {L, 5, 6}}},
        {"M 0 0 Q 1 2 3 4 T 5 4",
         {{M, 0, 0}, {agg::path_cmd_curve3, 1, 2}, {agg::path_cmd_curve3, 3, 4}, {agg::path_cmd_curve3, 5, 6},
          {agg::path_cmd_curve3, 5, 4}}},
        {"m 1 1 c 1 0 2 0 3 3 s 1 1 2 2",
         {{M, 1, 1}, {agg::path_cmd_curve4, 2, 1}, {agg::path_cmd_curve4, 3, 1}, {agg::path_cmd_curve4, 4, 4},
          {agg::path_cmd_curve4, 5, 7}, {agg::path_cmd_curve4, 5, 5}, {agg::path_cmd_curve4, 6, 6}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.d);
        agg::svg::path_renderer path;
        Parse(path, PathSvg(c.d));
        std::vector<Vertex> got = Vertices(path);
        ASSERT_EQ(got.size(), c.vertices.size());
        for (std::size_t i = 0; i < got.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].cmd, c.vertices[i].cmd);
            EXPECT_DOUBLE_EQ(got[i].x, c.vertices[i].x);
            EXPECT_DOUBLE_EQ(got[i].y, c.vertices[i].y);
        }
        ASSERT_EQ(path.attributes().size(), 1u);
        EXPECT_EQ(path.attributes()[0].index, 0u);
    }
}

TEST(SvgPictureReader, ColoursAndOpacities)
{
    struct Case
    {
        const char* attributes;
        agg::rgba8 fill;
    };
    const Case cases[] = {
        {"fill=\"#abc\"", {0x00, 0x0A, 0xBC, 255}},
        {"fill=\" #102030\"", {0x10, 0x20, 0x30, 255}},
        {"fill=\"zzzzzzzzzzz\"", {0, 0, 0, 0}},
        {"fill=\"red\"", {255, 0, 0, 255}},
        {"style=\" fill: aliceblue ; fill-opacity:0.5\"", {240, 248, 255, 128}},
        // The name is all text before the colon, so "fill " is no attribute of ours.
        {"style=\"fill :red\"", {0, 0, 0, 255}},
        {"fill-opacity=\"1.5\"", {0, 0, 0, 255}},
        {"fill-opacity=\"0.5\"", {0, 0, 0, 128}},
        {"fill-opacity=\"-2\"", {0, 0, 0, 0}},
        {"fill-opacity=\"nan\"", {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        agg::svg::path_renderer path;
        Parse(path, std::string("<svg><rect width=\"1\" height=\"1\" ") + c.attributes + "/></svg>");
        ASSERT_EQ(path.attributes().size(), 1u);
        const agg::rgba8 fill = path.attributes()[0].fill_color;
        EXPECT_EQ(fill.r, c.fill.r);
        EXPECT_EQ(fill.g, c.fill.g);
        EXPECT_EQ(fill.b, c.fill.b);
        EXPECT_EQ(fill.a, c.fill.a);
    }
}

TEST(SvgPictureReader, StrokeAttributesEndWithTheirPathAndGroupsApplyInside)
{
    agg::svg::path_renderer path;
    Parse(path, "<svg><g stroke=\"blue\" stroke-width=\"3\"><line x2=\"1\" stroke-linecap=\"square\""
                " stroke-linejoin=\"bevel\" stroke-miterlimit=\"7\" fill=\"none\"/></g>"
                "<line x2=\"1\"/></svg>");
    ASSERT_EQ(path.attributes().size(), 2u);
    const agg::svg::path_attributes& first = path.attributes()[0];
    EXPECT_TRUE(first.stroke_flag);
    EXPECT_EQ(first.stroke_color.b, 255);
    EXPECT_DOUBLE_EQ(first.stroke_width, 3.0);
    EXPECT_EQ(first.line_cap, 1);
    EXPECT_EQ(first.line_join, 3);
    EXPECT_DOUBLE_EQ(first.miter_limit, 7.0);
    EXPECT_FALSE(first.fill_flag);
    const agg::svg::path_attributes& second = path.attributes()[1];
    EXPECT_FALSE(second.stroke_flag);
    EXPECT_TRUE(second.fill_flag);
    EXPECT_DOUBLE_EQ(second.stroke_width, 1.0);
    EXPECT_EQ(path.attr_depth(), 0u);
}

TEST(SvgPictureReader, TransformListsApplyTheLastNamedFirst)
{
    struct Case
    {
        const char* transform;
        double x, y;
    };
    const Case cases[] = {
        {"translate(10) rotate(90)", 10, 1},
        {"scale(2)", 2, 0},
        {"scale(2, 3) translate(0 1)", 2, 3},
        {"rotate(90 1 1)", 2, 1},
        {"matrix(1 2 3 4 5 6)", 6, 8},
        {"skewY(45)", 1, 1},
        {"unknown(5) translate(1,2)", 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.transform);
        agg::svg::path_renderer path;
        Parse(path, std::string("<svg><g transform=\"") + c.transform + "\"><line/></g></svg>");
        ASSERT_EQ(path.attributes().size(), 1u);
        double x = 1, y = 0;
        path.attributes()[0].transform.transform(&x, &y);
        EXPECT_NEAR(x, c.x, 1e-12);
        EXPECT_NEAR(y, c.y, 1e-12);
    }
}

TEST(SvgPictureReader, ShapesOfTheSubset)
{
    agg::svg::path_renderer path;
    agg::svg::parser reader(path);
    const std::string svg = "<svg><title>A\tspring</title><circle r=\"4\"/><ellipse rx=\"1\"/>"
                            "<rect x=\"1\" y=\"2\" width=\"0\" height=\"4\"/>"
                            "<polygon points=\"0,0 4,0 4,4\"/><polyline points=\"1 1 2 2\"/></svg>";
    reader.parse(svg.data(), svg.size());
    EXPECT_STREQ(reader.title(), "A spring");
    // The zero-width rectangle leaves an empty path; circles and ellipses none.
    ASSERT_EQ(path.attributes().size(), 3u);
    std::vector<Vertex> v = Vertices(path);
    // The first path starts at 0 in the empty storage, so the rectangle and the polygon share it.
    ASSERT_EQ(v.size(), 7u);
    EXPECT_EQ(v[0].cmd, unsigned(agg::path_cmd_move_to));
    EXPECT_EQ(v[3].cmd, Z);
    EXPECT_EQ(v[4].cmd, unsigned(agg::path_cmd_stop));
    EXPECT_EQ(path.attributes()[2].index, 5u);
}

TEST(SvgPictureReader, RejectedPicturesNameTheirFault)
{
    struct Case
    {
        std::string svg;
        std::string message;
    };
    const Case cases[] = {
        {PathSvg("M 0 0 A 1 1 0 0 1 5 5"), "parse_path: Command A: NOT IMPLEMENTED YET"},
        {PathSvg("M 0 0 L 1"), "parse_path: Unexpected end of path"},
        {PathSvg("M 0 0 L 1 Z"), "parse_path: Command L: bad or missing parameters"},
        {PathSvg("M 0 0 F 1"), "parse_path: Invalid Command F"},
        {PathSvg("M 0 0 # 1"), "path_tokenizer::next : Invalid Character #"},
        {"<svg><rect width=\"-3\" height=\"4\"/></svg>", "parse_rect: Invalid width: -3.000000"},
        {"<svg><rect width=\"3\" height=\"-4\"/></svg>", "parse_rect: Invalid height: -4.000000"},
        {"<svg><polygon points=\"1 2 3 4 5\"/></svg>", "parse_poly: Odd number of coordinates"},
        {"<svg><polyline points=\"1\"/></svg>", "parse_poly: Too few coordinates"},
        {"<svg><path d=\"M 0 0\"><path d=\"M 1 1\"/></path></svg>", "start_element: Nested path"},
        {"<svg><line fill=\"Red\"/></svg>", "parse_color: Invalid color name 'Red'"},
        {"<svg><line fill=\"lightgoldenrodyellowish\"/></svg>",
         "parse_color: Invalid color name 'lightgoldenrodyellowish'"},
        {"<svg><g transform=\"rotate(1 2)\"/></svg>", "parse_rotate: Invalid number of arguments"},
        {"<svg><g transform=\"matrix(1 2 3)\"/></svg>", "parse_matrix: Invalid number of arguments"},
        {"<svg><g transform=\"scale(1 2 3)\"/></svg>", "parse_transform_args: Too many arguments"},
        {"<svg><g transform=\"scale(1\"/></svg>", "parse_transform_args: Invalid syntax"},
        {"<svg><g></svg>", "mismatched tag at line 1\n"},
        {"<svg><line style=\"style:fill:red\"/></svg>", "parse_style: A style declaration inside a style"},
        {"<svg><g style=\"stroke:red;  style: fill:red\"/></svg>", "parse_style: A style declaration inside a style"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.svg);
        EXPECT_EQ(ParseError(c.svg), c.message);
    }
}

TEST(SvgPictureReader, HostileInputIsBounded)
{
    std::string deep = "<svg>";
    for (int i = 0; i < 300; ++i)
        deep += "<g>";
    EXPECT_EQ(ParseError(deep), "start_element: Groups nested deeper than 256");

    std::string ok = "<svg>";
    for (int i = 0; i < 256; ++i)
        ok += "<g>";
    ok += "<line/>";
    for (int i = 0; i < 256; ++i)
        ok += "</g>";
    EXPECT_EQ(ParseError(ok + "</svg>"), "(no error)");

    const std::string huge = "<svg><line x1=\"" + std::string((1 << 20) + 1, '1') + "\"/></svg>";
    EXPECT_EQ(ParseError(huge), "start_element: The value of attribute 'x1' is longer than 1048576 bytes");

    // A style inside a style would recurse and copy the rest once per "style:": 240 KB of
    // them are refused at the first, before any copy.
    std::string styles;
    for (int i = 0; i < 40000; ++i)
        styles += "style:";
    EXPECT_EQ(ParseError("<svg><line style=\"" + styles + "fill:red\"/></svg>"),
              "parse_style: A style declaration inside a style");

    // A billion laughs stops at Expat's amplification limit instead of growing.
    std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a0 \"laughlaughlaugh\">";
    for (int i = 1; i < 10; ++i)
    {
        laughs += "<!ENTITY a" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&a" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><svg><title>&a9;</title></svg>";
    EXPECT_NE(ParseError(laughs), "(no error)");

    // An external DTD is never read.
    agg::svg::path_renderer path;
    Parse(path, "<?xml version=\"1.0\"?><!DOCTYPE svg SYSTEM \"/nonexistent/x.dtd\"><svg><line/></svg>");
    EXPECT_EQ(path.attributes().size(), 1u);
}

TEST(SvgPictureReader, OrientationsAreArrangedWithoutReadingPastTheStorage)
{
    // 256 entries, a full block of the vertex storage, ending in the polygon's close: a
    // clockwise polygon that is turned round.
    std::string d = "M 100 0";
    for (int i = 1; i < 255; ++i)
    {
        const double angle = -2 * 3.141592653589793 * i / 255;
        d += " L " + std::to_string(100 * std::cos(angle)) + " " + std::to_string(100 * std::sin(angle));
    }
    d += " Z";
    agg::svg::path_renderer path;
    Parse(path, PathSvg(d));
    ASSERT_EQ(path.storage().total_vertices(), 256u);
    path.arrange_orientations();
    double x = 0, y = 0;
    EXPECT_EQ(path.storage().command(255), Z | agg::path_flags_ccw);
    path.storage().vertex(1, &x, &y);
    EXPECT_GT(y, 0.0);
    // Every vertex of the path is still there; the walk of the path ends at its stop.
    EXPECT_EQ(path.storage().command(256), unsigned(agg::path_cmd_stop));
}

TEST(SvgPictureReader, ReadsFilesInChunks)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "plimsy_svg_reader_test.svg";
    std::string svg = "<svg>";
    for (int i = 0; i < 100; ++i)
        svg += "<line x1=\"" + std::to_string(i) + "\" x2=\"1\"/>";
    svg += "</svg>";
    std::FILE* out = std::fopen(file.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fwrite(svg.data(), 1, svg.size(), out);
    std::fclose(out);

    agg::svg::path_renderer path;
    agg::svg::parser reader(path);
    reader.parse(file.c_str());
    EXPECT_EQ(path.attributes().size(), 100u);
    std::filesystem::remove(file);

    try
    {
        reader.parse("/nonexistent/picture.svg");
        FAIL();
    }
    catch (const agg::svg::exception& error)
    {
        EXPECT_STREQ(error.msg(), "Couldn't open file /nonexistent/picture.svg");
    }
}

} // namespace

}  // namespace file_SvgPictureReaderTest
