#include "engine/geometry/NumericTransform.h"

#include "engine/geometry/NumericConstructions.h"
#include "engine/geometry/NumericTolerances.h"

namespace {

// Linear part rows (a, b), (c, d) and translation t for F; the same for N from the i* values.
transform FromRows(KRReal a, KRReal b, KRReal c, KRReal d, const s_vector& t, KRReal ia, KRReal ib, KRReal ic,
                   KRReal id, const s_vector& it)
{
    return transform(s_vector(a, b), s_vector(c, d), t, s_vector(ia, ib), s_vector(ic, id), it);
}

} // namespace

transform::transform() : transform(s_vector(1, 0), s_vector(0, 1), s_vector(), s_vector(1, 0), s_vector(0, 1), s_vector())
{
}

transform::transform(const s_vector& r0, const s_vector& r1, const s_vector& t, const s_vector& ir0,
                     const s_vector& ir1, const s_vector& it)
    : forward{{r0.x, r0.y, t.x}, {r1.x, r1.y, t.y}, {KRReal(0), KRReal(0), KRReal(1)}},
      inverse_{{ir0.x, ir0.y, it.x}, {ir1.x, ir1.y, it.y}, {KRReal(0), KRReal(0), KRReal(1)}}
{
    update_cache();
}

void transform::update_cache()
{
    determinant_ = forward[0][0] * forward[1][1] - forward[1][0] * forward[0][1];
    const KRReal size = fabs(determinant_);
    scale_factor_ = size > KRReal(geometry_tolerance::Zero) ? sqrt(size) : KRReal(0.0);
}

void transform::invert()
{
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const KRReal f = forward[i][j];
            forward[i][j] = inverse_[i][j];
            inverse_[i][j] = f;
        }
    }
    update_cache();
}

transform transform::inverse() const
{
    transform copy(*this);
    copy.invert();
    return copy;
}

s_vector transform::apply_to_vector(const s_vector& v) const
{
    return s_vector(forward[0][0] * v.x + forward[0][1] * v.y, forward[1][0] * v.x + forward[1][1] * v.y);
}

s_point transform::apply_to_point(const s_point& p) const
{
    const s_vector linear = apply_to_vector(p);
    return s_point(linear.x + forward[0][2], linear.y + forward[1][2]);
}

s_line transform::apply_to_line(const s_line& line) const
{
    const s_vector& n = line.normal;
    // The transpose of N's linear part: a point p lies on the line exactly when F p lies on
    // the image.
    s_vector image(inverse_[0][0] * n.x + inverse_[1][0] * n.y, inverse_[0][1] * n.x + inverse_[1][1] * n.y);
    KRReal c = (n.x * inverse_[0][2] + n.y * inverse_[1][2]) + line.c;
    const KRReal l = image.length();
    image.normalize();
    if (fabs(l) > KRReal(geometry_tolerance::Zero))
        c = c * (KRReal(1.0) * l.Reciprocal());
    return s_line(image, c);
}

s_circle transform::apply_to_circle(const s_circle& circle) const
{
    return s_circle(apply_to_point(circle.center), fabs(scale_factor_ * circle.radius));
}

s_region transform::apply_to_region(const s_region& region) const
{
    const s_point first = apply_to_point(region.GetTopLeft());
    s_region image(first, first);
    image.extend(apply_to_point(region.GetTopRight()));
    image.extend(apply_to_point(region.GetBottomRight()));
    image.extend(apply_to_point(region.GetBottomLeft()));
    return image;
}

transform operator*(const transform& a, const transform& b)
{
    transform product;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            KRReal f(0.0);
            KRReal n(0.0);
            for (int k = 0; k < 3; ++k) {
                f = f + a.forward[i][k] * b.forward[k][j];
                n = n + b.inverse_[i][k] * a.inverse_[k][j];
            }
            product.forward[i][j] = f;
            product.inverse_[i][j] = n;
        }
    }
    product.update_cache();
    return product;
}

transform rotation_transform(KRReal angle)
{
    return cos_sin_rotation(cos(angle), sin(angle));
}

transform cos_sin_rotation(KRReal c, KRReal s)
{
    return FromRows(c, -s, s, c, s_vector(), c, s, -s, c, s_vector());
}

transform vector_rotation_transform(const s_vector& u, const s_vector& v)
{
    return cos_sin_rotation(dot_product(u, v), u.y * v.x - u.x * v.y);
}

transform scaling_transform(KRReal sx, KRReal sy)
{
    const KRReal one(1.0);
    return FromRows(sx, KRReal(0), KRReal(0), sy, s_vector(), one * sx.Reciprocal(), KRReal(0), KRReal(0),
                    one * sy.Reciprocal(), s_vector());
}

transform uniform_scaling_transform(KRReal s)
{
    return scaling_transform(s, s);
}

transform translation_transform(const s_vector& v)
{
    return transform(s_vector(1, 0), s_vector(0, 1), v, s_vector(1, 0), s_vector(0, 1), -v);
}

transform rotation_about(KRReal angle, const s_point& centre)
{
    const transform toOrigin = translation_transform(-centre);
    return toOrigin.inverse() * rotation_transform(angle) * toOrigin;
}

transform dilatation_about(KRReal factor, const s_point& centre)
{
    const transform toOrigin = translation_transform(-centre);
    return toOrigin.inverse() * uniform_scaling_transform(factor) * toOrigin;
}

transform line_frame_transform(const s_line& line)
{
    const s_vector& n = line.normal;
    return cos_sin_rotation(n.x, -n.y) * translation_transform(-line.GetFootPoint());
}

transform reflection_transform(const s_line& line)
{
    const transform frame = line_frame_transform(line);
    const transform mirror = FromRows(KRReal(-1), KRReal(0), KRReal(0), KRReal(1), s_vector(), KRReal(-1), KRReal(0),
                                      KRReal(0), KRReal(1), s_vector());
    return frame.inverse() * mirror * frame;
}

transform line_to_line_transform(const s_line& l1, const s_line& l2)
{
    int flag = construction_flag::Found;
    const s_point meeting = intersect_lines(l1, l2, flag, s_point());
    if (flag != construction_flag::Failed)
        return rotation_about(angle_between(l1, l2), meeting);
    const s_vector& g = l1.normal;
    const KRReal gap = l1.c - l2.c;
    if (dot_product(g, l2.normal) > KRReal(0.0))
        return translation_transform(gap * g);
    return reflection_transform(s_line(g, gap * KRReal(0.5)));
}
