#include "ui/drawing/SvgPictureReader.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>
#include <new>
#include <string_view>

namespace agg::svg
{

namespace
{

// Numbers in pictures use the full stop whatever the user's locale.
double c_atof(const char* text)
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text, nullptr, c_locale);
}

double parse_double(const char* str)
{
    while (*str == ' ')
        ++str;
    return c_atof(str);
}

// A NaN opacity counts as 0, so that the alpha byte is always defined.
int8u opacity_alpha(double opacity)
{
    if (!(opacity > 0.0))
        opacity = 0.0;
    if (opacity > 1.0)
        opacity = 1.0;
    return static_cast<int8u>(opacity * 255.0 + 0.5);
}

struct named_color
{
    char name[22];
    int8u r, g, b, a;
};

// The SVG 1.1 colour keywords sorted byte-wise, and a transparent entry that sorts last.
const named_color colors[] = {
#include "ui/drawing/SvgColourNames.inc"
};

bool is_transform_numeric(char c) { return std::strchr("0123456789+-.eE", c) != nullptr && c != 0; }

} // namespace

exception::exception(const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    message_ = buffer;
}

// ---------------------------------------------------------------------------------------------
// The tokenizer of path data.

path_tokenizer::path_tokenizer()
{
    fill_mask(separators_mask_, " ,\t\n\r");
    fill_mask(commands_mask_, "+-MmZzLlHhVvCcSsQqTtAaFfPp");
    fill_mask(numeric_mask_, ".Ee0123456789");
}

void path_tokenizer::fill_mask(unsigned char* mask, const char* chars)
{
    std::memset(mask, 0, 32);
    for (; *chars; ++chars)
    {
        unsigned c = static_cast<unsigned char>(*chars);
        mask[c >> 3] |= static_cast<unsigned char>(1 << (c & 7));
    }
}

void path_tokenizer::set_path_str(const char* text)
{
    path_ = text;
    last_command_ = 0;
    last_number_ = 0.0;
}

bool path_tokenizer::next()
{
    if (path_ == nullptr)
        return false;
    while (*path_ && is_separator(static_cast<unsigned char>(*path_)))
        ++path_;
    if (*path_ == 0)
        return false;
    unsigned c = static_cast<unsigned char>(*path_);
    if (!is_command(c) && !is_numeric(c))
        throw exception("path_tokenizer::next : Invalid Character %c", *path_);
    if (is_command(c) && c != '+' && c != '-')
    {
        last_command_ = *path_++;
        while (*path_ && is_separator(static_cast<unsigned char>(*path_)))
            ++path_;
        if (*path_ == 0)
            return true;
    }
    return parse_number();
}

bool path_tokenizer::parse_number()
{
    char buffer[256];
    char* out = buffer;
    char* const end = buffer + 255;
    while (out < end && (*path_ == '-' || *path_ == '+'))
        *out++ = *path_++;
    while (out < end && *path_ && is_numeric(static_cast<unsigned char>(*path_)))
        *out++ = *path_++;
    *out = 0;
    last_number_ = c_atof(buffer);
    return true;
}

double path_tokenizer::next(char cmd)
{
    if (!next())
        throw exception("parse_path: Unexpected end of path");
    if (last_command() != cmd)
        throw exception("parse_path: Command %c: bad or missing parameters", cmd);
    return last_number();
}

// ---------------------------------------------------------------------------------------------
// The path holder.

void path_renderer::remove_all()
{
    storage_.remove_all();
    attr_stack_.clear();
    attr_storage_.clear();
}

void path_renderer::begin_path()
{
    push_attr();
    unsigned index = storage_.start_new_path();
    attr_storage_.push_back(cur_attr());
    attr_storage_.back().index = index;
}

void path_renderer::end_path()
{
    if (attr_storage_.empty())
        throw exception("end_path : The path was not begun");
    unsigned index = attr_storage_.back().index;
    attr_storage_.back() = cur_attr();
    attr_storage_.back().index = index;
    pop_attr();
}

void path_renderer::rel_to_abs(double* x, double* y, bool rel) const
{
    if (rel)
        storage_.rel_to_abs(x, y);
}

void path_renderer::move_to(double x, double y, bool rel)
{
    rel_to_abs(&x, &y, rel);
    storage_.move_to(x, y);
}

void path_renderer::line_to(double x, double y, bool rel)
{
    rel_to_abs(&x, &y, rel);
    storage_.line_to(x, y);
}

