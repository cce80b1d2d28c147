#pragma once

// The reader of the small SVG pictures that the mechanics images draw (springs, dampers,
// actuators). It understands a subset of SVG: groups, paths ("d" without arcs), rectangles,
// lines, polylines and polygons, the presentation attributes of fill and stroke, and transform
// lists. Every shape becomes one path in an AGG vertex storage, with a copy of the attribute
// set in force for it; curves keep their control vertices and are not flattened.
//
// Trust: the bytes may come from a user's replaced resource file, so they are untrusted.
// Expat reads them without external entities or parameter entities and keeps its own
// amplification limits; groups nest at most `kMaxGroupDepth` deep and no attribute value
// may exceed `kMaxAttributeValue` bytes. Every error is an `agg::svg::exception` thrown to
// the caller of `parser::parse`; nothing is thrown through Expat's own frames.

#include <agg_color_rgba.h>
#include <agg_path_storage.h>
#include <agg_trans_affine.h>

#include <cstddef>
#include <string>
#include <vector>

namespace agg::svg
{

class exception
{
public:
    exception() = default;
    // printf conventions; the text is cut at 4095 bytes.
    explicit exception(const char* format, ...) __attribute__((format(printf, 2, 3)));
    const char* msg() const { return message_.c_str(); }

private:
    std::string message_;
};

// Path data and point lists split into commands and numbers.
class path_tokenizer
{
public:
    path_tokenizer();
    void set_path_str(const char* text);
    // The next command or number; false at the end of the text.
    bool next();
    double last_number() const { return last_number_; }
    char last_command() const { return last_command_; }
    // The next token's number when the last command is still cmd.
    double next(char cmd);

private:
    static void fill_mask(unsigned char* mask, const char* chars);
    bool contains(const unsigned char* mask, unsigned c) const { return (mask[(c >> 3) & 31] & (1 << (c & 7))) != 0; }
    bool is_separator(unsigned c) const { return contains(separators_mask_, c); }
    bool is_command(unsigned c) const { return contains(commands_mask_, c); }
    bool is_numeric(unsigned c) const { return contains(numeric_mask_, c); }
    bool parse_number();

    unsigned char separators_mask_[32];
    unsigned char commands_mask_[32];
    unsigned char numeric_mask_[32];
    const char* path_ = nullptr;
    double last_number_ = 0.0;
    char last_command_ = 0;
};

struct path_attributes
{
    unsigned index = 0;
    rgba8 fill_color{0, 0, 0, 255};
    rgba8 stroke_color{0, 0, 0, 255};
    bool fill_flag = true;
    bool stroke_flag = false;
    bool even_odd_flag = false;
    // 0 miter, 1 miter revert, 2 round, 3 bevel.
    int line_join = 0;
    // 0 butt, 1 square, 2 round.
    int line_cap = 0;
    double miter_limit = 4.0;
    double stroke_width = 1.0;
    trans_affine transform;
};

// The parsed picture: one vertex storage, and per path its attributes and first vertex.
class path_renderer
{
public:
    void remove_all();

    void begin_path();
    void end_path();

    // With rel set, coordinates are offsets from the last stored vertex when that is one.
    void move_to(double x, double y, bool rel = false);
    void line_to(double x, double y, bool rel = false);
    void hline_to(double x, bool rel = false);
    void vline_to(double y, bool rel = false);
    void curve3(double x1, double y1, double x, double y, bool rel = false);
    void curve3(double x, double y, bool rel = false);
    void curve4(double x1, double y1, double x2, double y2, double x, double y, bool rel = false);
    void curve4(double x2, double y2, double x, double y, bool rel = false);
    void close_subpath();

    void push_attr();
    void pop_attr();
    path_attributes& cur_attr();
    std::size_t attr_depth() const { return attr_stack_.size(); }

    void fill(const rgba8& colour);
    void stroke(const rgba8& colour);
    void fill_none();
    void stroke_none();
    void fill_opacity(double opacity);
    void stroke_opacity(double opacity);
    void line_join(int join);
    void line_cap(int cap);
    void miter_limit(double limit);
    void stroke_width(double width);
    trans_affine& transform();

    // Puts every closed polygon counter-clockwise (AGG's arrange_orientations_all_paths). The
    // library's scan reads the command one or two places past the last one it looks at, which
    // is past the storage when that ends in a polygon's end (and outside any allocated block
    // when the count is a multiple of its block size). A stop, a lone move-to and a stop are
    // appended first, after every path's own stop, so that the scan always ends on a stop
    // inside the storage; no path reaches them.
    void arrange_orientations();

    path_storage& storage() { return storage_; }
    const path_storage& storage() const { return storage_; }
    const std::vector<path_attributes>& attributes() const { return attr_storage_; }

private:
    void rel_to_abs(double* x, double* y, bool rel) const;

    path_storage storage_;
    std::vector<path_attributes> attr_stack_;
    std::vector<path_attributes> attr_storage_;
};

class parser
{
public:
    static constexpr int kMaxGroupDepth = 256;
    static constexpr std::size_t kMaxAttributeValue = 1 << 20;

    explicit parser(path_renderer& path);
    parser(const parser&) = delete;
    parser& operator=(const parser&) = delete;

    // A file read in chunks of 512 bytes.
    void parse(const char* fname);
    // A buffer in one piece.
    void parse(const char* buffer, std::size_t length);
    const char* title() const { return title_.c_str(); }

    // Called from Expat's handlers; public only for them.
    void start_element(const char* el, const char** attr);
    void end_element(const char* el);
    void content(const char* s, int len);

private:
    template <typename Feed>
    void run_expat(Feed feed);
    void parse_attr(const char** attr);
    void parse_path(const char** attr);
    void parse_poly(const char** attr, bool close_flag);
    void parse_rect(const char** attr);
    void parse_line(const char** attr);
    void parse_style(const char* str);
    void parse_transform(const char* str);
    bool parse_attr(const char* name, const char* value);
    void parse_name_value(const char* nv_start, const char* nv_end);
    void path_data(const char* str);
    unsigned parse_matrix(const char* str);
    unsigned parse_translate(const char* str);
    unsigned parse_rotate(const char* str);
    unsigned parse_scale(const char* str);
    unsigned parse_skew_x(const char* str);
    unsigned parse_skew_y(const char* str);
    void apply(const char* name, const char* value);
    void finish_title();
    void fail(const exception& error);

    friend struct expat_handlers;

    path_renderer& path_;
    path_tokenizer tokenizer_;
    std::string title_;
    bool title_flag_ = false;
    bool path_flag_ = false;
    int group_depth_ = 0;
    // While Expat runs: its parser, and the first error a handler raised (thrown once
    // Expat has returned, so that no exception crosses its frames).
    void* expat_ = nullptr;
    bool failed_ = false;
    exception pending_;
};

// The colour of a "#rrggbb" text or of a colour keyword; throws for an unknown name.
rgba8 parse_color(const char* str);

} // namespace agg::svg