void path_renderer::hline_to(double x, bool rel)
{
    double y = 0.0;
    rel_to_abs(&x, &y, rel);
    storage_.line_to(x, storage_.last_y());
}

void path_renderer::vline_to(double y, bool rel)
{
    double x = 0.0;
    rel_to_abs(&x, &y, rel);
    storage_.line_to(storage_.last_x(), y);
}

void path_renderer::curve3(double x1, double y1, double x, double y, bool rel)
{
    rel_to_abs(&x1, &y1, rel);
    rel_to_abs(&x, &y, rel);
    storage_.curve3(x1, y1, x, y);
}

void path_renderer::curve3(double x, double y, bool rel)
{
    rel_to_abs(&x, &y, rel);
    storage_.curve3(x, y);
}

void path_renderer::curve4(double x1, double y1, double x2, double y2, double x, double y, bool rel)
{
    rel_to_abs(&x1, &y1, rel);
    rel_to_abs(&x2, &y2, rel);
    rel_to_abs(&x, &y, rel);
    storage_.curve4(x1, y1, x2, y2, x, y);
}

void path_renderer::curve4(double x2, double y2, double x, double y, bool rel)
{
    rel_to_abs(&x2, &y2, rel);
    rel_to_abs(&x, &y, rel);
    storage_.curve4(x2, y2, x, y);
}

void path_renderer::close_subpath() { storage_.end_poly(path_flags_close); }

void path_renderer::arrange_orientations()
{
    if (storage_.total_vertices() == 0)
        return;
    storage_.start_new_path();
    storage_.move_to(0.0, 0.0);
    storage_.modify_command(storage_.total_vertices() - 1, path_cmd_stop);
    storage_.move_to(0.0, 0.0);
    storage_.start_new_path();
    storage_.arrange_orientations_all_paths(path_flags_ccw);
}

void path_renderer::push_attr()
{
    attr_stack_.push_back(attr_stack_.empty() ? path_attributes() : attr_stack_.back());
}

void path_renderer::pop_attr()
{
    if (attr_stack_.empty())
        throw exception("pop_attr : Attribute stack is empty");
    attr_stack_.pop_back();
}

path_attributes& path_renderer::cur_attr()
{
    if (attr_stack_.empty())
        throw exception("cur_attr : Attribute stack is empty");
    return attr_stack_.back();
}

void path_renderer::fill(const rgba8& colour)
{
    path_attributes& attr = cur_attr();
    attr.fill_color = colour;
    attr.fill_flag = true;
}

void path_renderer::stroke(const rgba8& colour)
{
    path_attributes& attr = cur_attr();
    attr.stroke_color = colour;
    attr.stroke_flag = true;
}

void path_renderer::fill_none() { cur_attr().fill_flag = false; }
void path_renderer::stroke_none() { cur_attr().stroke_flag = false; }
void path_renderer::fill_opacity(double opacity) { cur_attr().fill_color.a = opacity_alpha(opacity); }
void path_renderer::stroke_opacity(double opacity) { cur_attr().stroke_color.a = opacity_alpha(opacity); }
void path_renderer::line_join(int join) { cur_attr().line_join = join; }
void path_renderer::line_cap(int cap) { cur_attr().line_cap = cap; }
void path_renderer::miter_limit(double limit) { cur_attr().miter_limit = limit; }
void path_renderer::stroke_width(double width) { cur_attr().stroke_width = width; }
trans_affine& path_renderer::transform() { return cur_attr().transform; }

// ---------------------------------------------------------------------------------------------
// Colours.

rgba8 parse_color(const char* str)
{
    while (*str == ' ')
        ++str;
    if (*str == '#')
    {
        unsigned c = 0;
        std::sscanf(str + 1, "%x", &c);
        return rgba8((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF, 255);
    }
    if (std::strlen(str) < sizeof(named_color::name))
    {
        const named_color* end = colors + sizeof colors / sizeof colors[0];
        const named_color* found = std::lower_bound(
            colors, end, str, [](const named_color& entry, const char* key) { return std::strcmp(entry.name, key) < 0; });
        if (found != end && std::strcmp(found->name, str) == 0)
            return rgba8(found->r, found->g, found->b, found->a);
    }
    throw exception("parse_color: Invalid color name '%s'", str);
}

// ---------------------------------------------------------------------------------------------
// The parser.

struct expat_handlers
{
    static void start(void* data, const XML_Char* el, const XML_Char** attr)
    {
        guarded(data, [&](parser& self) { self.start_element(el, attr); });
    }
    static void end(void* data, const XML_Char* el)
    {
        guarded(data, [&](parser& self) { self.end_element(el); });
    }
    static void content(void* data, const XML_Char* s, int len)
    {
        guarded(data, [&](parser& self) { self.content(s, len); });
    }

    template <typename Call>
    static void guarded(void* data, Call call)
    {
        parser& self = *static_cast<parser*>(data);
        if (self.failed_)
            return;
        try
        {
            call(self);
        }
        catch (const exception& error)
        {
            self.fail(error);
        }
        catch (const std::bad_alloc&)
        {
            self.fail(exception("Out of memory while reading the picture"));
        }
    }
};

parser::parser(path_renderer& path) : path_(path) {}

void parser::fail(const exception& error)
{
    failed_ = true;
    pending_ = error;
    XML_StopParser(static_cast<XML_Parser>(expat_), XML_FALSE);
}

template <typename Feed>
void parser::run_expat(Feed feed)
{
    title_.clear();
    title_flag_ = false;
    path_flag_ = false;
    group_depth_ = 0;
    failed_ = false;

    XML_Parser p = XML_ParserCreate(nullptr);
    if (p == nullptr)
        throw exception("Couldn't allocate memory for parser");
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> owner(p, XML_ParserFree);
    XML_SetUserData(p, this);
    XML_SetElementHandler(p, expat_handlers::start, expat_handlers::end);
    XML_SetCharacterDataHandler(p, expat_handlers::content);
    // No handler for external entities is set, so none is read; parameter entities (and with
    // them an external DTD subset) are never parsed.
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
    expat_ = p;

    auto chunk = [&](const char* bytes, int length, bool final) {
        if (XML_Parse(p, bytes, length, final ? 1 : 0) == XML_STATUS_OK)
            return;
        expat_ = nullptr;
        if (failed_)
            throw pending_;
        throw exception("%s at line %d\n", XML_ErrorString(XML_GetErrorCode(p)),
                        static_cast<int>(XML_GetCurrentLineNumber(p)));
    };
    feed(chunk);
    expat_ = nullptr;
    finish_title();
}

void parser::parse(const char* fname)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fname, "r"), std::fclose);
    if (!file)
        throw exception("Couldn't open file %s", fname);
    run_expat([&](auto chunk) {
        char buffer[512];
        for (;;)
        {
            std::size_t length = std::fread(buffer, 1, sizeof buffer, file.get());
            bool final = length < sizeof buffer;
            chunk(buffer, static_cast<int>(length), final);
            if (final)
                break;
        }
    });
}

void parser::parse(const char* buffer, std::size_t length)
{
    run_expat([&](auto chunk) {
        // XML_Parse takes an int length; a larger buffer goes in pieces.
        constexpr std::size_t piece = std::size_t(1) << 30;
        do
        {
            std::size_t now = std::min(length, piece);
            length -= now;
            chunk(buffer, static_cast<int>(now), length == 0);
            buffer += now;
        } while (length > 0);
    });
}

void parser::finish_title()
{
    for (char& c : title_)
        if (static_cast<signed char>(c) < 32)
            c = ' ';
}

void parser::start_element(const char* el, const char** attr)
{
    for (int i = 0; attr[i]; i += 2)
        if (std::strlen(attr[i + 1]) > kMaxAttributeValue)
            throw exception("start_element: The value of attribute '%.64s' is longer than %zu bytes", attr[i],
                            kMaxAttributeValue);

    if (std::strcmp(el, "title") == 0)
    {
        title_flag_ = true;
    }
    else if (std::strcmp(el, "g") == 0)
    {
        if (group_depth_ >= kMaxGroupDepth)
            throw exception("start_element: Groups nested deeper than %d", kMaxGroupDepth);
        path_.push_attr();
        ++group_depth_;
        parse_attr(attr);
    }
    else if (std::strcmp(el, "path") == 0)
    {
        if (path_flag_)
            throw exception("start_element: Nested path");
        path_.begin_path();
        parse_path(attr);
        path_.end_path();
        path_flag_ = true;
    }
    else if (std::strcmp(el, "rect") == 0)
    {
        parse_rect(attr);
    }
    else if (std::strcmp(el, "line") == 0)
    {
        parse_line(attr);
    }
    else if (std::strcmp(el, "polyline") == 0)
    {
        parse_poly(attr, false);
    }
    else if (std::strcmp(el, "polygon") == 0)
    {
        parse_poly(attr, true);
    }
}

void parser::end_element(const char* el)
{
    if (std::strcmp(el, "title") == 0)
    {
        title_flag_ = false;
    }
    else if (std::strcmp(el, "g") == 0)
    {
        path_.pop_attr();
        --group_depth_;
    }
    else if (std::strcmp(el, "path") == 0)
    {
        path_flag_ = false;
    }
}

void parser::content(const char* s, int len)
{
    if (!title_flag_)
        return;
    constexpr std::size_t capacity = 255;
    std::size_t room = capacity - title_.size();
    title_.append(s, std::min(room, static_cast<std::size_t>(len)));
}

void parser::apply(const char* name, const char* value)
{
    if (std::strcmp(name, "style") == 0)
        parse_style(value);
    else
        parse_attr(name, value);
}

void parser::parse_attr(const char** attr)
{
    for (int i = 0; attr[i]; i += 2)
        apply(attr[i], attr[i + 1]);
}

void parser::parse_path(const char** attr)
{
    for (int i = 0; attr[i]; i += 2)
    {
        if (std::strcmp(attr[i], "d") == 0)
            path_data(attr[i + 1]);
        else
            apply(attr[i], attr[i + 1]);
    }
}

void parser::path_data(const char* str)
{
    path_tokenizer& tok = tokenizer_;
    tok.set_path_str(str);
    while (tok.next())
    {
        double args[6];
        char cmd = tok.last_command();
        bool rel = cmd >= 'a' && cmd <= 'z';
        auto read = [&](int count) {
            args[0] = tok.last_number();
            for (int i = 1; i < count; ++i)
                args[i] = tok.next(cmd);
        };
        switch (cmd)
        {
        case 'M':
        case 'm':
            read(2);
            path_.move_to(args[0], args[1], rel);
            break;
        case 'L':
        case 'l':
            read(2);
            path_.line_to(args[0], args[1], rel);
            break;
        case 'V':
        case 'v':
            path_.vline_to(tok.last_number(), rel);
            break;
        case 'H':
        case 'h':
            path_.hline_to(tok.last_number(), rel);
            break;
        case 'Q':
        case 'q':
            read(4);
            path_.curve3(args[0], args[1], args[2], args[3], rel);
            break;
        case 'T':
        case 't':
            read(2);
            path_.curve3(args[0], args[1], rel);
            break;
        case 'C':
        case 'c':
            read(6);
            path_.curve4(args[0], args[1], args[2], args[3], args[4], args[5], rel);
            break;
        case 'S':
        case 's':
            read(4);
            path_.curve4(args[0], args[1], args[2], args[3], rel);
            break;
        case 'A':
        case 'a':
            throw exception("parse_path: Command A: NOT IMPLEMENTED YET");
        case 'Z':
        case 'z':
            path_.close_subpath();
            break;
        default:
            throw exception("parse_path: Invalid Command %c", cmd);
        }
    }
}

void parser::parse_poly(const char** attr, bool close_flag)
{
    path_.begin_path();
    for (int i = 0; attr[i]; i += 2)
    {
        if (std::strcmp(attr[i], "points") != 0)
        {
            apply(attr[i], attr[i + 1]);
            continue;
        }
        tokenizer_.set_path_str(attr[i + 1]);
        if (!tokenizer_.next())
            throw exception("parse_poly: Too few coordinates");
        double x = tokenizer_.last_number();
        if (!tokenizer_.next())
            throw exception("parse_poly: Too few coordinates");
        double y = tokenizer_.last_number();
        path_.move_to(x, y);
        while (tokenizer_.next())
        {
            x = tokenizer_.last_number();
            if (!tokenizer_.next())
                throw exception("parse_poly: Odd number of coordinates");
            y = tokenizer_.last_number();
            path_.line_to(x, y);
        }
    }
    if (close_flag)
        path_.close_subpath();
    path_.end_path();
}

void parser::parse_rect(const char** attr)
{
    path_.begin_path();
    double x = 0.0, y = 0.0, w = 0.0, h = 0.0;
    for (int i = 0; attr[i]; i += 2)
    {
        if (std::strcmp(attr[i], "x") == 0)
            x = parse_double(attr[i + 1]);
        else if (std::strcmp(attr[i], "y") == 0)
            y = parse_double(attr[i + 1]);
        else if (std::strcmp(attr[i], "width") == 0)
            w = parse_double(attr[i + 1]);
        else if (std::strcmp(attr[i], "height") == 0)
            h = parse_double(attr[i + 1]);
        else
            apply(attr[i], attr[i + 1]);
    }
    if (w != 0.0 && h != 0.0)
    {
        if (w < 0.0)
            throw exception("parse_rect: Invalid width: %f", w);
        if (h < 0.0)
            throw exception("parse_rect: Invalid height: %f", h);
        path_.move_to(x, y);
        path_.line_to(x + w, y);
        path_.line_to(x + w, y + h);
        path_.line_to(x, y + h);
        path_.close_subpath();
    }
    path_.end_path();
}

void parser::parse_line(const char** attr)
{
    path_.begin_path();
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    for (int i = 0; attr[i]; i += 2)
    {
        if (std::strcmp(attr[i], "x1") == 0)
            x1 = parse_double(attr[i + 1]);
        else if (std::strcmp(attr[i], "y1") == 0)
            y1 = parse_double(attr[i + 1]);
        else if (std::strcmp(attr[i], "x2") == 0)
            x2 = parse_double(attr[i + 1]);
        else if (std::strcmp(attr[i], "y2") == 0)
            y2 = parse_double(attr[i + 1]);
        else
            apply(attr[i], attr[i + 1]);
    }
    path_.move_to(x1, y1);
    path_.line_to(x2, y2);
    path_.end_path();
}

void parser::parse_style(const char* str)
{
    while (*str)
    {
        const char* end = std::strchr(str, ';');
        if (end == nullptr)
            end = str + std::strlen(str);
        const char* start = str;
        const char* stop = end;
        while (start < stop && std::isspace(static_cast<unsigned char>(*start)))
            ++start;
        while (stop > start && std::isspace(static_cast<unsigned char>(stop[-1])))
            --stop;
        if (start < stop)
            parse_name_value(start, stop);
        str = *end ? end + 1 : end;
    }
}

void parser::parse_name_value(const char* nv_start, const char* nv_end)
{
    const char* colon = std::find(nv_start, nv_end, ':');
    // A declaration named "style" would read its value as declarations again: one level and
    // one copy of the rest per "style:" in the text. No style declares a style, so the
    // picture is refused instead.
    static constexpr std::string_view style = "style";
    if (std::string_view(nv_start, static_cast<std::size_t>(colon - nv_start)) == style)
        throw exception("parse_style: A style declaration inside a style");
    const char* value = colon;
    while (value < nv_end && (*value == ':' || std::isspace(static_cast<unsigned char>(*value))))
        ++value;
    std::string name(nv_start, colon);
    std::string text(value, nv_end);
    parse_attr(name.c_str(), text.c_str());
}

// "style" is apply's; a declaration of that name is refused by parse_name_value.
bool parser::parse_attr(const char* name, const char* value)
{
    if (std::strcmp(name, "fill") == 0)
    {
        if (std::strcmp(value, "none") == 0)
            path_.fill_none();
        else
            path_.fill(parse_color(value));
    }
    else if (std::strcmp(name, "fill-opacity") == 0)
    {
        path_.fill_opacity(parse_double(value));
    }
    else if (std::strcmp(name, "stroke") == 0)
    {
        if (std::strcmp(value, "none") == 0)
            path_.stroke_none();
        else
            path_.stroke(parse_color(value));
    }
    else if (std::strcmp(name, "stroke-width") == 0)
    {
        path_.stroke_width(parse_double(value));
    }
    else if (std::strcmp(name, "stroke-linecap") == 0)
    {
        if (std::strcmp(value, "butt") == 0)
            path_.line_cap(0);
        else if (std::strcmp(value, "round") == 0)
            path_.line_cap(2);
        else if (std::strcmp(value, "square") == 0)
            path_.line_cap(1);
    }
    else if (std::strcmp(name, "stroke-linejoin") == 0)
    {
        if (std::strcmp(value, "miter") == 0)
            path_.line_join(0);
        else if (std::strcmp(value, "round") == 0)
            path_.line_join(2);
        else if (std::strcmp(value, "bevel") == 0)
            path_.line_join(3);
    }
    else if (std::strcmp(name, "stroke-miterlimit") == 0)
    {
        path_.miter_limit(parse_double(value));
    }
    else if (std::strcmp(name, "stroke-opacity") == 0)
    {
        path_.stroke_opacity(parse_double(value));
    }
    else if (std::strcmp(name, "transform") == 0)
    {
        parse_transform(value);
    }
    else
    {
        return false;
    }
    return true;
}

namespace
{

// The arguments between "(" and ")": every run of numeric characters is one; missing ones
// stay 0. Answers the length up to the ")".
unsigned parse_transform_args(const char* str, double* args, unsigned max_na, unsigned* na)
{
    *na = 0;
    std::fill(args, args + max_na, 0.0);
    const char* ptr = str;
    while (*ptr && *ptr != '(')
        ++ptr;
    if (*ptr == 0)
        throw exception("parse_transform_args: Invalid syntax");
    const char* end = ptr;
    while (*end && *end != ')')
        ++end;
    if (*end == 0)
        throw exception("parse_transform_args: Invalid syntax");
    while (ptr < end)
    {
        if (!is_transform_numeric(*ptr))
        {
            ++ptr;
            continue;
        }
        if (*na >= max_na)
            throw exception("parse_transform_args: Too many arguments");
        const char* run = ptr;
        while (ptr < end && is_transform_numeric(*ptr))
            ++ptr;
        args[(*na)++] = c_atof(std::string(run, ptr).c_str());
    }
    return static_cast<unsigned>(end - str);
}

} // namespace

void parser::parse_transform(const char* str)
{
    while (*str)
    {
        if (!std::islower(static_cast<unsigned char>(*str)))
        {
            ++str;
            continue;
        }
        if (std::strncmp(str, "matrix", 6) == 0)
            str += parse_matrix(str);
        else if (std::strncmp(str, "translate", 9) == 0)
            str += parse_translate(str);
        else if (std::strncmp(str, "rotate", 6) == 0)
            str += parse_rotate(str);
        else if (std::strncmp(str, "scale", 5) == 0)
            str += parse_scale(str);
        else if (std::strncmp(str, "skewX", 5) == 0)
            str += parse_skew_x(str);
        else if (std::strncmp(str, "skewY", 5) == 0)
            str += parse_skew_y(str);
        else
            ++str;
    }
}

unsigned parser::parse_matrix(const char* str)
{
    double args[6];
    unsigned na = 0;
    unsigned len = parse_transform_args(str, args, 6, &na);
    if (na != 6)
        throw exception("parse_matrix: Invalid number of arguments");
    path_.transform().premultiply(trans_affine(args[0], args[1], args[2], args[3], args[4], args[5]));
    return len;
}

unsigned parser::parse_translate(const char* str)
{
    double args[2];
    unsigned na = 0;
    unsigned len = parse_transform_args(str, args, 2, &na);
    if (na == 1)
        args[1] = 0.0;
    path_.transform().premultiply(trans_affine_translation(args[0], args[1]));
    return len;
}

unsigned parser::parse_rotate(const char* str)
{
    double args[3];
    unsigned na = 0;
    unsigned len = parse_transform_args(str, args, 3, &na);
    if (na == 1)
    {
        path_.transform().premultiply(trans_affine_rotation(deg2rad(args[0])));
    }
    else if (na == 3)
    {
        trans_affine t = trans_affine_translation(-args[1], -args[2]);
        t *= trans_affine_rotation(deg2rad(args[0]));
        t *= trans_affine_translation(args[1], args[2]);
        path_.transform().premultiply(t);
    }
    else
    {
        throw exception("parse_rotate: Invalid number of arguments");
    }
    return len;
}

unsigned parser::parse_scale(const char* str)
{
    double args[2];
    unsigned na = 0;
    unsigned len = parse_transform_args(str, args, 2, &na);
    if (na == 1)
        args[1] = args[0];
    path_.transform().premultiply(trans_affine_scaling(args[0], args[1]));
    return len;
}

unsigned parser::parse_skew_x(const char* str)
{
    double arg = 0.0;
    unsigned na = 0;
    unsigned len = parse_transform_args(str, &arg, 1, &na);
    path_.transform().premultiply(trans_affine_skewing(deg2rad(arg), 0.0));
    return len;
}

unsigned parser::parse_skew_y(const char* str)
{
    double arg = 0.0;
    unsigned na = 0;
    unsigned len = parse_transform_args(str, &arg, 1, &na);
    path_.transform().premultiply(trans_affine_skewing(0.0, deg2rad(arg)));
    return len;
}

} // namespace agg::svg
